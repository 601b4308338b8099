// The dungeon map (scene 19): one region of normal or boss stages, eight to a page. The player picks a
// stage and fights it through the door, sweeps it at once when a material search allows, resets a boss
// stage's daily cool-down for ruby, changes region, or follows a search for a quest or a material to its
// stage. Its rules live in DungeonMapRules.h; this layer draws them and runs the touches, the requests,
// the animations and the windows (region picker, boss help, lucky ticket, lose-help). Each piece of which the
// map has several (its windows, rings and count-downs) reports to a handler of its own; each piece of which it
// has one (the pager, the reward strip, the region picker, the status frame, the gain label) to the layer.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "combat/map/BottomRewardSetLayer.h"
#include "combat/map/DungeonMapRules.h"
#include "combat/map/RegionSelectLayer.h"
#include "engine/animation/AnimationNode.h"

class DungeonHelpPopup;
class DungeonLoseHelpPopup;
class LuckyTicketPopup;

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class NewDungeonSelectRootLayer : public XBaseLayer,
                                  public XBaseScrollLayerDelegate,
                                  public BottomRewardSetTouchedDelegate,
                                  public RegionSelectLayerDelegate,
                                  public XBaseCharacterInfoTouchedDelegate,
                                  public XBaseSmallTakeIconLabelLayerDelegate {
  public:
    // The open window.
    enum WindowKind { kNoWindow = -1, kRegionWindow = 0, kHelpWindow = 1, kLuckyTicketWindow = 2, kLoseHelpWindow = 3 };
    static constexpr int kCompleteTag = 100;
    static constexpr int kCombatTag = 200;
    static constexpr int kSweepTag = 500;

    // Process-wide: the first boss-mode visit shows the boss help; the region titles last shown.
    static inline bool bFirstEnterBossDungeon = true;
    static inline int nPrevNormalRegionNo = -1;
    static inline int nPrevBossRegionNo = -1;

    static eng::RefPtr<eng::Scene> scene(const scenes::DungeonSelect& args);
    ~NewDungeonSelectRootLayer() override;

    // The record that brings the map back as it is now (the back stack's form).
    scenes::DungeonSelect returnRecord() const;
    void dungeonReplaceStack();

    // Stage handling.
    void enemySpriteTouched(int stageIndex);
    void combatButtonTouched(int tag);
    void fastCombatButtonTouched(int tag);
    void startDungeonOpenAnimation(std::int32_t dungeonNo);
    // Opens a window over the map (none while another is open); the map's buttons rest meanwhile.
    void openWindow(WindowKind kind);
    // The boss reset's confirmation (the reward strip's button).
    void bottomRewardSetButtonTouched(eng::Node* strip, int tag) override;

    // For tests and the tour.
    const scenes::DungeonSelect& args() const { return args_; }
    const std::vector<dungeon::DungeonEnemyInfo>& stages() const { return stages_; }
    const dungeon::Search& search() const { return search_; }
    int stageIndex() const { return args_.nStageIndex; }
    int windowKind() const { return windowKind_; }
    bool isCombatStarting() const { return combatStarting_; }
    bool isFastRequestPending() const { return fastRequestPending_; }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    BottomRewardSetLayer* rewardStrip() const { return strip_.get(); }
    RegionSelectLayer& regionPicker() { return *regionPicker_; }
    LuckyTicketPopup& luckyTicket() { return *luckyTicket_; }
    DungeonLoseHelpPopup& loseHelp() { return *loseHelp_; }
    XBaseSmallTakeIconLabelLayer* gainLabel() const { return gainLabel_.get(); }
    XBaseTimeLabel* coolDownLabel(int stageIndex) const;
    eng::Sprite* stageSprite(int stageIndex) const;
    ButtonSet::Button* pageButton(int page, int tag) const;
    eng::Label* resetCountLabel() const { return resetLabel_; }
    const ButtonSet::Button* arrow(bool right) const;
    eng::Sprite* rightArrowLight() const { return rightArrowLit_; }
    eng::Sprite* regionTitle() const { return title_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    NewDungeonSelectRootLayer();

  private:
    struct StagePieces {
        ButtonSet::Button* button = nullptr;
        eng::Sprite* monster = nullptr;
        eng::Sprite* cross = nullptr;
        eng::LabelAtlas* number = nullptr;
        std::unique_ptr<TimeUpHandler> timeUp;  // the count-down's own, bound to this stage
        eng::RefPtr<XBaseTimeLabel> countdown;
    };
    struct Page {
        eng::RefPtr<eng::Layer> layer;
        std::map<int, StagePieces> stages;
        eng::Sprite* cooling = nullptr;
        ButtonSet::Button* combat = nullptr;
        ButtonSet::Button* complete = nullptr;
        ButtonSet::Button* sweep = nullptr;
        eng::AnimationNode* coolingRing = nullptr;
        eng::AnimationNode* combatRing = nullptr;
        eng::AnimationNode* completeRing = nullptr;
        eng::AnimationNode* sweepRing = nullptr;
        eng::AnimationNode* heal = nullptr;
        eng::Sprite* newMark = nullptr;
        eng::Sprite* missionWindow = nullptr;
        eng::Sprite* missionPicture = nullptr;
        eng::Sprite* collectPicture = nullptr;
        eng::Label* missionName = nullptr;
        eng::Label* missionCount = nullptr;
        eng::LabelAtlas* energyIcon = nullptr;
        eng::LabelAtlas* energyCost = nullptr;
        std::vector<std::unique_ptr<AnimationEnds>> ringEnds;  // each ring's own listener
    };
    enum class RingEnd { Replay, Hide };

    bool initLoadData(const scenes::DungeonSelect& args);
    void buildVisuals();
    void buildPages();
    Page buildPage(int page);
    void placeSearchMarks(Page& page, int pageNo);
    void startCompleteAnimation(Page& page);
    void completeButtonTouched();
    void showTitle();
    void refreshResetCount();
    void afterBattle();
    void stampCoolDownCross(int stageIndex);
    void hidePageButtons();
    const dungeon::DungeonEnemyInfo* stageInfo(int stageIndex) const;
    StagePieces* pieces(int stageIndex);
    Page* pageOf(int stageIndex);
    void restartCoolDown(int stageIndex);
    void curPageDungeonOpenAnimation(int stageIndex);
    void nextPageDungeonOpenAnimation(int stageIndex);
    void endDungeonOpenAnimation();
    eng::AnimationNode* addRing(Page& page, const char* path, int z, RingEnd end);
    void coolDownEnded(int stageIndex);
    void fastFightSectionEnded(const std::string& section);
    void levelUpSectionEnded(const std::string& section);

    // Entry and sweep.
    bool passesEntryChecks();
    void startCombatEffect();
    void combatStart();
    void fastCombatStart();
    void startFastCombatAni();
    void requestFastCombat(std::int32_t dungeonNo, int multiple, const std::array<std::int32_t, 3>& quests);
    void applyFastCombatAnswer(const HttpResponsePacket& answer);
    void rebuildAfterSweep();
    void confirmBossReset();

    // Windows and messages.
    void closeWindow();
    void luckyTicketBuyTouched();
    void loseHelpShortcutTouched(int shortcut);
    void showMessage(Message message, std::function<void(Messages::Answer)> then = {});
    bool mapAcceptsTouches() const;
    void leaveTo(const std::function<void()>& move);

    // XBaseLayer.
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    // Delegates.
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;
    void popupClosePop(eng::Node* window) override;
    void popupButton1Touched(eng::Node* window, int region) override;
    void popupCloseButtonTouched(eng::Node* window) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void endSmallTakeIconLabelAnimation(XBaseSmallTakeIconLabelLayer* layer) override;

    scenes::DungeonSelect args_;
    std::int32_t enterEnable_ = 0;
    std::vector<dungeon::DungeonEnemyInfo> stages_;
    dungeon::Search search_;
    int multiple_ = 1;
    int windowKind_ = kNoWindow;
    bool combatStarting_ = false;
    bool fastRequestPending_ = false;
    bool fastEffectPlaying_ = false;
    bool mainHeroLevelUp_ = false;
    bool levelUpPlaying_ = false;
    std::int32_t fastDungeonNo_ = -1;
    std::array<std::int32_t, 3> fastQuests_{};

    std::vector<Page> pages_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<BottomRewardSetLayer> strip_;
    std::unique_ptr<WindowHandlers> bossHelpEvents_;
    std::unique_ptr<WindowHandlers> loseHelpEvents_;
    std::unique_ptr<WindowHandlers> luckyTicketEvents_;
    std::unique_ptr<RegionSelectLayer> regionPicker_;
    std::unique_ptr<DungeonHelpPopup> bossHelp_;
    std::unique_ptr<DungeonLoseHelpPopup> loseHelp_;
    std::unique_ptr<LuckyTicketPopup> luckyTicket_;
    eng::RefPtr<XBaseCharacterInfo> characterInfo_;
    eng::RefPtr<XBaseSmallTakeIconLabelLayer> gainLabel_;
    AnimationEnds fastFightEnds_{[this](const std::string& section) { fastFightSectionEnded(section); }};
    AnimationEnds levelUpEnds_{[this](const std::string& section) { levelUpSectionEnded(section); }};
    eng::RefPtr<eng::AnimationNode> fastFight_;
    eng::RefPtr<eng::AnimationNode> levelUp_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    eng::Sprite* rightArrowLit_ = nullptr;
    eng::Sprite* openLight1_ = nullptr;
    eng::Sprite* openLight2_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* resetWindow_ = nullptr;
    eng::Label* resetLabel_ = nullptr;
    ButtonSet::Button* resetHelp_ = nullptr;
};
