// The screen of a floor run (FloorRun.h): the current page of five enemies on a path into the distance,
// the floor strip on the left, and the actions on the run: a battle against the next enemy through the door,
// a harvest of an enemy beaten before, a rapid break over every enemy up to the record, and a reset of the
// run. The screen never changes the run in place: every action ends in a rebuild of the screen, which plays
// the move from the enemy passed to the new target (a page, a floor, the clear of the run) and then shows
// the reward.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupWindow.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "combat/cave/FloorRun.h"
#include "engine/animation/AnimationNode.h"

class DungeonLoseHelpPopup;
class FloorStripLayer;

namespace eng {
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace eng

class FloorRunRootLayer : public XBaseLayer,
                          public eng::AnimationListener,
                          public XBasePopupWindowDelegate,
                          public XBaseCharacterInfoTouchedDelegate,
                          public XBaseSmallTakeIconLabelLayerDelegate,
                          public XBaseTutorialUIDelegate {
  public:
    // What the open message is about.
    enum MessageState {
        kNoMessage = 0,
        kBagMessage = 1,
        kFreeResetMessage = 2,
        kPaidResetMessage = 3,
        kRapidBreakMessage = 4,
        kRubyMessage = 98,
    };
    // The request out: none, a harvest or a rapid break.
    enum RequestKind { kNoRequest = 0, kHarvestRequest = 1, kRapidBreakRequest = 2 };
    // Animation ids.
    enum AnimationId { kBackground = 1, kCombatGlow = 2, kLevelUp = 3, kRewardGlow = 4, kHeal = 5 };
    // Button tags.
    enum Tag {
        kHelpTag = 0,
        kCloseTag = 1,
        kCombatTag = 2,
        kStrongTag = 3,
        kBagTag = 4,
        kResetTag = 5,
        kRewardTag = 6,
        kRapidBreakTag = 8
    };

    static eng::RefPtr<eng::Scene> scene(const floorrun::FloorRunKind& kind, const floorrun::RunArgs& args);
    explicit FloorRunRootLayer(const floorrun::FloorRunKind& kind);
    ~FloorRunRootLayer() override;

    // Pushes the record that brings this screen back before it opens another.
    void replaceStack();
    // Rebuilds the screen at once with the enemy passed and the reward still to show.
    void thisSceneReplace();

    // The actions.
    void enemyTouched(int dungeonNo);
    // Moves the cursor of the first enemy's tutorial step onto the combat button placed for it.
    void pointTutorialAtCombat(const ButtonSet::Button& combat);
    void combatButtonTouched();
    void enemyRewardButtonTouched();
    void rapidBreakButtonTouched();
    void dungeonInitButtonTouched();

    // For tests and the tour.
    const floorrun::FloorRunKind& kind() const { return kind_; }
    const floorrun::RunArgs& args() const { return args_; }
    std::int32_t selected() const { return selected_; }
    int messageState() const { return messageState_; }
    RequestKind requestKind() const { return requestKind_; }
    bool isRequestPending() const { return requestPending_; }
    bool isProgressRunning() const { return progressRunning_; }
    bool isPageAnimating() const { return pageAnimating_; }
    bool isLevelUpFlagged() const { return levelUpFlagged_; }
    bool isLoseHelpOpen() const { return loseHelpOpen_; }
    const std::shared_ptr<const xReward>& pendingReward() const { return pending_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    ButtonSet::Button* enemyButton(int slot) const { return slots_[static_cast<size_t>(slot % 5)].base; }
    eng::Sprite* tile(int slot) const { return slots_[static_cast<size_t>(slot % 5)].tile; }
    eng::Sprite* lockOf(int slot) const { return slots_[static_cast<size_t>(slot % 5)].lock; }
    eng::Sprite* clearCross() const { return cross_; }
    eng::Sprite* newMark() const { return newMark_; }
    eng::Node* floorTitle() const { return title_; }
    FloorStripLayer* strip() const { return strip_.get(); }
    XBaseSmallTakeIconLabelLayer* gainLabel() const { return gainLabel_.get(); }
    DungeonLoseHelpPopup& loseHelp() { return *loseHelp_; }

  protected:
    bool initLoadData(const floorrun::RunArgs& args);

  private:
    struct Slot {
        std::int32_t dungeonNo = 0;
        eng::Sprite* tile = nullptr;
        eng::LabelAtlas* tileNumber = nullptr;
        eng::Sprite* lock = nullptr;
        ButtonSet::Button* base = nullptr;
        eng::Sprite* picture = nullptr;
        eng::LabelAtlas* number = nullptr;
    };

    void buildPage();
    void buildButtons();
    eng::RefPtr<eng::Layer> buildPreviousPage(std::int32_t previous);
    void showTarget(std::uint8_t opacity);
    // The opacity a piece of the page rests at: the tiles by their slot, the rest opaque.
    std::uint8_t restOpacity(const eng::Node* node) const;
    void refreshRapidBreakButton();
    void refreshDungeonInitButton();

    // The animations of a rebuild.
    void startComebackAnimation();
    void startClearAnimation();
    void startSamePageAnimation();
    void startPageChangeAnimation(std::int32_t previous);
    void startResetAnimation();
    void startTitleFloorAnimation(int floor);
    void endChangeAnimation();
    void playBackgroundStart();
    void startRapidBreakRewardAnimation();
    void setRapidBreakReward();
    void playLevelUp(bool rebuildAfter);

    // The actions' steps.
    void combatStart();
    void harvestStart();
    void rapidBreakStart();
    void resetRun(int ruby);
    void applyHarvest(const HttpResponsePacket& answer);
    void applyRapidBreak(const HttpResponsePacket& answer);
    void progressAniEnd();
    void harvestProgressEnd();
    void fillGainLabel(const xReward& reward, const floorrun::RewardRows& rows);

    void showMessage(MessageState state, Message message, Messages::Continuation then = {});
    void openLoseHelp();
    void leaveTo(const std::function<void()>& move);

    // XBaseLayer.
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    // Delegates.
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;
    void showRubyLackCutInPopup(XBasePopupWindow* window, int needed) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void endSmallTakeIconLabelAnimation(XBaseSmallTakeIconLabelLayer* /*layer*/) override {}
    void funtionOpenCloseAnimation() override {}

    const floorrun::FloorRunKind& kind_;
    floorrun::RunArgs args_;
    std::shared_ptr<const xReward> pending_;
    std::int32_t next_ = 0;     // the run's next target
    std::int32_t deepest_ = 0;  // the deepest enemy open; 0 when the run is closed
    std::int32_t selected_ = -1;
    int messageState_ = kNoMessage;
    RequestKind requestKind_ = kNoRequest;
    bool requestPending_ = false;
    bool progressRunning_ = false;
    bool pageAnimating_ = false;
    bool pageTurnOpen_ = false;  // the running page turn lets touches through
    bool levelUpFlagged_ = false;
    bool levelUpPlaying_ = false;
    bool rebuildAfterLevelUp_ = false;
    bool loseHelpOpen_ = false;
    bool leaving_ = false;

    std::array<Slot, floorrun::kEnemiesPerPage> slots_{};
    eng::RefPtr<eng::Layer> page_;
    eng::RefPtr<eng::Layer> previousPage_;
    eng::RefPtr<eng::AnimationNode> background_;
    eng::RefPtr<eng::AnimationNode> combatGlow_;
    eng::RefPtr<eng::AnimationNode> rewardGlow_;
    eng::RefPtr<eng::AnimationNode> levelUp_;
    eng::RefPtr<eng::AnimationNode> heal_;
    eng::Sprite* newMark_ = nullptr;
    eng::Sprite* cross_ = nullptr;
    eng::Sprite* gaugeBack_ = nullptr;
    eng::RefPtr<eng::ProgressTimer> gauge_;
    eng::Sprite* title_ = nullptr;
    eng::LabelAtlas* titleNumber_ = nullptr;
    eng::RefPtr<FloorStripLayer> strip_;
    eng::RefPtr<XBaseCharacterInfo> characterInfo_;
    eng::RefPtr<XBaseSmallTakeIconLabelLayer> gainLabel_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    std::unique_ptr<DungeonLoseHelpPopup> loseHelp_;
};
