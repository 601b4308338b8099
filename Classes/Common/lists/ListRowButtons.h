// The buttons inside the rows of a list (a reward button, a rank's hero view, a friend's gift, an event's
// receive button): a button set of their own that the screen asks before its own buttons. The rows take a
// touch of the first finger that goes down on one of their buttons, inside the list's view (so a row
// scrolled under the frame takes none) and where no button of the screen lies; a touch they took that ends
// while the screen is closed to input is cancelled, not fired, as the screen's own buttons do.
//
//     bool ExampleLayer::onTouchBegan(const eng::Touch& touch) {
//         return rows_.touchBegan(touch, acceptsInput(), buttons_) || XBaseLayer::onTouchBegan(touch);
//     }
//     void ExampleLayer::onTouchMoved(const eng::Touch& touch) {
//         if (!rows_.touchMoved(touch)) XBaseLayer::onTouchMoved(touch);
//     }
//     // and alike for onTouchEnded (with acceptsInput()) and onTouchCancelled
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "Common/ButtonSet.h"

class ListRowButtons {
  public:
    // Whether a window point lies in the list's view; the rows take touches anywhere without one.
    using View = std::function<bool(eng::Vec2 location)>;

    // The rows' sprites go under `parent` unless a button's place names another (a cell).
    explicit ListRowButtons(eng::Node& parent, View view = {});
    ListRowButtons(const ListRowButtons&) = delete;
    ListRowButtons& operator=(const ListRowButtons&) = delete;

    // The view of a list node, which outlives the rows: its rectangle from (0, 0) to its content size, in its
    // own space.
    static View nodeView(const eng::Node& list);

    ButtonSet& buttons() { return *buttons_; }
    const ButtonSet& buttons() const { return *buttons_; }
    ButtonSet::Button* add(std::string_view image, const ButtonPlace& place, ButtonSet::Handler handler) {
        return buttons_->add(image, place, std::move(handler));
    }
    ButtonSet::Button* find(int tag) const { return buttons_->find(tag); }
    // Drops every row's button (and its sprites) and a touch in progress, for a list built again.
    void clear();
    // A new parent for the rows' sprites and a new view (a list made after its screen); drops every button.
    void reset(eng::Node& parent, View view);

    // The touch protocol. began answers whether the rows took the touch (`open`: the screen takes input;
    // `screen`: its own buttons, which win where both lie); the other calls answer whether the touch was
    // the rows', so that the owner hands it on otherwise.
    bool touchBegan(const eng::Touch& touch, bool open, const ButtonSet& screen);
    bool touchMoved(const eng::Touch& touch);
    bool touchEnded(const eng::Touch& touch, bool open);
    bool touchCancelled(const eng::Touch& touch);
    bool isTracking() const { return tracking_; }

  private:
    static constexpr ButtonSet::Options kOptions{.claimsMiss = false, .claimsOtherFingers = false};

    View view_;
    std::unique_ptr<ButtonSet> buttons_;
    bool tracking_ = false;
};
