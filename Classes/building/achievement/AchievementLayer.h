// The achievement scene (31): one row per achievement kind the player's level has opened, with the next level
// to reach, the progress towards it, its rewards and a button: the reward of a met goal, or a jump to the
// screen the achievement names. Taking a reward applies it at once, shows the complete popup and tells the
// server (8012); the rows are built anew from the progress list (8011) and after each popup. Before the
// function opens an NPC stands in front of it, and any touch goes back.
#pragma once

#include <memory>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/ListRowButtons.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "building/achievement/AchievementCompletePopup.h"
#include "data/rules/Achievements.h"

class XBaseNpcCutIn;
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;

class AchievementLayer : public XBaseLayer,
                         public XBaseScrollLayerExtDelegate,
                         public XBaseCharacterInfoTouchedDelegate,
                         public AchievementCompletePopupDelegate {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kHelpTag = 1;
    static constexpr int kFirstRowTag = 2;
    static constexpr float kRowHeight = 85;
    static constexpr const char* kListTag = "achievementList";
    static constexpr const char* kRewardTag = "achievementReward";
    static constexpr int kCutInNpc = 8;
    static constexpr int kHelpZ = 102;

    static eng::RefPtr<eng::Scene> scene(const scenes::Achievement& args);

    AchievementLayer();  // use scene()
    ~AchievementLayer() override;
    bool initLoadData();

    void onRewardAchievement(int tag);
    void onMoveAchievement(int tag);
    // The jumps of the move rows: the stack is emptied, then the screen of the number opens; any other
    // number changes nothing further.
    void sceneReplaceBySceneNo(int sceneNo);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

    void onAchievementCompletePopupClose() override;
    void onAchievementCompletePopupButtonTouched() override;
    void onAchievementCompletePopupCloseButtonTouched() override;

    // No popup, request or leaving in the way.
    bool isSceneMoveEnable() const { return IsTouchEnable() && !locked_; }

    // What the tests look at.
    bool isLocked() const { return locked_; }
    bool isListRequested() const { return listRequested_; }
    const std::vector<rules::AchievementData>& rows() const { return rows_.rows; }
    XBaseScrollLayerExt* list() const { return list_.get(); }
    ButtonSet::Button* rowButton(int row) const;
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    AchievementCompletePopup* completePopup() const { return complete_.get(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    void initAchievementScroll();
    void requestAchievementList();
    void rebuildRows();
    void setAchievementScrollLayer();
    void addRow(int n, const rules::AchievementData& data);
    void addRowButton(int n, rules::AchievementState state, eng::Vec2 at);
    void refreshStatus();

    rules::AchievementRows rows_;
    bool locked_ = false;
    bool listRequested_ = false;
    eng::RefPtr<XBaseScrollLayerExt> list_;
    ListRowButtons rowButtons_{*this};
    eng::RefPtr<AchievementCompletePopup> complete_;
    eng::RefPtr<XBaseNpcCutIn> cutIn_;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
