// The six-soul make popup: a grade-6 kind in the middle, its core above and its two recipe souls on either
// side, each with what the player holds of it. The centre previews the made soul's experience and level once
// everything is held; the make gives the two souls up at once, sends the make through the six-soul screen,
// and leaves only the done button, which closes the popup so that the screen is built anew.
#pragma once

#include <array>
#include <cstdint>

#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/ButtonLayer.h"
#include "data/rules/SixSouls.h"

class SixDegreeSummonSoulRootLayer;
class XBasePopupDelegate;
class XBaseProgressCircleLayer;
struct ItemTemplate;
namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class SixSoulAbsorberPopup : public ButtonLayer {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kMakeTag = 1;
    static constexpr int kDoneTag = 200;
    static constexpr int kCentreTag = 300;
    static constexpr int kCoreTag = 301;
    static constexpr int kFirstSoulTag = 302;
    static constexpr int kSecondSoulTag = 303;
    static constexpr int kBackKeyTag = -100;

    // The popup for a grade-6 kind (90049 to 90056); null for any other number. The parent adds it, sends
    // its make and removes it once the delegate hears of the close.
    static eng::RefPtr<SixSoulAbsorberPopup> create(XBasePopupDelegate* delegate, SixDegreeSummonSoulRootLayer* parent,
                                                    int kind);
    SixSoulAbsorberPopup();  // use create
    ~SixSoulAbsorberPopup() override;

    void closeButtonTouched(int tag);
    void makeButtonTouched(int tag);
    void pictureTouched(int tag);
    // The make's answer has been applied.
    void setReady();

    // What the tests and the tour look at.
    int kind() const { return kind_; }
    int32_t coresHeld() const { return cores_; }
    const rules::SixSoulIngredients& held() const { return held_; }
    int selection() const { return selection_; }
    bool isDone() const { return done_; }
    bool isReady() const { return ready_; }
    bool isBusy() const;
    eng::Label* line(int row) const { return lines_[static_cast<size_t>(row)]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  protected:
    // Ready, and the busy indicator gone: after the answer it ends its quarter turn first.
    bool acceptsTouches() const override;

  private:
    // One picture: the core or a recipe soul.
    struct Ingredient {
        eng::Vec2 at;
        eng::Sprite* background = nullptr;
        eng::Sprite* soul = nullptr;
        eng::Sprite* ring = nullptr;
        eng::Sprite* plate = nullptr;
        eng::Label* level = nullptr;
        eng::Label* count = nullptr;
    };

    bool initLoadData(XBasePopupDelegate* delegate, SixDegreeSummonSoulRootLayer* parent, int kind);
    void build();
    void buildCentre();
    void buildIngredient(Ingredient& piece, const ItemTemplate& row, int tag, int held, int32_t chosen,
                         eng::Vec2 levelAt, eng::Vec2 countAt);
    void setSoulSelectBottom();
    void setSoulSelectRight(int tag);
    void setLine(int row, const std::string& text, eng::Color3B colour);
    void madeAppearance();
    void close();

    XBasePopupDelegate* delegate_ = nullptr;
    SixDegreeSummonSoulRootLayer* parent_ = nullptr;
    int kind_ = 0;
    std::array<int32_t, 2> recipe_{};
    int32_t cores_ = 0;
    rules::SixSoulIngredients held_;
    int selection_ = kCentreTag;
    bool done_ = false;
    bool ready_ = true;
    bool moving_ = false;
    bool closing_ = false;

    AnimationEnds rollingEnds_;
    std::array<Ingredient, 3> pieces_{};  // the core and the two recipe souls
    eng::Sprite* marker_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* attributes_ = nullptr;
    std::array<eng::Label*, 4> lines_{};
    eng::RefPtr<eng::AnimationNode> rolling_;
    eng::RefPtr<XBaseProgressCircleLayer> busy_;
};
