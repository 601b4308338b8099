/*
 * Runs a group of tap buttons: it cuts their pictures, follows one finger and calls the handler of
 * the button that was tapped. A touch starts in touchBegan, which picks the topmost button through
 * hit(), may be dropped or marked as a drag in touchMoved, and finishes in touchEnded or
 * touchCancelled; touched_, moved_ and tracking_ carry its state between them. The set owns its
 * Button objects, so pointers from add() and find() end with remove(), clear() or the set itself.
 * Living sets are also chained in a static list, which forEachTouchable walks.
 */
#include "Common/ButtonSet.h"

#include <algorithm>

#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "engine/render/Sprite.h"

// For a disabled button with a third look, both looks are switched on here, and showLook() then
// leaves just one. The pressed look is dropped either way, so a button shown again is not drawn as
// held down.
void ButtonSet::Button::setVisible(bool visible) {
    normal_->setVisible(visible && !(selected_ && third_));
    if (pressed_) {
        pressed_->setVisible(false);
    }
    if (third_) {
        third_->setVisible(visible && (selected_ || !enabled_));
    }
    if (visible) {
        showLook();
    }
}

bool ButtonSet::Button::isVisible() const {
    return normal_->isVisible() || (third_ && third_->isVisible());
}

void ButtonSet::Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    showLook();
}

void ButtonSet::Button::setSelected(bool selected) {
    selected_ = selected;
    showLook();
}

void ButtonSet::Button::showLook() {
    if (!third_) {
        return;
    }
    const bool alternate = selected_ || !enabled_;
    // Read before either sprite changes: a hidden button has both off, so a new state keeps it
    // hidden.
    const bool shown = normal_->isVisible() || third_->isVisible();
    normal_->setVisible(shown && !alternate);
    third_->setVisible(shown && alternate);
}

void ButtonSet::Button::showPressed(bool pressed) {
    if (pressed_ && !ownerShowsPressed_) {
        pressed_->setVisible(pressed);
    }
}

ButtonSet::ButtonSet(eng::Node& parent) : ButtonSet(parent, Options{}) {}

// The sets alive, for tap targets, in a list through the sets themselves: a plain pointer needs no
// destruction, so a set that outlives the program's statics (held by a callback) still leaves the list.
// Sets live on the game's thread only.
ButtonSet* ButtonSet::firstLive_ = nullptr;

ButtonSet::ButtonSet(eng::Node& parent, Options options) : parent_(parent), options_(options), nextLive_(firstLive_) {
    if (nextLive_ != nullptr) {
        nextLive_->previousLive_ = this;
    }
    firstLive_ = this;
}

// Unlinks the set in place; the newest set has no previous one, so firstLive_ itself moves on to
// the next.
ButtonSet::~ButtonSet() {
    (previousLive_ != nullptr ? previousLive_->nextLive_ : firstLive_) = nextLive_;
    if (nextLive_ != nullptr) {
        nextLive_->previousLive_ = previousLive_;
    }
}

// The visitor must not destroy sets or add or remove buttons, because the loops are walking those
// lists.
void ButtonSet::forEachTouchable(const std::function<void(const eng::Sprite&)>& visit) {
    for (const ButtonSet* set = firstLive_; set != nullptr; set = set->nextLive_) {
        for (const auto& button : set->buttons_) {
            if (const eng::Sprite* sprite = set->touchableSprite(*button)) {
                visit(*sprite);
            }
        }
    }
}

// The third look takes the touches while it is shown, otherwise the normal one does. Null means no
// touch: the button is disabled, hidden, or not above the opacity limit, so a sprite exactly at
// the limit is skipped too.
const eng::Sprite* ButtonSet::touchableSprite(const Button& button) const {
    eng::Sprite* sprite = button.third_ && button.third_->isVisible() ? button.third_.get() : button.normal_.get();
    if (!button.enabled_ || !sprite->isVisible() ||
        static_cast<int>(sprite->opacity()) <= options_.skipsAtOrBelowOpacity) {
        return nullptr;
    }
    return sprite;
}

