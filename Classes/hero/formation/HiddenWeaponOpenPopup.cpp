/*
 * Builds the purchase window page by page part and turns the way it was closed into one yes or no.
 * createPopHiddenWeapon opens it, the two button handlers store the answer in confirmed_ and call
 * close(), and popupClosePop passes that answer to closed_. The answer must therefore be stored
 * before close() is called.
 */
#include "hero/formation/HiddenWeaponOpenPopup.h"

#include "Common/TextUtil.h"
#include "data/rules/Formation.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

constexpr eng::Color3B kHeadingColour{240, 200, 0};

}  // namespace

HiddenWeaponOpenPopup::HiddenWeaponOpenPopup(eng::Node& owner, Closed closed)
    : PopupWindowPage(owner, nullptr), closed_(std::move(closed)) {}

void HiddenWeaponOpenPopup::createPopHiddenWeapon() {
    // Clears the answer of an earlier opening; a close that passes through neither button handler
    // would otherwise report it again.
    confirmed_ = false;
    XBasePopupWindow* window =
        openWindow(createPopHiddenWeaponLayer(),
                   {.buttonMode = 2, .z = 100, .title = text("formationscene_010"), .shadow = false});
    window->setLabelButton1(text("formationscene_011"));
}

eng::RefPtr<eng::Node> HiddenWeaponOpenPopup::createPopHiddenWeaponLayer() {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Game/option_shadow.png", {.at = {400, 290}});
    ui::addLabel(*page, text("formationscene_012"), {.at = {400, 155}, .size = 17, .color = kHeadingColour});
    ui::addLabel(*page, text("formationscene_013"),
                 {.at = {210, 220},
                  .size = 17,
                  .anchor = ui::kTopLeft,
                  .box = {400, 240},
                  .align = eng::TextAlignment::Left,
                  .valign = eng::VerticalTextAlignment::Top});
    ui::addSprite(*page, "Common/popup_input_window.png", {.at = {280, 403}});
    ui::addSprite(*page, "Common/common_gold_icon.png", {.at = {252, 403}});
    // The price is read from the tables whenever the page is built, and cast to int to match the
    // "%d" format.
    const int price = static_cast<int>(rules::hiddenSlotPrice(*ex_pTemplateData));
    ui::addLabel(*page, getStr10thousandLabel(price, text("common_008"), "%d"), {.at = {295, 403}, .size = 14});
    return page;
}

void HiddenWeaponOpenPopup::popupButton1Touched(XBasePopupWindow*, const PopupResult&) {
    confirmed_ = true;
    close();
}

void HiddenWeaponOpenPopup::popupCloseButtonTouched(XBasePopupWindow*, const PopupResult&) {
    confirmed_ = false;
    close();
}

void HiddenWeaponOpenPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    const bool wasOpen = isOpen();
    PopupWindowPage::popupClosePop(window, result);
    // Only the call that takes the window from open to closed reports, so a repeated call stays
    // silent. An empty closed_ is skipped, since calling it would throw.
    if (wasOpen && !isOpen() && closed_) {
        closed_(confirmed_);
    }
}
