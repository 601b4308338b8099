// The guild-help dashboard, the second tab of the plunder dashboard: the guild's members whose ruins can be
// helped, four to a page, each with a count and a help button that opens the ruin help scene for that member.
// The list is asked for every time the screen opens. One class serves every realm; HelpBoardRealm says what
// differs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "airships/dashboard/PlunderBoardRealm.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "network/commands/AirshipsNetwork.h"

class XBasePagerArrows;
class XBaseScrollLayerClip;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

class GuildHelpDashBoardRootLayer : public XBaseLayer, public XBaseScrollLayerDelegate {
  public:
    static constexpr int kCloseTag = 2;
    static constexpr int kPlunderTabTag = 3;
    static constexpr int kOwnTabTag = 4;
    static constexpr int kChatTag = 5;
    static constexpr int kLeftTag = 6;
    static constexpr int kRightTag = 7;
    static constexpr int kHelpTag = 100;  // member i's help button has tag 100 + i
    static constexpr int kRowsPerPage = 4;

    static eng::RefPtr<eng::Scene> scene(const HelpBoardRealm& realm, int32_t from);
    explicit GuildHelpDashBoardRootLayer(const HelpBoardRealm& realm);
    ~GuildHelpDashBoardRootLayer() override;
    bool initLoadData(int32_t from);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;

    // Touches reach the buttons while the data is ready, the spinner rests and the screen stays.
    bool IsTouchEnable() const;
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    void plunderButtonTouched(int tag);
    void guildChatButtonTouched(int tag);
    void listHelpButtonTouched(int tag);

    // What the tests look at.
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* badge() const { return badgeCount_; }
    eng::Label* countText(int index) const;
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    const DashBoardSpinner& spinner() const { return spinner_; }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    void initTopUI();
    void initScrollLayerClip();
    eng::RefPtr<eng::Layer> setArmySkillLayer(int page);
    void refreshBadge();
    void requestApiGuildHelpInfoList();
    void refreshReceiveDataUISetting();

    const HelpBoardRealm& realm_;
    int32_t from_ = 0;
    DashBoardSpinner spinner_;
    std::unique_ptr<xGuildRuinHelpListData> list_;
    eng::Sprite* badgeBack_ = nullptr;
    eng::Label* badgeCount_ = nullptr;
    std::vector<std::pair<int, eng::Label*>> counts_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
};

// The heaven twin (stack number 94): the same screen over the heaven realm's description.
class HeavenGuildHelpDashBoardRootLayer final : public GuildHelpDashBoardRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(int32_t from);
    HeavenGuildHelpDashBoardRootLayer() : GuildHelpDashBoardRootLayer(realms::heavenHelpBoard()) {}
};
