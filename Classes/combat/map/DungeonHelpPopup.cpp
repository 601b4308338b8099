/*
 * Opens one explanatory page in a popup window with a single labelled button. createPopDungeonHelp
 * has the page built first, then hands it to openWindow and labels the button on the window it
 * gets back.
 */
#include "combat/map/DungeonHelpPopup.h"

#include "Common/Builders.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// Uses no member of the popup, so the page can be built without an open window.
eng::RefPtr<eng::Node> DungeonHelpPopup::createPopDungeonHelpLayer() {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Common/common_popup_shadow_big.png", {.at = {400, 240}});
    ui::addLabel(*page, text("dungeonhelppopup_001"), {.at = {215, 155}, .size = 17, .anchor = ui::kLeft});
    ui::addLabel(*page, text("dungeonhelppopup_002"),
                 {.at = {215, 205},
                  .size = 17,
                  .anchor = ui::kTopLeft,
                  .box = {380, 0},
                  .align = eng::TextAlignment::Left,
                  .valign = eng::VerticalTextAlignment::Top,
                  .color = {240, 200, 0}});
    return page;
}

void DungeonHelpPopup::createPopDungeonHelp() {
    XBasePopupWindow* window =
        openWindow(createPopDungeonHelpLayer(), {.kind = 2, .title = text("dungeonhelppopup_000"), .shadow = false});
    window->setLabelButton1(text("common_055"));
}

// Passing the window and result on unchanged makes the button leave by the same path as the close
// button.
void DungeonHelpPopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    popupCloseButtonTouched(window, result);
}
