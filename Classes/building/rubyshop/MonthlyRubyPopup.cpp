/*
 * Shows one product row as a tile with its bonus and price, and passes a press of the buy button
 * to the delegate. The window is laid out with empty labels, so setRubyInfo has to follow create,
 * and it may run again while the window is open when the rates change. The bonus worked out there
 * is kept and used again at the purchase, so the text handed on agrees with the tile. The row is
 * borrowed and has to outlive the window.
 */
#include "building/rubyshop/MonthlyRubyPopup.h"

#include "Common/Builders.h"
#include "Common/popups/PopupLayout.h"
#include "data/rules/RubyShop.h"
#include "data/tables/CommerceTables.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

constexpr eng::Size kLabelBox{89, 18};
constexpr float kLabelSize = 15;

}  // namespace

MonthlyRubyPopup::MonthlyRubyPopup() : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}) {}

eng::RefPtr<MonthlyRubyPopup> MonthlyRubyPopup::create(MonthlyRubyPopupDelegate* delegate, const PayTemplate* monthly) {
    eng::RefPtr<MonthlyRubyPopup> popup = eng::makeRef<MonthlyRubyPopup>();
    popup->init(delegate, monthly);
    return popup;
}

void MonthlyRubyPopup::init(MonthlyRubyPopupDelegate* delegate, const PayTemplate* monthly) {
    setTouchEnabled(true, kTouchPriority, true);
    delegate_ = delegate;
    monthly_ = monthly;
    popups::addFullBackdrop(*this);
    ui::addSprite(*this, "Common/common_popup_back2.png", {.at = {400, 240}});
    ui::addLabel(*this, text("monthlyrubypopup_000"), {.at = {400, 93}, .size = 17, .z = 1});
    buttons_.add("Common/common_close_button.png", {.at = {625, 93}, .z = 2, .tag = kCloseTag},
                 [this] { onXButtonTouched(); });
    if (ButtonSet::Button* buy = buttons_.add("Common/common_button.png", {.at = {400, 409}, .z = 2, .tag = kBuyTag},
                                              [this] { onBuyBottonTouched(); })) {
        popups::addButtonLabel(*this, *buy->sprite(), 17, text("fuelpopup_004"), 3);
    }
    // The product tile is the left half of the shop's button picture.
    ui::addSprite(*this, "Etc/vip_button.png", {{0, 0}, {212, 112}}, {.at = {400, 200}, .z = 1});
    ui::addSprite(*this, "Etc/ruby_icon_5.png", {.at = {348, 200}, .z = 2});
    eventMark_ = ui::addSprite(*this, "Etc/ruby_event.png", {.at = {324, 167}, .z = 3});
    // The three labels share one column and one box and differ only in height: bonus at 161,
    // rubies at 185, price at 211.
    const auto label = [this](float y) {
        return ui::addLabel(*this, "", {.at = {440, y}, .size = kLabelSize, .box = kLabelBox, .z = 3});
    };
    rubyLabel_ = label(185);
    bonusLabel_ = label(161);
    priceLabel_ = label(211);
    ui::addSprite(*this, "Common/common_popup_shadow.png", {.at = {400, 320}, .z = 1});
    infoLabel_ = ui::addLabel(*this, "",
                              {.at = {400, 320}, .size = kLabelSize, .box = {300, 40}, .color = {240, 200, 0}, .z = 2});
}

// Without a row the labels keep their empty texts. The event rate replaces the default rate while
// the event runs; the two are not added together.
void MonthlyRubyPopup::setRubyInfo(int defaultRate, int eventRate, bool eventActive) {
    if (monthly_ == nullptr) {
        return;
    }
    const PayTemplate& row = *monthly_;
    // An empty price text leaves the label as it is, so a later call cannot blank a price already
    // shown.
    if (const std::string price = rules::productPriceText(row); !price.empty() && priceLabel_) {
        priceLabel_->setString(price);
    }
    if (rubyLabel_) {
        rubyLabel_->setString(support::formatText(text("common_007"), row.ruby));
    }
    bonus_ = rules::productBonus(row.ruby, eventActive ? eventRate : defaultRate);
    if (bonusLabel_) {
        bonusLabel_->setString(support::formatText("+" + text("common_279"), bonus_));
    }
    // A running event shows the mark and the bonus even at a rate of 0. Outside an event the
    // default rate has to be at least 1.
    const bool shown = eventActive || defaultRate >= 1;
    if (eventMark_) {
        eventMark_->setVisible(shown);
    }
    if (bonusLabel_) {
        bonusLabel_->setVisible(shown);
    }
    if (infoLabel_) {
        infoLabel_->setString(support::formatText(text("monthlyrubypopup_001"), row.flatpeedailyrubyies));
    }
}

void MonthlyRubyPopup::onXButtonTouched() {
    if (delegate_) {
        delegate_->MonthlPopupXButtonTouched(this);
    }
}

void MonthlyRubyPopup::onBuyBottonTouched() {
    if (monthly_ == nullptr || delegate_ == nullptr) {
        return;
    }
    // A row of 300 rubies with a bonus of 30 hands on "330". Both texts are temporaries of this
    // call, not members, so they survive when the delegate drops the window. For the same reason
    // no member may be used after the call.
    delegate_->MonthlPopupBuyButtonTouched(this, std::to_string(monthly_->ruby + bonus_),
                                           priceLabel_ ? priceLabel_->string() : std::string());
}