ButtonPlace contentButton(ButtonPlace design) {
    design.at = ui::windowVector(design.at);
    design.scale = ui::nodeScale(design.scale);
    design.local = true;
    return design;
}

ButtonSet::Button* ButtonSet::add(std::string_view image, const ButtonPlace& place, std::function<void()> handler) {
    return add(image, place, Handler([handler = std::move(handler)](int) { handler(); }));
}

std::vector<eng::RefPtr<eng::Sprite>> cutButtonLooks(eng::Node& parent, std::string_view image, int looks,
                                                     const ui::Place& place) {
    eng::RefPtr<eng::Sprite> whole = eng::Sprite::create(image);
    if (!whole) {
        return {};
    }
    looks = std::clamp(looks, 1, 3);
    const eng::Size size = whole->contentSize();
    // A picture 300 wide with 3 looks gives strips of 100 at x 0, 100 and 200; they share one
    // place, so switching looks only changes visibility.
    const float lookWidth = size.width / static_cast<float>(looks);
    std::vector<eng::RefPtr<eng::Sprite>> sprites;
    for (int index = 0; index < looks; ++index) {
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(
            eng::RefPtr<eng::Texture2D>(whole->texture()),
            eng::Rect{{lookWidth * static_cast<float>(index), 0}, {lookWidth, size.height}});
        ui::place(parent, sprite, place);
        sprite->setVisible(index == 0);
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

ButtonSet::Button* ButtonSet::add(std::string_view image, const ButtonPlace& where, Handler handler) {
    const ui::Place place{.at = where.at,
                          .anchor = where.anchor,
                          .z = where.z,
                          .tag = where.tag,
                          .scale = where.scale,
                          .local = where.local};
    std::vector<eng::RefPtr<eng::Sprite>> looks =
        cutButtonLooks(where.parent ? *where.parent : parent_, image, where.looks, place);
    if (looks.empty()) {
        return nullptr;
    }
    auto button = std::make_unique<Button>();
    button->normal_ = looks[0];
    if (looks.size() >= 2) {
        button->pressed_ = looks[1];
    }
    if (looks.size() == 3) {
        button->third_ = looks[2];
    }
    button->handler_ = std::move(handler);
    button->sound_ = where.sound;
    button->tag_ = where.tag;
    button->onTouchDown_ = where.onTouchDown;
    buttons_.push_back(std::move(button));
    return buttons_.back().get();
}

// Takes sprites that the caller places: they are not added to a parent here, yet remove() takes
// them off theirs. With no third look, disabling such a button stops its touches but leaves its
// picture as it was.
ButtonSet::Button* ButtonSet::add(eng::RefPtr<eng::Sprite> normal, eng::RefPtr<eng::Sprite> pressed, int tag,
                                  Handler handler, std::string sound) {
    if (!normal) {
        return nullptr;
    }
    auto button = std::make_unique<Button>();
    button->normal_ = std::move(normal);
    button->pressed_ = std::move(pressed);
    if (button->pressed_) {
        button->pressed_->setVisible(false);
    }
    button->handler_ = std::move(handler);
    button->sound_ = std::move(sound);
    button->tag_ = tag;
    buttons_.push_back(std::move(button));
    return buttons_.back().get();
}

ButtonSet::Button* ButtonSet::find(int tag) const {
    for (const auto& button : buttons_) {
        if (button->tag_ == tag) {
            return button.get();
        }
    }
    return nullptr;
}

void ButtonSet::remove(int tag) {
    std::erase_if(buttons_, [&](const std::unique_ptr<Button>& button) {
        if (button->tag_ != tag) {
            return false;
        }
        // Forgets the held button before it is destroyed, so the rest of the touch does not use a
        // dangling pointer.
        if (touched_ == button.get()) {
            touched_ = nullptr;
        }
        for (eng::Sprite* sprite : {button->normal_.get(), button->pressed_.get(), button->third_.get()}) {
            if (sprite) {
                sprite->removeFromParent();
            }
        }
        return true;
    });
}

void ButtonSet::clear() {
    while (!buttons_.empty()) {
        remove(buttons_.front()->tag_);
    }
}

// The topmost of the buttons under the point: where buttons overlap (a window's over the screen's), the
// one drawn last takes the touch, whatever order they were added in.
ButtonSet::Button* ButtonSet::hit(eng::Vec2 location) const {
    Button* topmost = nullptr;
    const eng::Sprite* topmostSprite = nullptr;
    for (const auto& button : buttons_) {
        const eng::Sprite* sprite = touchableSprite(*button);
        if (sprite == nullptr || !sprite->hitTest(location)) {
            continue;
        }
        if (topmost == nullptr || sprite->drawsAbove(*topmostSprite)) {
            topmost = button.get();
            topmostSprite = sprite;
        }
    }
    return topmost;
}

bool ButtonSet::touchBegan(const eng::Touch& touch) {
    if (touch.id != 0) {
        return options_.claimsOtherFingers;
    }
    start_ = touch.location;
    moved_ = false;
    touched_ = hit(touch.location);
    // A claimed miss is tracked too, though it has no button to fire; after an unclaimed one the
    // later calls return at once.
    tracking_ = touched_ != nullptr || options_.claimsMiss;
    if (!touched_) {
        return options_.claimsMiss;
    }
    touched_->showPressed(true);
    if (touched_->onTouchDown_) {
        Button* pressed = touched_;
        // Released before the handler runs, which may destroy this set; with touched_ cleared,
        // lifting the finger does not fire a second time.
        release();
        fire(*pressed, pressed->tag_);
    }
    return true;
}

void ButtonSet::touchMoved(const eng::Touch& touch) {
    if (touch.id != 0 || !tracking_) {
        return;
    }
    // A limit of 10 with ex_fScale 1.5 and ex_fScaleFactor 1 allows 15; a limit of 0 turns the
    // check off. Once set, moved_ lasts until the touch ends, even if the finger comes back.
    const float limit = options_.dragLimit * ex_fScale / ex_fScaleFactor;
    if (options_.dragLimit > 0 && static_cast<float>(getPtDistance(start_, touch.location)) > limit) {
        moved_ = true;
    }
    // Leaving the button gives it up for this touch: sliding back does not press it again, since
    // only touchBegan picks a button.
    if (touched_ && !touched_->normal_->hitTest(touch.location) &&
        !(touched_->third_ && touched_->third_->hitTest(touch.location))) {
        release();
    }
}

void ButtonSet::touchEnded(const eng::Touch& touch) {
    if (touch.id != 0 || !tracking_) {
        return;
    }
    tracking_ = false;
    Button* button = touched_;
    release();
    if (moved_) {
        moved_ = false;
        return;
    }
    // Tested again, because the button may have been disabled, hidden or covered since it was
    // pressed.
    if (button && hit(touch.location) == button) {
        fire(*button, button->tag_);
    }
}

void ButtonSet::touchCancelled(const eng::Touch& touch) {
    if (touch.id != 0) {
        return;
    }
    tracking_ = false;
    moved_ = false;
    release();
}

int ButtonSet::touchedTag() const {
    return touched_ ? touched_->tag_ : eng::kInvalidTag;
}

// Skips the hit test and the enabled and visible checks, so a disabled button fires too. The
// handler gets handlerTag, not the tag used for the search; an unknown tag does nothing.
void ButtonSet::press(int tag, int handlerTag) {
    if (Button* button = find(tag)) {
        fire(*button, handlerTag);
    }
}

// The touched button itself, not the first of its tag: untagged buttons share kInvalidTag.
void ButtonSet::fire(Button& button, int handlerTag) {
    // The handler may rebuild the screen and this set with it: nothing of the button is used after it.
    Handler handler = button.handler_;
    if (!button.sound_.empty()) {
        setPlayEffect(button.sound_);
    }
    if (handler) {
        handler(handlerTag);
    }
}

void ButtonSet::release() {
    if (touched_) {
        touched_->showPressed(false);
    }
    touched_ = nullptr;
}
