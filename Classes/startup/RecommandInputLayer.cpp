/*
 * Puts together the recommender page, opens it as a popup and passes the window's events on to the
 * owner. createPopRecommandInput makes the name field with this object as its delegate, so the
 * edit box callbacks can keep notEditing_ up to date. The field is held from the opening until
 * popupClosePop; outside that span nameInput_ is null.
 */
#include "startup/RecommandInputLayer.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "support/TextFormat.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

void RecommandInputLayer::createPopRecommandInput() {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Game/option_shadow.png", {.at = {400, 290}});
    nameInput_ = XBaseEditInputLayer::create(this, "Etc/friend_find_search_back.png", getWindowX(400), getWindowY(154),
                                             "", 20, kNameMaxCharacters);
    // If the field could not be made, the window still opens without it, and button 1 then reports
    // an empty name.
    if (nameInput_) {
        page->addChild(nameInput_, 1);
    }
    const int reward = ex_pTemplateData->setting().recommendrewardruby;
    const struct {
        std::string text;
        eng::Color3B color;
        float y;
    } lines[] = {
        {text("recommandinputlayer_001"), {80, 180, 50}, 235},
        {"", eng::Color3B::kWhite, 260},
        {support::formatText(text("recommandinputlayer_004"), reward), {240, 200, 0}, 285},
    };
    // The second entry has no text; it just keeps the row at 260 free between the lines at 235 and
    // 285.
    for (const auto& line : lines) {
        ui::addLabel(*page, line.text,
                     {.at = {212, line.y},
                      .size = 17,
                      .anchor = ui::kLeft,
                      .align = eng::TextAlignment::Left,
                      .color = line.color,
                      .z = 1});
    }
    notEditing_ = true;
    XBasePopupWindow* window = openWindow(page, {.buttonMode = 1,
                                                 .kind = 2,
                                                 .touchDelay = 0,
                                                 .z = 100,
                                                 .title = text("recommandinputlayer_000"),
                                                 .message = "",
                                                 .shadow = false});
    window->setLabelButton1(text("common_128"));
}

void RecommandInputLayer::popupButton1Touched(XBasePopupWindow* window, const PopupResult&) {
    if (owner()) {
        // The incoming result is dropped. The owner gets the text as it stands in the field at
        // this moment, with no check here, so an empty name is reported too.
        owner()->popupButton1Touched(window, {.text = nameInput_ ? nameInput_->getEditText() : std::string()});
    }
}

void RecommandInputLayer::popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult&) {
    if (owner()) {
        owner()->popupCloseButtonTouched(window, {});
    }
}

void RecommandInputLayer::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    // The field is released and the flag reset before the base class handles the close. Closing in
    // the middle of typing therefore cannot leave isNotEditing at false.
    nameInput_.reset();
    notEditing_ = true;
    PopupWindowPage::popupClosePop(window, result);
}

void RecommandInputLayer::XBaseEditBoxEditingDidBegin(eng::EditBox*) {
    setPlayEffect("basic_button");
    notEditing_ = false;
}

void RecommandInputLayer::XBaseEditBoxEditingDidEnd(eng::EditBox*) {
    notEditing_ = true;
}

void RecommandInputLayer::XBaseEditBoxReturn(eng::EditBox*) {
    // Return counts as the end of typing by itself, without waiting for the DidEnd event; setting
    // the flag twice does no harm.
    notEditing_ = true;
}
