/*
 * Builds a page of three text lines and one button, opens a window around it and passes the
 * presses on to the owner. The page lives in page_ from its creation until the close callback,
 * which empties its button set and detaches its touch. A press on the page's button only reports a
 * code and leaves the popup open, so the owner has to close it.
 */
#include "airships/EffectiveExplorePopup.h"

#include "Common/Builders.h"
#include "Common/Sound.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"

namespace {

constexpr float kTextSize = 17;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

void EffectiveExplorePopup::createPopEffectiveExplorePopup() {
    page_ = PopupButtonPage::create();
    ui::addLabel(*page_, text("effectiveexplorepopup_001"),
                 {.at = {400, 145}, .size = kTextSize, .color = {240, 200, 0}});
    ui::addLabel(*page_, text("effectiveexplorepopup_002"), {.at = {400, 165}, .size = kTextSize});
    ui::addLabel(*page_, text("effectiveexplorepopup_003"),
                 {.at = {420, 300},
                  .size = kTextSize,
                  .box = {350, 200},
                  .align = eng::TextAlignment::Left,
                  .valign = eng::VerticalTextAlignment::Top});
    // Normal, pressed and a third look that this popup never shows.
    page_->buttonSet().add("Airships/airships_upgrade_button.png", {.at = {400, 305}, .tag = kUpgradeTag, .looks = 3},
                           [this](int tag) { buttonTouched(tag); });
    openWindow(page_, {.kind = 2, .title = text("effectiveexplorepopup_000"), .shadow = false});
    if (window() != nullptr) {
        window()->setLabelButton1(text("common_055"));
    }
    page_->attachTouch();
}

void EffectiveExplorePopup::buttonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    if (owner() != nullptr && window() != nullptr) {
        owner()->popupButton1Touched(window(), {.code = kUpgrade});
    }
}

void EffectiveExplorePopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    // The page leaves page_ before the teardown, so a second close call skips the cleanup. The
    // local reference keeps the page alive until the base class has finished closing the window.
    const eng::RefPtr<PopupButtonPage> page = std::move(page_);
    if (page) {
        page->buttonSet().clear();
        page->detachTouch();
    }
    PopupWindowPage::popupClosePop(window, result);
}

void EffectiveExplorePopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    popupCloseButtonTouched(window, result);
}
