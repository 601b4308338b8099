/*
 * Draws a titled popup frame on a given screen, and checks a guild name, returning the text key of
 * the first rule it breaks or an empty view if it passes.
 */
#include "guild/GuildNoticeFrame.h"

#include "Common/Builders.h"
#include "Common/TextUtil.h"
#include "engine/Node.h"
#include "support/Utf8.h"

namespace guild {

void addNoticeFrame(eng::Node& screen, eng::Vec2 shadowAt, std::string_view title) {
    ui::addSprite(screen, "Guild/guild_bg.png", {.at = {400, 240}});
    if (eng::Sprite* dimmer = ui::addSprite(screen, "Common/common_chat_window_back.png", {.at = {400, 240}, .z = 1})) {
        ui::stretchOver(*dimmer, {800, 480});
    }
    ui::addSprite(screen, "Common/common_popup_back2.png", {.at = {400, 230}, .z = 2});
    ui::addSprite(screen, "Game/option_shadow.png", {.at = shadowAt, .z = 3});
    ui::addLabel(screen, title, {.at = {400, 80}, .size = 20, .z = 4});
}

std::string_view guildNameRefusal(std::string_view name) {
    if (name.empty()) {
        return "common_047";
    }
    const size_t length = support::utf8Length(name);
    // The length counts characters, not bytes: three Hangul syllables take 9 bytes in UTF-8 but
    // count as 3 and fit.
    if (length < 2 || length > 6) {
        return "common_046";
    }
    if (!isKoreaChinaJapanEnglishNumber(name)) {
        return "common_041";
    }
    return {};
}

}  // namespace guild
