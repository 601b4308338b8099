// The lucky ticket's offer, opened by the dungeon map after a battle that granted one: the ticket's ruby
// bonus rate, the gift that comes with it and a count-down. Button 1 reports popupButton1Touched (the map
// opens the ruby shop with the ticket); when the count-down ends, or the player comes back after it ended,
// the popup asks its owner to close it with popupCloseButtonTouched(window, null).
#pragma once

#include <cstdint>

#include "Common/popups/PopupButtonPage.h"
#include "Common/popups/PopupWindowPage.h"
#include "Common/widgets/XBaseTimeLabel.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class LuckyTicketPopup : public PopupWindowPage, public XBaseTimeLabelDelegate {
  public:
    // The end of the offer on the server clock, shared by every window of the process.
    static inline std::int64_t nTimeLabelEndTime = 0;

    LuckyTicketPopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    void createPopLuckyTicketPopup();
    void endTimeup(XBaseTimeLabel* label) override;
    void onEnterForeground();

    // The ticket picture of a rate, empty for a rate without one.
    static const char* ticketImage(int rate);
    // The gift line's dictionary key and whether it names an item; empty for no gift.
    struct Gift {
        std::string text;
        bool shown = false;
    };
    static Gift giftOf(int kind, int number);

    XBaseTimeLabel* countdown() const { return countdown_.get(); }
    eng::Sprite* ticket() const { return ticket_; }
    eng::Sprite* giftWindow() const { return giftWindow_; }
    eng::Label* giftLabel() const { return giftLabel_; }

  private:
    eng::RefPtr<PopupButtonPage> createPopLuckyTicketPopupLayer();
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;
    void restartCountdown(std::int64_t remaining);

    eng::RefPtr<PopupButtonPage> page_;
    eng::RefPtr<XBaseTimeLabel> countdown_;
    eng::Sprite* ticket_ = nullptr;
    eng::Sprite* giftWindow_ = nullptr;
    eng::Label* giftLabel_ = nullptr;
};
