// The window that shows what the rune slot's box gave, once the map has applied it: up to five places in one
// row (the gifts, then the ruin material), a bonus line and one close button. It sends nothing; its close
// reports to the map's delegate, which removes it.
#pragma once

#include <array>
#include <vector>

#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/ButtonLayer.h"
#include "data/rules/RuneSlot.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

struct xSpinRuneReward;

class SpinSlotRewardLayer : public ButtonLayer, public eng::AnimationListener {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kTouchPriority = -1;

    // The window reads the reward, which stays the map's.
    static eng::RefPtr<SpinSlotRewardLayer> create(XBasePopupDelegate* closed, const xSpinRuneReward* reward);
    SpinSlotRewardLayer();  // use create
    ~SpinSlotRewardLayer() override;

    void closeButtonTouched(int tag);

    // What the tests look at.
    const std::vector<rules::RunePlace>& places() const { return places_; }
    eng::AnimationNode* placeAnimation(int i) const { return pieces_[static_cast<size_t>(i)].glow.get(); }
    eng::Node* placeIcon(int i) const { return pieces_[static_cast<size_t>(i)].icon; }
    eng::Sprite* placeName(int i) const { return pieces_[static_cast<size_t>(i)].name; }
    eng::LabelAtlas* placeCount(int i) const { return pieces_[static_cast<size_t>(i)].count; }
    eng::Sprite* summonMark(int i) const { return pieces_[static_cast<size_t>(i)].summon; }
    eng::Label* bonusLine() const { return bonus_; }

  private:
    struct Place {
        eng::RefPtr<eng::AnimationNode> glow;
        eng::Node* icon = nullptr;
        eng::Sprite* name = nullptr;
        eng::LabelAtlas* count = nullptr;
        eng::Sprite* summon = nullptr;
    };

    bool init(XBasePopupDelegate* closed, const xSpinRuneReward* reward);
    void fillGift(Place& place, float x, const xGiftType& gift);
    void fillMaterial(Place& place, float x, const xOwnItem& item);
    void OnAnimSectionEnd(int id, const std::string& section) override;

    XBasePopupDelegate* closed_ = nullptr;
    std::vector<rules::RunePlace> places_;
    std::array<Place, rules::kRunePlaces> pieces_{};
    eng::Label* bonus_ = nullptr;
};
