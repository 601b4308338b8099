// One egg slot of the pet summon scene: the nest, the egg's glow and its breathing button, the egg's name,
// and below it either the price panel (a bought egg the player has none of) or what the player holds against
// what the egg needs. A touch on the egg goes to the slot's owner, which decides; while the owner has locked
// the slot (a question or the help is open) it takes no touch.
#pragma once

#include <string>

#include "Common/widgets/ButtonLayer.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class PetEggInfoLayerDelegate {
  public:
    virtual ~PetEggInfoLayerDelegate() = default;
    virtual void petEggTouched(eng::Node* /*layer*/, int /*kind*/) {}
};

class PetEggInfoLayer : public ButtonLayer, public eng::AnimationListener {
  public:
    static constexpr int kGlowId = 0;

    static eng::RefPtr<PetEggInfoLayer> createPetEggInfoLayer();
    PetEggInfoLayer() = default;  // use createPetEggInfoLayer

    // Builds the slot of that kind (0 to 3) around x = 150 + 170 × kind and shows what it costs.
    void initPetEgg(int kind, PetEggInfoLayerDelegate* delegate);
    // Reads the egg and stone items again and shows the price or the counts.
    void refreshInfo();
    void eggButtonTouched(int tag);
    void setLocked(bool locked) { locked_ = locked; }
    void OnAnimSectionEnd(int id, const std::string& section) override;

    int kind() const { return kind_; }
    bool isLocked() const { return locked_; }
    ButtonSet::Button* eggButton() const { return buttons_.find(kind_); }
    eng::Label* nameLabel() const { return name_; }
    eng::Label* priceLabel() const { return price_; }
    eng::Sprite* priceBack() const { return priceBack_; }
    eng::Sprite* currencyIcon() const { return currencyIcon_; }
    eng::Label* commentLabel() const { return comment_; }

  protected:
    bool acceptsTouches() const override { return !locked_; }

  private:
    void showPrice(int currencyCode, int price);

    int kind_ = 0;
    PetEggInfoLayerDelegate* delegate_ = nullptr;
    bool locked_ = false;
    float x_ = 0;
    eng::RefPtr<eng::AnimationNode> glow_;
    std::string glowSection_;
    eng::Label* name_ = nullptr;
    eng::Sprite* priceBack_ = nullptr;
    eng::Sprite* currencyIcon_ = nullptr;
    eng::Label* price_ = nullptr;
    eng::Label* comment_ = nullptr;
};
