// The sprite buttons of a screen or widget: an ordered list of buttons, each declared with its handler.
// A button is cut from one image: its left half is the normal look and its right half the pressed look
// (some images have a third look, for a selected or disabled state; some only one). A touch that goes down
// on a button presses it; lifting it on the same button, without having dragged further than the drag
// limit, plays the button's sound and calls its handler with the button's tag. Where shown buttons overlap,
// the one drawn on top takes the touch.
//
//     buttons_.add("Common/common_button.png", {.at = {440, 307}, .anchor = ui::kTopLeft},
//                  [this] { buyTouched(); });
//
// The owner forwards its touches to the set (see XBaseLayer); a set only ever looks at what it is given.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Builders.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Where a button goes and how it behaves on its own.
struct ButtonPlace {
    eng::Vec2 at;
    eng::Vec2 anchor = ui::kCenter;
    int z = 0;
    int tag = eng::kInvalidTag;
    float scale = 1.0f;
    bool local = false;  // `at` is inside the parent's content (a cell, a page, a window sprite)
    int looks = 2;       // how many looks the image holds side by side: 1, 2 or 3
    // Played before the handler; empty for none.
    std::string sound = "basic_button";
    // Acts as soon as the touch goes down, without waiting for it to lift.
    bool onTouchDown = false;
    // Where the button's sprites go; the set's parent when null.
    eng::Node* parent = nullptr;
};

// A button inside content drawn unscaled (a scroll view's content layer), as ui::contentPlace places a node:
// `design.at` is a design point of the content and the button is drawn at its design size.
ButtonPlace contentButton(ButtonPlace design);

// The looks of a button image, cut side by side (1 to 3 of them) and placed alike, all but the first
// hidden; empty when the image is missing.
std::vector<eng::RefPtr<eng::Sprite>> cutButtonLooks(eng::Node& parent, std::string_view image, int looks,
                                                     const ui::Place& place);

class ButtonSet {
  public:
    using Handler = std::function<void(int tag)>;

    // What differs between the screens that own a set.
    struct Options {
        // Design pixels a touch may travel before it no longer counts as a tap; 0 for no limit.
        float dragLimit = 15;
        // A touch that hits no button is still taken (root layers swallow every touch).
        bool claimsMiss = true;
        // Only the first finger (touch id 0) operates buttons; the others are taken and ignored when true,
        // passed on when false.
        bool claimsOtherFingers = true;
        // A button whose sprite's opacity (0-255) is at or below this cannot be touched, like a hidden one:
        // 0 passes over the fully transparent, 100 over the faded ones too; -1 over none.
        int skipsAtOrBelowOpacity = -1;
    };

    class Button {
      public:
        int tag() const { return tag_; }
        eng::Sprite* sprite() const { return normal_.get(); }
        eng::Sprite* pressedSprite() const { return pressed_.get(); }
        eng::Sprite* thirdSprite() const { return third_.get(); }
        // Shows the button or hides it; a hidden button takes no touches.
        void setVisible(bool visible);
        bool isVisible() const;
        // A disabled button takes no touches; with three looks it shows the third.
        void setEnabled(bool enabled);
        bool isEnabled() const { return enabled_; }
        // Shows the third look (a chosen tab, say) in place of the normal one.
        void setSelected(bool selected);
        bool isSelected() const { return selected_; }
        void setHandler(Handler handler) { handler_ = std::move(handler); }
        // Acts as soon as the touch goes down (a switch), without waiting for it to lift.
        void setActsOnTouchDown(bool acts) { onTouchDown_ = acts; }
        // The pressed look is the owner's to show (it marks the current choice): touches leave it as it is.
        void setOwnerShowsPressed(bool owner) { ownerShowsPressed_ = owner; }

      private:
        friend class ButtonSet;
        void showPressed(bool pressed);
        void showLook();

        eng::RefPtr<eng::Sprite> normal_;
        eng::RefPtr<eng::Sprite> pressed_;
        eng::RefPtr<eng::Sprite> third_;
        Handler handler_;
        std::string sound_;
        int tag_ = eng::kInvalidTag;
        bool onTouchDown_ = false;
        bool ownerShowsPressed_ = false;
        bool enabled_ = true;
        bool selected_ = false;
    };

    explicit ButtonSet(eng::Node& parent);
    ButtonSet(eng::Node& parent, Options options);
    ~ButtonSet();
    ButtonSet(const ButtonSet&) = delete;
    ButtonSet& operator=(const ButtonSet&) = delete;

    // Cuts the image into its looks and places them. Null when the image is missing (logged once).
    Button* add(std::string_view image, const ButtonPlace& place, Handler handler);
    Button* add(std::string_view image, const ButtonPlace& place, std::function<void()> handler);
    // A button from sprites made elsewhere (already placed); `pressed` may be null.
    Button* add(eng::RefPtr<eng::Sprite> normal, eng::RefPtr<eng::Sprite> pressed, int tag, Handler handler,
                std::string sound = "basic_button");

    // A screen whose taps follow other rules than the set's defaults (no drag limit, say).
    void setOptions(Options options) { options_ = options; }

    Button* find(int tag) const;
    // Removes the button and its sprites.
    void remove(int tag);
    void clear();
    size_t size() const { return buttons_.size(); }

    // The touch protocol. began answers whether the touch is taken.
    bool touchBegan(const eng::Touch& touch);
    void touchMoved(const eng::Touch& touch);
    void touchEnded(const eng::Touch& touch);
    void touchCancelled(const eng::Touch& touch);

    // The button a touch at the window point would press (visible and enabled), or null.
    Button* buttonAt(eng::Vec2 location) const { return hit(location); }
    // The tag of the button under the current touch, kInvalidTag when none.
    int touchedTag() const;
    // True once the current touch has gone past the drag limit.
    bool hasMoved() const { return moved_; }
    // Calls a button's handler as a tap would, sound included (the back key uses it with tag -100).
    void press(int tag, int handlerTag);

    // Calls `visit` with the sprite that a touch meets on each enabled button of every set alive (the look
    // shown); whether that sprite is on screen is the caller's to judge (TapTargets.h).
    static void forEachTouchable(const std::function<void(const eng::Sprite&)>& visit);

  private:
    Button* hit(eng::Vec2 location) const;
    // The sprite of the look that takes touches, or null when the button takes none.
    const eng::Sprite* touchableSprite(const Button& button) const;
    void fire(Button& button, int handlerTag);
    void release();

    eng::Node& parent_;
    Options options_;
    std::vector<std::unique_ptr<Button>> buttons_;
    Button* touched_ = nullptr;
    eng::Vec2 start_;
    bool moved_ = false;
    bool tracking_ = false;
    ButtonSet* previousLive_ = nullptr;
    ButtonSet* nextLive_ = nullptr;
    static ButtonSet* firstLive_;
};
