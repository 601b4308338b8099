/*
 * Builds a small panel with empty labels once and fills it from a guild record each time
 * refreshGuildInfo is called. The labels are made in init(), which create() runs, so a panel has
 * to come from create() before it can be refreshed. A press on its one button goes to the delegate
 * with the button's tag.
 */
#include "guild/GuildInfoLayer.h"

#include "Common/Builders.h"
#include "Common/TextUtil.h"
#include "data/state/ResultRecords.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

eng::RefPtr<GuildInfoLayer> GuildInfoLayer::create(GuildInfoLayerTouchedDelegate* delegate) {
    eng::RefPtr<GuildInfoLayer> layer = eng::makeRef<GuildInfoLayer>(delegate);
    return layer->init() ? layer : nullptr;
}

// The delegate is held as a plain pointer and not owned, so it must stay valid while the button
// can be pressed; null is allowed and leaves the button without effect.
GuildInfoLayer::GuildInfoLayer(GuildInfoLayerTouchedDelegate* delegate)
    : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = false}), delegate_(delegate) {}

bool GuildInfoLayer::init() {
    setTouchEnabled(true, kTouchPriority, true);
    ui::addSprite(*this, "Guild/guild_info_bg.png", {.at = {158, 52}});
    mark_ = ui::addSprite(*this, "Guild/guild_mark_1.png", {.at = {56, 52}, .z = 1});
    // The plate at nine tenths of its size: centred 56 from the screen's left edge, it stays inside the screen.
    ui::addSprite(*this, "Common/popup_input_window.png", {.at = {56, 98}, .z = 1, .scale = 0.9f});
    name_ = ui::addLabel(*this, "", {.at = {56, 98}, .size = 14, .z = 2});
    war_ = ui::addLabel(*this, "", {.at = {192, 38}, .size = 15, .z = 2});
    medal_ = ui::addLabel(*this, "", {.at = {154, 68}, .size = 15, .z = 2});
    members_ = ui::addLabel(*this, "", {.at = {244, 68}, .size = 15, .z = 2});
    buttons_.add("Guild/guild_combatlog_button.png", {.at = {312, 38}, .z = 2, .tag = kWarLogTag, .sound = ""},
                 [this](int tag) {
                     if (delegate_) {
                         delegate_->guildInfoLayerTouched(this, tag);
                     }
                 });
    return true;
}

void GuildInfoLayer::refreshGuildInfo(const xGuildInfoData& guild) {
    const TextDictionary& texts = *ex_pLanguageDic;
    if (mark_) {
        // A record not read yet has no mark.
        mark_->setVisible(guild.icon >= 1);
        if (guild.icon >= 1) {
            mark_->setTexture(support::formatText("Guild/guild_mark_%d.png", guild.icon));
        }
    }
    name_->setString(guild.nm);
    // The dictionary text serves as the format, so it must have places for two numbers, gawc first
    // and gdlc second.
    war_->setString(support::formatText(texts.text("common_011"), guild.gawc, guild.gdlc));
    medal_->setString(getStr10thousandLabel(guild.medal, texts.text("common_008"), "%d"));
    // The limit comes from the setting table, not from the record: 12 members with a limit of 30
    // read "12 / 30".
    members_->setString(support::formatText("%d / %d", guild.ms, ex_pTemplateData->setting().maxguildmembers));
}
