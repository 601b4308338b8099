/*
 * Builds the honour window's page, decides which of its picture buttons are open and passes a
 * touch on to the owner. createPopPubHonorHelpPopup() fills the page and hands it to the window,
 * buttonTouched() reports a place, and popupClosePop() takes the page down before the base class
 * finishes the closing.
 */
#include "building/pub/PubHonorHelpPopup.h"

#include "Common/Builders.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

std::vector<PubHonorHelpPopup::PlaceButton> PubHonorHelpPopup::places(const xTemplateData& store,
                                                                      const xUserGameInfo& player) {
    const FunctionTemplate& open = store.functionOpen();
    const int ofn = player.ui.ofn;
    // Convoys and plunder open together: both follow the convoys' function.
    return {{kArena, "Etc/building_stadium_button.png", {295, 220}, ofn >= open.stadium},
            {kBlessing, "Etc/event_bless_button.png", {510, 220}, ofn >= open.kingdom_bless},
            {kConvoy, "Etc/airship_convoy_button.png", {295, 278}, ofn >= open.airships_convoy},
            {kPlunder, "Etc/airship_plunder_button.png", {510, 278}, ofn >= open.airships_convoy}};
}

void PubHonorHelpPopup::createPopPubHonorHelpPopup() {
    page_ = PopupButtonPage::create();
    ui::addLabel(*page_, text("pubhonorhelppopup_001"), {.at = {400, 155}, .size = 17, .box = {420, 0}});
    for (const PlaceButton& place : places(*ex_pTemplateData, *ex_pUserGameInfo)) {
        ButtonSet::Button* button = page_->buttonSet().add(
            place.texture, {.at = place.at, .tag = place.tag, .looks = 3}, [this](int tag) { buttonTouched(tag); });
        // add() can come back empty, so the button is tested before use; a place that is not open
        // keeps its button, but disabled.
        if (button != nullptr) {
            button->setEnabled(place.open);
        }
    }
    openWindow(page_, {.kind = 2, .title = text("pubhonorhelppopup_000"), .message = "", .shadow = false});
    if (window() != nullptr) {
        window()->setLabelButton1(text("common_055"));
    }
    page_->attachTouch();
}

// Goes straight to the owner with the place's number, past this class's own popupButton1Touched(),
// which closes the window instead.
void PubHonorHelpPopup::buttonTouched(int tag) {
    if (owner() != nullptr && window() != nullptr) {
        owner()->popupButton1Touched(window(), {.code = tag});
    }
}

void PubHonorHelpPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    // Moving page_ out first makes button() answer null from here on, while the local reference
    // keeps the page alive until the base class has closed the window.
    const eng::RefPtr<PopupButtonPage> page = std::move(page_);
    if (page) {
        page->buttonSet().clear();
        page->detachTouch();
    }
    PopupWindowPage::popupClosePop(window, result);
}

void PubHonorHelpPopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    popupCloseButtonTouched(window, result);
}
