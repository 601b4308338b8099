/*
 * Opens the medal-share window and reports which of its two meanings the button has. The player's
 * right to share is asked once, on opening, and kept in closeOnly_; both the button's text and its
 * later report follow that value, so they agree even if the sharing time ends while the window is
 * open.
 */
#include "guild/MedalSharePopup.h"

#include <ctime>

#include "Common/Builders.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kGold{240, 200, 0};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// The window's times are told in the device's own zone.
std::tm deviceTime(int64_t time) {
    const auto at = static_cast<std::time_t>(time);
    std::tm local{};
    // localtime_r fills the caller's own struct, so the start and the end converted one after the
    // other do not overwrite each other.
    localtime_r(&at, &local);
    return local;
}

}  // namespace

void MedalSharePopup::createPopMedalShare() {
    // Has to be set before the button is named below.
    closeOnly_ = !ex_pUserGameInfo->ui.getIsMedalShareEnable(time_error_adjustment());
    XBasePopupWindow* window = openWindow(
        createPopMedalShareLayer(), {.buttonMode = 2, .z = 100, .title = text("medalsharepopup_000"), .shadow = false});
    window->setLabelButton1(text(closeOnly_ ? "common_000" : "common_078"));
}

eng::RefPtr<eng::Node> MedalSharePopup::createPopMedalShareLayer() {
    const xGuildInfoData& guild = *ex_pGuildInfoData;
    const std::tm start = deviceTime(guild.dst);
    const std::tm end = deviceTime(guild.det);
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Game/option_shadow.png", {.at = {400, 270}});
    // tm_mon counts from 0, so January needs the + 1. The month and day come from the start alone;
    // the end gives only its hour.
    ui::addLabel(*page,
                 support::formatText(text("medalsharepopup_001"), int32_t{start.tm_mon + 1}, int32_t{start.tm_mday},
                                     int32_t{start.tm_hour}, int32_t{end.tm_hour}),
                 {.at = {400, 150}, .size = 17, .color = kGold});
    const ui::TextStyle text2{.at = {212, 200},
                              .size = 17,
                              .anchor = ui::kTopLeft,
                              .box = {380, 50},
                              .align = eng::TextAlignment::Left,
                              .valign = eng::VerticalTextAlignment::Top};
    ui::addLabel(*page, text("medalsharepopup_002"), text2);
    // The second paragraph differs only in place and colour; at y 255 it starts 5 below the first
    // one's 50-high box.
    ui::TextStyle text3 = text2;
    text3.at = {212, 255};
    text3.color = kGold;
    ui::addLabel(*page,
                 support::formatText(text("medalsharepopup_003"), ex_pTemplateData->setting().medaldistributiontermday),
                 text3);
    return page;
}

// The window's own result is dropped and replaced by the code for what the button said; the base
// class then carries on as usual.
void MedalSharePopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult&) {
    PopupWindowPage::popupButton1Touched(window, {.code = closeOnly_ ? kCloseOnly : kShare});
}
