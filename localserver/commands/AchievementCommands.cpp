// The achievements on the saved player: the progress list (8011), one record a kind in ascending kind, and
// the claim of a level's reward (8012), which the server checks against its own progress and table and
// applies with the client's rule.
#include "localserver/commands/AchievementCommands.h"

#include <algorithm>

#include "data/protocol/AchievementCommands.h"
#include "data/rules/Achievements.h"
#include "data/state/ResultRecords.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

// Finds a kind's record or inserts an empty one in its sorted place: with kinds 1 and 4 present,
// asking for 3 puts it between them. The binary search needs this order. An insertion can move the
// records, so a reference from an earlier call must not be used after a call for a new kind.
xAchievement& progressOf(xAchievementList& progress, int kind) {
    std::vector<xAchievement>& list = progress.achievements;
    const auto at = std::lower_bound(list.begin(), list.end(), kind,
                                     [](const xAchievement& record, int k) { return record.at < k; });
    if (at != list.end() && at->at == kind) {
        return *at;
    }
    return *list.insert(at, xAchievement{.at = kind});
}

// The kinds the server can read off the player's records follow them.
void catchUp(xAchievementList& progress, std::int32_t userLevel) {
    xAchievement& level = progressOf(progress, kAchievementLevel);
    // The larger value stays, so progress never falls.
    level.pn = std::max(level.pn, userLevel);
}

void catchUp(PlayerRecord& player) {
    catchUp(player.serverOnly.achievements, player.game.ui.mhlv);
}

CommandOutcome achievementList(CommandContext& context) {
    PlayerRecord& player = *context.player;
    // Runs before the list is read, so the level's record is present and up to date even for a
    // player without any progress.
    catchUp(player);
    JsonPtr rd(cJSON_CreateArray());
    for (const xAchievement& record : player.serverOnly.achievements.achievements) {
        cJSON_AddItemToArray(rd.get(), toJson(record));
    }
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome achievementReward(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& tables = context.server.templates();
    const auto kind = static_cast<int>(intAt(context.params, "at", -1));
    if (kind < 0 || kind >= rules::kAchievementKinds) {
        return {kRcBadParams, nullptr};
    }
    // Comes before record is fetched: it may insert the level's record, which would leave the
    // reference dangling.
    catchUp(player);
    xAchievement& record = progressOf(player.serverOnly.achievements, kind);
    const AchievementTemplate* row = rules::nextAchievementLevel(tables, kind, record.tgll);
    // The client must name exactly the level that follows the last one claimed, so a repeated
    // request for the same level is refused.
    if (row == nullptr || intAt(context.params, "lv", -1) != row->achievementlv ||
        player.game.ui.mhlv < row->mainherolv) {
        return {protocol::kRcAchievementLevel, nullptr};
    }
    if (record.pn < row->target) {
        return {protocol::kRcAchievementNotReached, nullptr};
    }
    // Both gifts must match the table row. Nothing has been claimed yet, so a refusal here costs
    // the player nothing.
    if (intAt(context.params, "gt1", -1) != row->gifttype1 || intAt(context.params, "cnt1", -1) != row->giftcnt1 ||
        intAt(context.params, "gt2", -1) != row->gifttype2 || intAt(context.params, "cnt2", -1) != row->giftcnt2) {
        return {protocol::kRcAchievementRewards, nullptr};
    }
    rules::claimAchievement(player.game, player.serverOnly.achievements, *row);
    rules::applyServerAchievementRewards(player.game, *row);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "at", kind);
    // record refers to the entry in the player's list, so this is read after the claim and not
    // from a copy made before it.
    setInt(rd.get(), "tgll", record.tgll);
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

void advanceAchievement(PlayerRecord& player, int kind, std::int32_t by) {
    xAchievement& record = progressOf(player.serverOnly.achievements, kind);
    // Added in 64 bits and capped, so progress stops at the greatest 32-bit value instead of
    // wrapping to a negative one.
    record.pn = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{record.pn} + by, INT32_MAX));
}

bool achievementRewardReady(const PlayerRecord& player, const xTemplateData& store) {
    // Works on a copy: catching up may insert or raise a record, and the player is only read here.
    xAchievementList progress = player.serverOnly.achievements;
    catchUp(progress, player.game.ui.mhlv);
    return rules::achievementRows(progress, store, player.game.ui.mhlv).readyCount > 0;
}

const CommandRegistration achievementCommands([](CommandRegistry& registry) {
    registry.add(protocol::kAchievementList, achievementList);
    registry.add(protocol::kAchievementReward, achievementReward);
});

}  // namespace server
