// The divine item factory (scene 78): one divine item of kind k made from the free items of kind k - 1 and
// gold, as kind k's row asks. The player picks the kind in the item picker, sees the recipe and makes it;
// the price and the item change at once and the request (4040) only reports an error, while the making
// effect plays.
#pragma once

#include <cstdint>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/widgets/BoundListeners.h"

namespace eng {
class AnimationNode;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class DivineItemSelectPopup;
class XBaseTutorialUI;

class DivineItemMakeRootLayer : public XBaseLayer {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kHelpTag = 1;
    static constexpr int kSelectTag = 2;
    static constexpr int kMakeTag = 3;
    static constexpr int kChangeTag = 4;
    static constexpr int kProductTag = 6;
    static constexpr int kPickerZ = 100;
    static constexpr const char* kRequestMake = "requestMakeDivineItem";

    static eng::RefPtr<eng::Scene> scene(const scenes::DivineItemMake& args);
    DivineItemMakeRootLayer();  // use scene()
    ~DivineItemMakeRootLayer() override;
    bool initLoadData();

    void requestMakeDivineItem(int kind);
    void centerSelectMakeItemButtonTouched(int tag);
    void centerSelectMakeItemTouched(int tag);
    void reSelectButtonTouched(int tag);
    void makeButtonTouched(int tag);

    // What the tests look at.
    int targetKind() const { return target_; }
    bool isMaking() const { return making_; }
    DivineItemSelectPopup* picker() const { return picker_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* materialCount() const { return materialCount_; }
    eng::Label* freeLine() const { return freeLine_; }
    eng::Label* priceLabel() const { return price_; }
    eng::Label* prompt() const { return prompt_; }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

  private:
    void buildSelectGroup();
    void buildRecipeGroup();
    void refreshMakeItem();
    void openPicker(int kind);
    void pickerClosed(const PopupResult& result);
    void makeEffectEnded();
    bool acceptsTouches() const;
    bool tutorialWaitsForMake() const;

    int target_ = -1;
    bool making_ = false;
    bool promptPressed_ = false;
    eng::Label* prompt_ = nullptr;
    eng::Sprite* selectHammer_ = nullptr;
    // The recipe group, shown once a target is chosen.
    eng::Sprite* material_ = nullptr;
    eng::Label* materialCount_ = nullptr;
    eng::Sprite* arrow_ = nullptr;
    eng::Sprite* productFrame_ = nullptr;
    eng::LabelAtlas* productNumber_ = nullptr;
    eng::Label* freeLine_ = nullptr;
    eng::Label* nameLine_ = nullptr;
    eng::Label* recipeLine_ = nullptr;
    eng::LabelAtlas* goldIcon_ = nullptr;
    eng::Label* price_ = nullptr;
    eng::Label* makeLabel_ = nullptr;
    eng::Label* changeLabel_ = nullptr;
    eng::Label* selectLabel_ = nullptr;
    eng::Sprite* recipeHammer_ = nullptr;
    AnimationEnds makeEnds_;
    eng::RefPtr<eng::AnimationNode> makeEffect_;
    ClosedHandler pickerEvents_;
    eng::RefPtr<DivineItemSelectPopup> picker_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
