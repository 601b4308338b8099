// The strengthen tab (scene 12): the six slots of the hero chosen on the strip with their strengthen levels,
// the right panel of the chosen slot (name, level, stats, the gold of the next level) and the gauge of the
// day's tries. One touch raises the chosen item a level at once and is then sent; when the tries are used up a
// cool-down runs, which dia can end early. The strip, the tabs, the right tab and the answers are the frame's.
#pragma once

#include <array>
#include <vector>

#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "engine/animation/AnimationNode.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroTabRootLayer.h"
#include "hero/StrengthenCharacterInfo.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

class StrengthenRootLayer : public HeroTabRootLayer,
                            public XBaseTimeLabelDelegate,
                            public XBaseEffectUIDelegate,
                            private eng::AnimationListener {
  public:
    static constexpr int kSlotTagBase = 17;
    static constexpr int kStrengthenTag = 23;
    static constexpr const char* kRequestTag = "RequestStrengthen";

    static eng::RefPtr<eng::Scene> scene(const scenes::Strengthen& args);
    StrengthenRootLayer() : HeroTabRootLayer(HeroTab::Strengthen) {}
    ~StrengthenRootLayer() override;
    bool initLoadData(const scenes::Strengthen& args);

    // The handlers of the tab's own buttons.
    void inventoryInventoryTouched(int tag);
    void strengthenButtonTouched(int tag);

    void endTimeup(XBaseTimeLabel* label) override;
    void endUIEffect(XBaseEffectUI* effect) override;
    void onEnterForeground() override;

    // What the tests look at.
    int chosenPosition() const { return chosen_; }
    const StrengthenCharacterInfo& info(int heroIndex) const { return infos_[static_cast<size_t>(heroIndex)]; }
    const StrengthenSlotInfo& chosenSlot() const;
    bool isLevelUpRunning() const { return levelUpRunning_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* titleLabel() const { return title_; }
    eng::Label* panelLabel(int row) const { return panel_[static_cast<size_t>(row)]; }
    eng::Label* bottomLabel() const { return bottomLabel_; }
    eng::Label* nameLabel() const { return name_; }
    XBaseTimeLabel* triesLabel() const { return tries_.get(); }
    eng::ProgressTimer* gauge() const { return gauge_; }
    eng::AnimationNode* resetAnimation() const { return reset_.get(); }

  protected:
    void heroChanged(int oldIndex) override;
    void pushReturnRecord() override;
    void addTutorialAnchors(XBaseTutorialUI& tutorial) override;
    bool stripLockedByTutorial() const override;
    void rebuildScreen() override;

  private:
    struct SlotSprites {
        ButtonSet::Button* tile = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* frame = nullptr;
        eng::Sprite* box = nullptr;
        eng::Label* number = nullptr;
    };

    void buildScreen(bool slideIn);
    void buildSlots();
    void buildPanel();
    void showHero(int index);
    void showSlot(int position);
    void setRightBottomButtonType(rules::StrengthenState state);
    void resetTimeLabel();
    bool visibleStrengthenTimePopup();
    void recoveryAnswered(Messages::Answer answer);
    void playReset();
    static bool tutorialStepIsStrengthen();
    void OnAnimSectionEnd(int id, const std::string& section) override;

    int firstSlotTag_ = kSlotTagBase + kStrengthenWeaponPosition;
    int chosen_ = kStrengthenWeaponPosition;
    bool levelUpRunning_ = false;
    std::vector<StrengthenCharacterInfo> infos_;
    std::array<SlotSprites, 6> slots_{};
    eng::Label* name_ = nullptr;
    eng::Label* job_ = nullptr;
    eng::Label* title_ = nullptr;
    std::array<eng::Label*, 3> panel_{};
    eng::Label* bottomLabel_ = nullptr;
    eng::ProgressTimer* gauge_ = nullptr;
    eng::RefPtr<XBaseTimeLabel> tries_;
    eng::RefPtr<XBaseEffectUI> effect_;
    eng::RefPtr<eng::AnimationNode> reset_;
    eng::RefPtr<HeroScrollView> textBox_;
};
