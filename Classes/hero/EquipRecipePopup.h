// What the crafting and the plating popups share over the making frame: the window with the item in the
// middle, the two tabs at the top that switch between them, the arrow and the four texts on the right,
// and the making animation, whose first section plays while the materials fly in and whose second shows
// the new item coming out.
#pragma once

#include <array>
#include <string>

#include "engine/animation/AnimationNode.h"
#include "hero/RecipePopupLayer.h"

class EquipRecipePopup : public RecipePopupLayer, protected eng::AnimationListener {
  public:
    static constexpr int kCraftTabTag = 20;
    static constexpr int kPlatingTabTag = 21;
    static constexpr int kProductTag = 2;
    static constexpr eng::Vec2 kProductAt{198, 226};
    static constexpr const char* kAnimation = "UIAnimation/upgrade_ani.sam";

    // The four texts of the right side: two centred lines and two boxed messages.
    enum Text { kLine1, kMessage1, kLine2, kMessage2 };

    eng::Label* rightText(Text which) const { return texts_[which]; }
    eng::Sprite* arrow() const { return arrow_; }
    eng::Sprite* product() const { return product_; }
    eng::AnimationNode* animation() const { return animation_.get(); }

    // A touch on the product: the click in every state; unless the state holds, the cursor moves onto it and
    // the popup previews the product's stats.
    void completeItemTouched(int tag);

  protected:
    using RecipePopupLayer::RecipePopupLayer;

    // The making frame over the equipment window, the tabs (the own one shown pressed, the other a button,
    // or the lock when it is not open), the item in the middle, the arrow, the texts and the animation.
    void buildEquipWindow(bool craftingOwn, bool otherTabOpen, const std::string& productImage);
    // Empties the four texts, turns them white and hides the arrow.
    void clearTexts();
    void setText(Text which, std::string_view value, eng::Color3B color = eng::Color3B::kWhite);
    void showArrow(bool shown);
    // The making: materials in (in one eased move, or a plain one and the same eased), the animation's first
    // section and the item fading out over `productFade` (0 for at once); then the second section, the item
    // back and the light.
    void startEquipMaking(double productFade, bool twoLegs);
    virtual void otherTabTouched() = 0;

  private:
    void OnAnimSectionEnd(int id, const std::string& section) override;

    std::array<eng::Label*, 4> texts_{};
    eng::Sprite* arrow_ = nullptr;
    eng::Sprite* product_ = nullptr;
    eng::RefPtr<eng::AnimationNode> animation_;
};
