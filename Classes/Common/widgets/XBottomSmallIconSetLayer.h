// The row of small buttons along the bottom right of the exploration and ruin screens: bag, strengthen,
// efficient exploration, search again and ruin occupation, laid out from the right edge by what the player
// has unlocked, with a chat count over the occupation button.
#pragma once

#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class XBottomSmallIconSetTouchedDelegate {
  public:
    virtual ~XBottomSmallIconSetTouchedDelegate() = default;
    virtual void bottomSmallIconSetTouched(int tag) = 0;
};

class XBottomSmallIconSetLayer : public ButtonLayer {
  public:
    enum Tag : int {
        kBag = 0,
        kStrengthen = 1,
        kStrengthenNarrow = 2,
        kEfficientExplore = 3,
        kEfficientExploreNarrow = 4,
        kSearchAgain = 5,
        kRuinOccupation = 6,
        kHeavenRuinOccupation = 7,
    };
    static constexpr int kButtonCount = 8;
    static constexpr int kTouchPriority = -1;

    // `kind` is the owning screen's scene number.
    static eng::RefPtr<XBottomSmallIconSetLayer> create(XBottomSmallIconSetTouchedDelegate* delegate, int kind);

    // Hides every button and lays the row out again from the player's progress.
    void refreshButtonSet();
    // The chat count over a shown occupation button: hidden below 1.
    void refreshChat(int count);
    void bottomButtonTouched(int tag);

    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* chatLabel() const { return chatLabel_; }
    eng::Sprite* chatBackground() const { return chatBackground_; }

    XBottomSmallIconSetLayer(XBottomSmallIconSetTouchedDelegate* delegate, int kind);

  private:
    XBottomSmallIconSetTouchedDelegate* delegate_;
    int kind_;
    eng::Sprite* chatBackground_ = nullptr;
    eng::Label* chatLabel_ = nullptr;
};
