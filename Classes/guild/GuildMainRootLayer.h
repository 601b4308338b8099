// The guild hub (scene 59): the guild's castle with its three gates, its info panel, and the menu of every
// guild feature (members, the message board, the guild market, medal share, the boss raid, guild war and the
// scramble war), with the count-downs of the war window and of the next medal share. Entering from the
// village or the raid reloads the guild record (9002); the other ways in show the record held.
#pragma once

#include <cstdint>
#include <memory>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/widgets/BoundListeners.h"
#include "guild/GuildInfoLayer.h"
#include "guild/GuildWarPopups.h"
#include "guild/MedalSharePopup.h"

struct GuildRemunerationData;
class XBaseTimeLabel;
class XBaseTutorialUI;
namespace eng {
class AnimationNode;
class Label;
}  // namespace eng

class GuildMainRootLayer : public XBaseLayer, public GuildInfoLayerTouchedDelegate, public GuildCombatLogPopupDelegate {
  public:
    enum Tag : int {
        kCloseTag = 0,
        kHelpTag = 1,
        kMemberTag = 2,
        kBoardTag = 3,
        kShopTag = 4,
        kMedalTag = 5,
        kWarTag = 6,
        kRaidTag = 7,
        kFirstGateTag = 9,
        kLastGateTag = 11,
        kScrambleTag = 12,
    };
    static constexpr const char* kInfoTag = "requestGuildInfo";
    static constexpr const char* kWarLogTag = "requestGuildCombatLog";
    static constexpr const char* kKeeperTag = "requestGuildGateKeeper";
    static constexpr const char* kRewardTag = "requestGuildReward";
    // A guild war needs more members than this.
    static constexpr int32_t kWarMinMembersExclusive = 5;

    static eng::RefPtr<eng::Scene> scene(const scenes::GuildMain& args);
    ~GuildMainRootLayer() override;

    // Refreshes the count-downs, the top buttons and the info panel from the records held.
    void refresh();
    // The war count-down: hidden before guild war opens and outside a war window.
    void resetLabelGuildCombatRechangeTime();
    void refreshTopButtonSet();
    // A window of the hub lacks rubies: it closes and the shortage is offered.
    void showRubyLackCutInPopup(int need);

    void guildInfoLayerTouched(eng::Node* sender, int tag) override;
    void guildCombatLogPopupTouched(eng::Node* sender, int tag) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;

    // What the tests look at.
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    GuildInfoLayer* infoLayer() const { return info_.get(); }
    XBaseTimeLabel* warTimeLabel() const { return warTime_.get(); }
    eng::Label* medalLabel() const { return medalLabel_; }
    eng::AnimationNode* warWave() const { return warWave_.get(); }
    // 0 while a war window runs, 1 while the next is awaited.
    int32_t warState() const { return warState_; }
    int32_t selectedGate() const { return gate_; }
    MedalSharePopup& medalShare() const { return *medalShare_; }
    GuildKeeperInfoPopup& keeperInfo() const { return *keeperInfo_; }
    GuildCombatLogPopup* combatLog() const { return combatLog_.get(); }
    // The war info window, which no request of the hub opens yet.
    GuildCombatInfoPopup& combatInfo() const { return *combatInfo_; }
    bool takesInput() const { return acceptsInput() && !messages_.isOpen() && !help_.isOpen() && !windowOpen(); }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    bool initLoadData(const scenes::GuildMain& args);
    void initTopButtons();
    void initBattleButtons();
    void initGates();
    void warButtonTouched();
    void gateTouched(int tag);
    void showNotice(const char* key);
    // Leaves through the table of scenes after pushing the hub's record, so that the screen comes back here.
    template <typename Args>
    void leaveTo(const Args& args) {
        pushReturn(scenes::GuildMain{});
        openScene(args);
    }
    void applyReward(const GuildRemunerationData& reward);
    void medalButtonTouched();
    void medalShareButtonTouched(const PopupResult& result);
    bool windowOpen() const;

    WindowHandlers medalShareEvents_{{
        .button1 = [this](const PopupResult& result) { medalShareButtonTouched(result); },
    }};
    std::unique_ptr<MedalSharePopup> medalShare_ = std::make_unique<MedalSharePopup>(*this, &medalShareEvents_);
    WindowHandlers keeperEvents_{{
        .button1 = [this](const PopupResult&) { keeperInfo_->close(); },
    }};
    std::unique_ptr<GuildKeeperInfoPopup> keeperInfo_ = std::make_unique<GuildKeeperInfoPopup>(*this, &keeperEvents_);
    WindowHandlers combatInfoEvents_{{
        .button1 = [this](const PopupResult&) { combatInfo_->close(); },
    }};
    std::unique_ptr<GuildCombatInfoPopup> combatInfo_ =
        std::make_unique<GuildCombatInfoPopup>(*this, &combatInfoEvents_);
    eng::RefPtr<GuildCombatLogPopup> combatLog_;
    std::unique_ptr<AnimationEnds> warLoop_;
    std::unique_ptr<AnimationEnds> medalLoop_;
    std::unique_ptr<TimeUpHandler> warTimeUp_;
    eng::RefPtr<GuildInfoLayer> info_;
    eng::RefPtr<XBaseTimeLabel> warTime_;
    eng::RefPtr<eng::AnimationNode> warWave_;
    eng::RefPtr<eng::AnimationNode> medalWave_;
    eng::Label* medalLabel_ = nullptr;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    int32_t warState_ = 0;
    int32_t gate_ = 0;
};
