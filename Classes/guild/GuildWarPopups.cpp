/*
 * Draws the guild war's three popups from records that are already loaded. The log popup is a
 * button layer of its own: create() builds it whole, and its close button reports to the delegate.
 * The keeper and war-time popups instead fill a page, hand it to openWindow() and then name the
 * window's one labelled button. Texts come from the language table by key, and the war's times
 * from the setting row. The records are only read, and a popup shows them as they stood when it
 * was built.
 */
#include "guild/GuildWarPopups.h"

#include "Common/Builders.h"
#include "Common/Sound.h"
#include "data/rules/Arena.h"
#include "data/state/ResultRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/GuildBattleRecords.h"
#include "support/TextFormat.h"

namespace {

// Also marks the three opponent lines of the war-time popup; the two colours below it belong to
// the log's rows.
constexpr eng::Color3B kGold{240, 200, 0};
constexpr eng::Color3B kWonColour{0, 170, 250};
constexpr eng::Color3B kLostColour{190, 10, 10};
// The centres of the three keeper places, 132 apart around the screen's middle at 400. The keeper
// loop indexes this by slot, so it needs at least kKeepersPerGate entries.
constexpr float kPlaceX[3] = {268, 400, 532};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}

}  // namespace

// Divides in whole steps, so the figure is rounded down. 3599 seconds give 59 minutes and 3600
// give 1 hour; 90000 seconds are 1500 minutes, then 25 hours, and so come out as 1 day. Both times
// are in seconds and must come from the same clock.
GuildLogAge guildCombatLogAge(int64_t now, int64_t time) {
    const int64_t minutes = (now - time) / 60;
    if (minutes < 60) {
        return {"common_010", static_cast<int32_t>(minutes)};
    }
    const int64_t hours = minutes / 60;
    if (hours < 24) {
        return {"common_012", static_cast<int32_t>(hours)};
    }
    return {"common_014", static_cast<int32_t>(hours / 24)};
}

// The log array has to be filled before this call, because initLog() reads it once and does not
// follow later changes. Touch is switched on last, when the popup is complete.
eng::RefPtr<GuildCombatLogPopup> GuildCombatLogPopup::create(GuildCombatLogPopupDelegate* delegate) {
    eng::RefPtr<GuildCombatLogPopup> popup = eng::makeRef<GuildCombatLogPopup>(delegate);
    popup->initBg();
    popup->initLog();
    popup->setTouchEnabled(true, 0, true);
    return popup;
}

// The delegate is kept as a bare pointer and not owned, so it has to live as long as the close
// button can be touched. Null is allowed and means that nobody is told.
GuildCombatLogPopup::GuildCombatLogPopup(GuildCombatLogPopupDelegate* delegate)
    : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}), delegate_(delegate) {}

void GuildCombatLogPopup::initBg() {
    if (eng::Sprite* back = ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {400, 240}})) {
        ui::stretchOver(*back, {800, 480});
    }
    ui::addSprite(*this, "Etc/event_background.png", {.at = {400, 240}});
    ui::addLabel(*this, text("guildcombatlogpopup_000"), {.at = {400, 422}, .size = 17});
    buttons_.add("Common/common_close_button.png", {.at = {736, 4}, .anchor = ui::kTopLeft, .z = 3, .tag = kCloseTag},
                 [this](int tag) { closeButtonTouched(tag); });
}

void GuildCombatLogPopup::initLog() {
    const std::vector<GuildWarLogData>& logs = ex_pGuildWarLogDataArray->logs;
    // An empty log gets one line of text in place of the rows.
    if (logs.empty()) {
        ui::addLabel(*this, text("guildcombatlogpopup_001"), {.at = {400, 200}, .size = 17});
        return;
    }
    // Read once before the loop, so that the rows measure their age from the same moment.
    const int64_t now = time_error_adjustment();
    // Takes entries from the front of the array and drops those past kRows. The rows lie 84 apart,
    // at y 84, 168, 252 and 336.
    for (size_t i = 0; i < logs.size() && i < kRows; ++i) {
        const GuildWarLogData& log = logs[i];
        const float y = 84.0f * static_cast<float>(i + 1);
        ui::addSprite(*this, "Airships/plunder_revenge_bar.png", {.at = {399, y}});
        ui::addSprite(*this, support::formatText("Guild/guild_mark_%d.png", log.tgicon),
                      {.at = {116, y}, .z = 1, .scale = 0.55f});
        // wt and vs together choose one of four sentences. The medal figure is passed only where
        // wt is 0 and vs is not 1, or wt is not 0 and vs is 1, so the texts 003 and 004 take a
        // name and a number while 002 and 005 take a name alone. The row's colour follows vs
        // whatever wt is.
        std::string line;
        if (log.wt == 0) {
            line = log.vs == 1 ? support::formatText(text("guildcombatlogpopup_002"), log.tgnm)
                               : support::formatText(text("guildcombatlogpopup_003"), log.tgnm, log.medal);
        } else {
            line = log.vs == 1 ? support::formatText(text("guildcombatlogpopup_004"), log.tgnm, log.medal)
                               : support::formatText(text("guildcombatlogpopup_005"), log.tgnm);
        }
        ui::addLabel(*this, line,
                     {.at = {172, y},
                      .size = 17,
                      .anchor = ui::kLeft,
                      .box = {440, 40},
                      .align = eng::TextAlignment::Left,
                      .color = log.vs == 1 ? kWonColour : kLostColour,
                      .z = 1});
        const GuildLogAge age = guildCombatLogAge(now, log.rtime);
        ui::addLabel(*this, support::formatText(text(age.key), age.value), {.at = {658, y}, .size = 17, .z = 1});
    }
}

