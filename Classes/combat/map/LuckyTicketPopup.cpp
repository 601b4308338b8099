/*
 * Shows a ticket offer that runs out. The page is filled from the global ticket record, so that
 * record must be set before the popup is created. The end is kept as an absolute server time, from
 * which the countdown is started and, on return to the foreground, worked out again. An expired
 * offer does not close itself: the popup asks its owner, and popupClosePop then clears what the
 * page held.
 */
#include "combat/map/LuckyTicketPopup.h"

#include <algorithm>
#include <limits>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "data/state/Numbering.h"
#include "data/state/ResultRecords.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

const char* LuckyTicketPopup::ticketImage(int rate) {
    switch (rate) {
        case 20:
            return "Dungeon/lucky_ticket_20.png";
        case 30:
            return "Dungeon/lucky_ticket_30.png";
        case 40:
            return "Dungeon/lucky_ticket_40.png";
        case 50:
            return "Dungeon/lucky_ticket_50.png";
        default:
            return "";
    }
}

// Kind 1 names an item by its number; an unknown item or a dragon stone counts as no gift. Kinds 3
// to 9 pick a fixed text at index kind - 3, so 3 and 4 share the first text and 9 takes the last.
// Other kinds, such as 0 or 2, give an empty, hidden gift.
LuckyTicketPopup::Gift LuckyTicketPopup::giftOf(int kind, int number) {
    static constexpr const char* kKindTexts[] = {"luckyticketpopup_006", "luckyticketpopup_006", "luckyticketpopup_007",
                                                 "luckyticketpopup_008", "luckyticketpopup_009", "luckyticketpopup_010",
                                                 "luckyticketpopup_011"};
    if (kind == 1) {
        const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(number);
        if (item == nullptr || numbering::itemCategory(number) == numbering::kDragonStone) {
            return {};
        }
        return {support::formatText(text("luckyticketpopup_005"), item->name), true};
    }
    if (kind >= 3 && kind <= 9) {
        return {text(kKindTexts[kind - 3]), true};
    }
    return {};
}

eng::RefPtr<PopupButtonPage> LuckyTicketPopup::createPopLuckyTicketPopupLayer() {
    const xLuckyTicketBuyAddItemData& record = *ex_pLuckyTicketBuyAddItemData;
    eng::RefPtr<PopupButtonPage> page = PopupButtonPage::create();
    ui::addLabel(*page, support::formatText(text("luckyticketpopup_002"), record.ltrr),
                 {.at = {400, 150}, .size = 17, .color = {0, 170, 250}});
    ui::addLabel(*page, text("luckyticketpopup_003"), {.at = {400, 168}, .size = 15});
    ui::addLabel(*page, text("luckyticketpopup_004"), {.at = {420, 210}, .size = 17, .anchor = ui::kRight});
    // Created without a duration and stopped at once; restartCountdown starts it when the end time
    // is known.
    countdown_ = XBaseTimeLabel::create(this, {420, 210}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kSeconds);
    countdown_->stopTimeUpdate();
    countdown_->setTimeLabelAnchorPoint(ui::kLeft);
    page->addChild(countdown_);
    ui::addSprite(*page, "Dungeon/lucky_ticket_back.png", {.at = {400, 295}});
    const std::string image = ticketImage(record.ltrr);
    // A rate without a picture leaves ticket_ null, so users of ticket() have to check it.
    ticket_ = image.empty() ? nullptr : ui::addSprite(*page, image, {.at = {460, 278}});
    giftWindow_ = ui::addSprite(*page, "Dungeon/lucky_item_window.png", {.at = {548, 224}});
    giftLabel_ = ui::addLabel(*page, "", {.at = {550, 222}, .size = 15});
    const Gift gift = giftOf(record.lgt, record.lgn);
    if (giftWindow_ != nullptr) {
        giftWindow_->setVisible(gift.shown);
    }
    giftLabel_->setString(gift.text);

    // Set each time a page is built, so opening the popup again starts a full period. The value is
    // shared, so a second popup would also move the end for the first.
    nTimeLabelEndTime = time_error_adjustment() + ex_pTemplateData->setting().luckyticketgaugetime;
    restartCountdown(nTimeLabelEndTime - time_error_adjustment());
    return page;
}

void LuckyTicketPopup::restartCountdown(std::int64_t remaining) {
    // Half the int range is the limit, so seconds - 1 cannot overflow. A negative remainder is let
    // through.
    const int seconds = static_cast<int>(
        std::clamp<std::int64_t>(remaining, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
    // The full number is written at once and the timer starts one lower: for 30 seconds the label
    // reads 30 and the timer is given 29.
    countdown_->setTimeString(support::formatText(text("common_006"), seconds));
    countdown_->restartTimeUpdate(static_cast<float>(seconds - 1), 0);
}

void LuckyTicketPopup::createPopLuckyTicketPopup() {
    page_ = createPopLuckyTicketPopupLayer();
    XBasePopupWindow* window =
        openWindow(page_, {.kind = 2, .touchDelay = 0.05f, .title = text("luckyticketpopup_000"), .shadow = false});
    window->setLabelButton1(text("luckyticketpopup_001"));
    page_->attachTouch();
}

void LuckyTicketPopup::endTimeup(XBaseTimeLabel* /*label*/) {
    if (window() != nullptr && owner() != nullptr) {
        owner()->popupCloseButtonTouched(window(), {});
    }
}

// Works from the stored end, so time spent in the background counts: 30 seconds left and 40 away
// give -10, and the owner is asked to close. The restart comes before that request, because
// closing the popup clears countdown_.
void LuckyTicketPopup::onEnterForeground() {
    if (window() == nullptr || !countdown_) {
        return;
    }
    const std::int64_t remaining = nTimeLabelEndTime - time_error_adjustment();
    restartCountdown(remaining);
    if (remaining < 0 && owner() != nullptr) {
        owner()->popupCloseButtonTouched(window(), {});
    }
}

void LuckyTicketPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    if (countdown_) {
        countdown_->stopTimeUpdate();
    }
    // The local reference keeps the page alive to the end of this method. ticket_, giftWindow_ and
    // giftLabel_ are plain pointers to parts of the page, so they are cleared before it can go
    // away.
    const eng::RefPtr<PopupButtonPage> page = std::move(page_);
    if (page) {
        page->detachTouch();
    }
    countdown_.reset();
    ticket_ = nullptr;
    giftWindow_ = nullptr;
    giftLabel_ = nullptr;
    PopupWindowPage::popupClosePop(window, result);
}
