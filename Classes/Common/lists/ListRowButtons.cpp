/*
 * Routes one finger's touch to the buttons in a list's rows, with tracking_ telling whether those
 * buttons hold it. touchBegan sets the flag when the button set accepts the touch, touchMoved
 * forwards moves while it is set, and touchEnded or touchCancelled clears it.
 */
#include "Common/lists/ListRowButtons.h"

#include "engine/Node.h"

ListRowButtons::ListRowButtons(eng::Node& parent, View view)
    : view_(std::move(view)), buttons_(std::make_unique<ButtonSet>(parent, kOptions)) {}

ListRowButtons::View ListRowButtons::nodeView(const eng::Node& list) {
    return [&list](eng::Vec2 location) {
        const eng::Vec2 local = list.convertToNodeSpace(location);
        return eng::Rect{{0, 0}, list.contentSize()}.containsPoint(local);
    };
}

void ListRowButtons::clear() {
    buttons_->clear();
    tracking_ = false;
}

void ListRowButtons::reset(eng::Node& parent, View view) {
    // Also ends tracking, so the moves and the end of a touch begun on the old buttons don't reach
    // the new set.
    clear();
    buttons_ = std::make_unique<ButtonSet>(parent, kOptions);
    view_ = std::move(view);
}

bool ListRowButtons::touchBegan(const eng::Touch& touch, bool open, const ButtonSet& screen) {
    tracking_ = false;
    if (!open || touch.id != 0 || (view_ && !view_(touch.location)) || buttons_->buttonAt(touch.location) == nullptr ||
        screen.buttonAt(touch.location) != nullptr) {
        return false;
    }
    tracking_ = buttons_->touchBegan(touch);
    return tracking_;
}

bool ListRowButtons::touchMoved(const eng::Touch& touch) {
    if (tracking_) {
        buttons_->touchMoved(touch);
    }
    return tracking_;
}

bool ListRowButtons::touchEnded(const eng::Touch& touch, bool open) {
    // Reads and clears the flag in one step, before the button set is called; a repeated end then
    // returns false.
    if (!std::exchange(tracking_, false)) {
        return false;
    }
    open ? buttons_->touchEnded(touch) : buttons_->touchCancelled(touch);
    return true;
}

bool ListRowButtons::touchCancelled(const eng::Touch& touch) {
    if (!std::exchange(tracking_, false)) {
        return false;
    }
    buttons_->touchCancelled(touch);
    return true;
}