// Touch is detached before the delegate hears of it. The report comes last, so that no member is
// used after a delegate that lets go of the popup in its handler.
void GuildCombatLogPopup::closeButtonTouched(int tag) {
    setPlayEffect("basic_button");
    detachTouch();
    if (delegate_ != nullptr) {
        delegate_->guildCombatLogPopupTouched(this, tag);
    }
}

// gate counts from 0, while the title shows gate + 1. The page is filled completely before
// openWindow() takes it.
void GuildKeeperInfoPopup::createPopGuildKeeperInfo(int gate, const GuildKeeperData& keepers) {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Game/option_shadow.png", {.at = {400, 290}});
    ui::addLabel(*page, support::formatText(text("guildkeeperinfopopup_000"), setting().guildperiodsecs / 60),
                 {.at = {400, 155}, .size = 17, .box = {420, 0}});
    constexpr float y = 267;
    for (size_t i = 0; i < kKeepersPerGate; ++i) {
        const float x = kPlaceX[i];
        // The remainder keeps a gate number past the last one inside the keeper array.
        const std::optional<GuildKeeper>& slot = keepers.m_pKeeper[static_cast<size_t>(gate) % kGuildGates][i];
        // A place is empty in two ways: the slot holds no record, or its record has user number 0.
        // The order of the test matters, since the slot may be read only once it is known to hold
        // a record.
        const bool present = slot && slot->m_nUserNo != 0;
        ui::addSprite(*page, "Common/item_bg.png", {.at = {x, y}});
        ui::addSprite(*page, "Common/popup_input_window.png", {.at = {x + 5, y + 72}});
        ui::addSprite(*page, "Building/stadium_group_back.png", {.at = {x - 30, y + 72}, .z = 1});
        ui::addLabel(*page, present ? slot->m_strNick : text("guildkeeperinfopopup_001"),
                     {.at = {x, y + 52}, .size = 15, .box = {128, 20}, .z = 1});
        // An empty place keeps its frames and the substitute text drawn above; level, rank and
        // portrait would need the record.
        if (!present) {
            continue;
        }
        // A hero number without a row in the table costs only the portrait; the level and rank
        // below are still drawn.
        if (const HeroTemplate* hero = ex_pTemplateData->find<HeroTemplate>(slot->m_nMainHeroNo)) {
            ui::addSprite(*page, hero->imgpath2, {.at = {x, y}, .z = 1});
        }
        ui::addSprite(*page, "Hero/inventory_hero_dipose.png", {.at = {x - 34, y - 36}, .z = 2});
        ui::addLabel(*page, support::formatText("%d", slot->m_nMainHeroLv),
                     {.at = {x - 34, y - 36}, .size = 13, .z = 3});
        // The single rank number is split by the arena rules into a group, drawn on the badge at
        // the left, and a place within it, drawn beside the badge.
        ui::addLabel(*page, support::formatText("%d", rules::arenaGroup(slot->m_nRank)),
                     {.at = {x - 30, y + 72}, .size = 14, .z = 2});
        ui::addLabel(*page, support::formatText("%d", rules::arenaPlace(slot->m_nRank)),
                     {.at = {x + 15, y + 72}, .size = 15, .z = 2});
    }
    XBasePopupWindow* window = openWindow(
        page, {.buttonMode = 2, .z = 100, .title = support::formatText(text("common_005"), gate + 1), .shadow = false});
    window->setLabelButton1(text("common_000"));
}

// A null status is valid and leaves the general texts in place. The status is read only during
// this call and not kept.
void GuildCombatInfoPopup::createPopGuildCombatInfo(const GuildWarStatusData* status) {
    const SettingTemplate& s = setting();
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Game/option_shadow.png", {.at = {400, 270}});
    // The settings hold seconds, shown as whole hours and minutes: a start time of 43200 reads 12,
    // and a period of 5400 reads 90.
    ui::addLabel(*page,
                 support::formatText(text("guildcombatinfopopup_001"), s.guildwar1starttime / 3600,
                                     s.guildwar2starttime / 3600, s.guildperiodsecs / 60),
                 {.at = {400, 150}, .size = 17, .box = {420, 0}});
    std::string lines[3] = {text("guildcombatinfopopup_002"), text("guildcombatinfopopup_003"),
                            text("guildcombatinfopopup_004")};
    if (status != nullptr) {
        // Only m_nVersus 1 brings the first line's other text and the medal reward. For another
        // value the opponent's name is still shown, but the third line stays at its general text.
        const bool on = status->m_nVersus == 1;
        lines[0] = text(on ? "guildcombatinfopopup_005" : "guildcombatinfopopup_007");
        lines[1] = support::formatText(text("guildcombatinfopopup_008"), status->m_strTargetGuildName);
        lines[2] = on ? support::formatText(text("guildcombatinfopopup_006"), status->m_nRewardMedal)
                      : text("guildcombatinfopopup_004");
    }
    // The lines stand at y 200, 220 and 240, a step equal to the box height, so a text that needs
    // a second line would run into the next.
    for (int i = 0; i < 3; ++i) {
        ui::addLabel(*page, lines[i],
                     {.at = {220, 200 + 20.0f * static_cast<float>(i)},
                      .size = 16,
                      .anchor = ui::kTopLeft,
                      .box = {380, 20},
                      .align = eng::TextAlignment::Left,
                      .color = kGold});
    }
    XBasePopupWindow* window =
        openWindow(page, {.buttonMode = 2, .z = 100, .title = text("guildcombatinfopopup_000"), .shadow = false});
    window->setLabelButton1(text("common_000"));
}
