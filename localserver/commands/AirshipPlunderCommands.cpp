// The plunder of other captains and the convoy: the six targets (2006, drawn from the fixtures, refreshed for
// free once their time has come or all are plundered, else for ruby), the plunder and revenge battles (2007,
// 2008) against the fixture's formation, the deletion of a defence record (2011), and the convoy's start and
// finish (6008, 6009). Each checks what a client cannot be trusted with, then applies the plunder scene's own
// rule to the saved player. While a convoy is under way, fixtures raid it by acts: the first raider takes a tenth
// of its pay, the second meets the convoy's guards.
#include <algorithm>
#include <numeric>
#include <vector>

#include "data/protocol/AirshipCommands.h"
#include "data/rules/Inventory.h"
#include "data/rules/Plunder.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/commands/AchievementCommands.h"
#include "localserver/commands/RuinVisits.h"
#include "localserver/others/FixtureActs.h"
#include "localserver/others/Fixtures.h"
#include "localserver/others/OtherPlayers.h"

namespace server {
namespace {

// A raid on the convoy under way: its order among the convoy's raids is the act's value.
constexpr std::int32_t kRaidConvoyAct = protocol::kConvoyStart;
// The drawing of raiders in convoyStart keeps them distinct for exactly two: the second is
// measured from the first alone. A third raid would need its own check against both, and
// raidConvoy lets only the raid of order 0 win.
constexpr std::int32_t kRaidsPerConvoy = 2;
// What a raider who beat the convoy carries off, in percent of its pay.
constexpr std::int32_t kRaidTakesPercent = 10;
// A plunder that wins takes a few spirit stones too.
constexpr std::int32_t kPlunderSpiritStones = 1;

// A missing key reads as -1, so it can't be mistaken for index 0. The clamp comes before the cast
// because a bare cast would wrap: 4294967297 would turn into 1 and pass for a real value, while
// here it becomes INT32_MAX.
std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, key, -1), INT32_MIN, INT32_MAX));
}

const SettingTemplate& setting(const CommandContext& context) {
    return context.server.templates().setting();
}

// Six fixtures in a drawn order, each as a target that no one has plundered.
std::vector<xPlunderTargetList> drawTargets(CommandContext& context) {
    // This is a shuffle stopped early. Place k is swapped with a pick from k onwards, so no
    // fixture appears twice, and the bound order.size() - k stays at least 1. With fewer fixtures
    // than slots the list is just shorter.
    const std::vector<others::FixturePlayer>& fixtures = context.server.fixtures().players();
    std::vector<size_t> order(fixtures.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<xPlunderTargetList> targets;
    for (size_t k = 0; k < order.size() && targets.size() < rules::kPlunderTargetSlots; ++k) {
        const size_t pick = k + static_cast<size_t>(context.draws.below(order.size() - k));
        std::swap(order[k], order[pick]);
        const xUserGameInfo& records = fixtures[order[k]].records;
        // The index is the list's size before the push, so it equals the target's place; plunder
        // looks the target up again by this number and compares its uno.
        targets.push_back({.index = static_cast<std::int32_t>(targets.size()),
                           .uno = records.uno,
                           .nick = records.ui.um,
                           .mhn = records.ui.mhn,
                           .mhlv = records.ui.mhlv,
                           .asrlv = records.ui.asrlv,
                           .pr = 0});
    }
    return targets;
}

// Both the list and its time are read from the saved player, so this must run after a new draw has
// been stored.
JsonPtr targetsAnswer(const PlayerRecord& player) {
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "lrt", player.serverOnly.plunderRefreshTime);
    cJSON* list = cJSON_AddArrayToObject(rd.get(), "ptl");
    for (const xPlunderTargetList& target : player.game.plunderTargets) {
        cJSON_AddItemToArray(list, toJson(target));
    }
    return rd;
}

CommandOutcome targetList(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::int32_t refresh = param(context, "refresh");
    std::vector<xPlunderTargetList>& targets = player.game.plunderTargets;
    std::int32_t& refreshTime = player.serverOnly.plunderRefreshTime;
    // An empty list is drawn whatever the request, so a player's first look gets targets without
    // paying, even when asking for them as they stand.
    const bool draw = refresh == rules::kTargetsFree || refresh == rules::kTargetsPaid || targets.empty();
    if (refresh == rules::kTargetsFree && !rules::targetRefreshIsFree(targets, refreshTime, context.now)) {
        return {protocol::kRcPlunderRefreshRefused, nullptr};
    }
    if (refresh == rules::kTargetsPaid && !rules::payTargetRefresh(player.game.ui, setting(context))) {
        return {protocol::kRcPlunderRefreshRefused, nullptr};
    }
    // Neither refusal above applies to an unknown value, so nothing has been paid or changed yet.
    // The check must stay ahead of the draw, because an empty list sets draw even for an unknown
    // value.
    if (refresh != rules::kTargetsAsTheyStand && refresh != rules::kTargetsFree && refresh != rules::kTargetsPaid) {
        return {kRcBadParams, nullptr};
    }
    // Each draw, whether free, paid or the first, restarts the wait for the next free one. The sum
    // is made in 64 bits and capped, since the saved time is a 32-bit number.
    if (draw) {
        targets = drawTargets(context);
        refreshTime = static_cast<std::int32_t>(
            std::min<std::int64_t>(context.now + setting(context).plundertargetsperiodsecs, INT32_MAX));
    }
    return {kRcSuccess, targetsAnswer(player)};
}

// The fight against the other player's formation, its outcome paid and applied by the kind's rule.
CommandOutcome fightOther(CommandContext& context, std::int32_t userNo, rules::OutcomeKind kind,
                          const rules::BattleTarget& target, std::int32_t level) {
    // The player's saved record is passed along with the number, and a number that finds nobody is
    // refused before any fight is computed.
    const std::optional<others::OtherPlayer> other = others::findOtherPlayer(context.server, userNo, context.player);
    if (!other) {
        return {protocol::kRcPlunderRefused, nullptr};
    }
    fight::Fight fought = battle::fightFormation(context, ruinDefenders(other->records, false));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    setInt(fought.script.get(), "ct", 1);
    // The outcome starts from won or lost alone; the rewards are filled in below only for a win,
    // so a lost fight sets none here.
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    battle::setSkip(outcome, true, context.draws);
    if (fought.won) {
        // The pay follows the level handed in by the caller, not the defender's current records.
        // When the tables have no pay for that level, gold and honour stay unset but the spirit
        // stones are still granted.
        if (const std::optional<rules::PlunderPay> pay =
                rules::plunderRewardEstimate(context.server.templates(), level)) {
            outcome.m_nRewardGold = pay->gold;
            outcome.m_nRewardHonor = pay->honour;
        }
        outcome.m_nRewardSps = kPlunderSpiritStones;
    }
    // The script is lent as a raw pointer while fought still owns it, so the outcome has to be
    // applied before the script is moved into the answer.
    battle::applyOutcome(context, kind, target, outcome, fought.script.get());
    return {kRcSuccess, std::move(fought.script)};
}

CommandOutcome plunder(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::int32_t index = param(context, "idx");
    const std::int32_t userNo = param(context, "uno");
    // The index alone isn't enough: the list may have been redrawn since the client saw it, so the
    // uno must match as well. A target already plundered, no plunders left or a full bag also
    // refuse, all before anything is changed.
    const xPlunderTargetList* target = player.game.getPlunderTargetListAtIndex(index);
    if (target == nullptr || target->uno != userNo || target->pr == rules::kTargetPlundered ||
        rules::plundersLeft(player.game.ui, setting(context)) < 1 || rules::freeBagSlots(player.game) <= 0) {
        return {protocol::kRcPlunderRefused, nullptr};
    }
    // The level is copied out because target points into the player's own list, which the fight's
    // outcome is free to change.
    const std::int32_t level = target->mhlv;
    player.game.ui.dpc += 1;
    return fightOther(context, userNo, rules::OutcomeKind::Plunder, {.targetIndex = index, .targetUserNo = userNo},
                      level);
}

CommandOutcome revenge(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::int32_t defenseNo = param(context, "pdn");
    const auto& defenses = player.game.plunderDefenses;
    const auto found = std::find_if(defenses.begin(), defenses.end(),
                                    [&](const xPlunderDefenseData& d) { return d.pdn == defenseNo; });
    // Only a raid the player lost can be avenged. One that was held, or a number that is no longer
    // in the list, is refused.
    if (found == defenses.end() || found->vs != rules::kDefenseLost) {
        return {protocol::kRcPlunderRefused, nullptr};
    }
    // A copy, not a reference: the outcome is applied to the same player, and a change to the list
    // of defences would leave a reference dangling. For a revenge, targetIndex carries the
    // record's pdn rather than a place in a list.
    const xPlunderDefenseData raid = *found;
    return fightOther(context, raid.pun, rules::OutcomeKind::PlunderRevenge,
                      {.targetIndex = raid.pdn, .targetUserNo = raid.pun}, raid.pmhlv);
}

CommandOutcome deleteDefense(CommandContext& context) {
    // The rule both searches and removes, and its result tells whether the deletion is answered as
    // done or refused.
    if (!rules::deleteDefense(context.player->game.plunderDefenses, param(context, "pdn"))) {
        return {protocol::kRcPlunderRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome convoyStart(CommandContext& context) {
    PlayerRecord& player = *context.player;
    // This must come first: the trip's length below is taken from the cft that a successful start
    // leaves in the player.
    if (!rules::startConvoy(player.game.ui, setting(context), context.now)) {
        return {protocol::kRcConvoyRefused, nullptr};
    }
    // Raids are gathered per convoy, so leftovers must go or they would be deducted from this
    // convoy's pay.
    player.serverOnly.convoyRaids.clear();
    // Two fixtures lie in wait along the way, each at a drawn moment of its own third of the trip.
    const std::vector<others::FixturePlayer>& fixtures = context.server.fixtures().players();
    // For a trip of 3600 seconds a third is 1200: the first raid falls in the first 1200 seconds,
    // the second in the next 1200, and the last third stays free, so both come before arrival.
    // Trips under 3 seconds give a third of 0, and both raids are then due at once.
    const std::int64_t trip = std::max<std::int64_t>(player.game.ui.cft - context.now, 1);
    const std::int64_t third = trip / 3;
    std::uint64_t pick = 0;
    // With fewer than two fixtures no raid is planned at all, which also keeps the draw's bound
    // and the modulo below from being 0.
    for (std::int32_t order = 0; order < kRaidsPerConvoy && fixtures.size() >= kRaidsPerConvoy; ++order) {
        const FixtureAct sketch{.kind = kRaidConvoyAct, .fixture = 0, .due = context.now, .value = order};
        // Two raiders of one convoy are two fixtures: a fixture owes a player one act of a kind at a time.
        const std::uint64_t drawn = others::fixtureDraw(context.server.seed(), sketch, player.userNo,
                                                        fixtures.size() - static_cast<size_t>(order), 0);
        // The second draw has one choice fewer and is used as a distance of 1 to size - 1 from the
        // first, so it can't land on the same fixture. With 5 fixtures, a first pick of 3 and a
        // draw of 2 give (3 + 1 + 2) % 5 = 1.
        pick = order == 0 ? drawn : (pick + 1 + drawn) % fixtures.size();
        FixtureAct act = sketch;
        act.fixture = fixtures[static_cast<size_t>(pick)].records.uno;
        const auto within = static_cast<std::uint64_t>(std::max<std::int64_t>(third, 1));
        // The act is drawn on while its due is still the start time; its own moment is stored only
        // afterwards. The bound of at least 1 covers a third of 0.
        act.due = context.now + third * order +
                  static_cast<std::int64_t>(others::fixtureDraw(context.server.seed(), act, player.userNo, within, 1));
        others::scheduleAct(player, act);
    }
    return {kRcSuccess, nullptr};
}

void raidConvoy(FixtureActContext& act) {
    PlayerRecord& player = act.player;
    const xUserInfo& user = player.game.ui;
    // A cft of 0 means no convoy is out. The act's due time is compared, not the present, so a
    // raid that fell before the arrival counts even if it is handled later.
    if (user.cft == 0 || act.act.due >= user.cft) {
        return;
    }
    const std::optional<rules::PlunderPay> pay = rules::convoyReward(act.server.templates(), user.aslv, user.asrlv);
    // No battle is fought here: the order stored by convoyStart decides, so raid 0 takes its share
    // and raid 1 is beaten off.
    const bool raiderWon = act.act.value == 0;
    std::int32_t& serial = player.serverOnly.defenseSerial;
    // Raised before use, and never reset here, so that raids of different convoys get different
    // pdn values.
    serial += 1;
    const xUserGameInfo& raider = act.fixture.records;
    // The raid waits in the server's own list until convoyFinish hands it over. The share is
    // rounded down: of 1234 gold the raider takes 1234 * 10 / 100 = 123. A beaten raider, or
    // levels without a reward, give a loss of 0.
    player.serverOnly.convoyRaids.push_back({.pdn = serial,
                                             .pun = raider.uno,
                                             .pnick = raider.ui.um,
                                             .pmhn = raider.ui.mhn,
                                             .pmhlv = raider.ui.mhlv,
                                             .lgd = raiderWon && pay ? pay->gold * kRaidTakesPercent / 100 : 0,
                                             .lhr = raiderWon && pay ? pay->honour * kRaidTakesPercent / 100 : 0,
                                             .vs = raiderWon ? rules::kDefenseLost : rules::kDefenseHeld});
}

CommandOutcome convoyFinish(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    if (rules::convoyState(player.game.ui, context.now) != rules::ConvoyState::Arrived) {
        return {protocol::kRcConvoyRefused, nullptr};
    }
    xConvoyResultData result;
    // The raids move into the result first because the losses are summed from it. The explicit
    // clear matters, as a moved-from vector isn't guaranteed to be empty.
    result.m_arrPlunderDefense = std::move(player.serverOnly.convoyRaids);
    player.serverOnly.convoyRaids.clear();
    const rules::ConvoyLosses losses = rules::convoyLosses(result);
    if (const std::optional<rules::PlunderPay> pay =
            rules::convoyReward(store, player.game.ui.aslv, player.game.ui.asrlv)) {
        // With a pay of 1000 gold and 100 lost to the first raider, 900 is paid. The pay is worked
        // out anew from the present levels, while each loss was fixed at its raid, so the floor of
        // 0 keeps the reward from going negative.
        result.m_nRewardGold = static_cast<std::int32_t>(std::max<std::int64_t>(pay->gold - losses.gold, 0));
        result.m_nRewardHonor = static_cast<std::int32_t>(std::max<std::int64_t>(pay->honour - losses.honour, 0));
    }
    // The reward must be complete by now, since this is where it reaches the player; the answer
    // below reports the same figures.
    rules::applyConvoyResult(player.game, store.setting(), result);
    advanceAchievement(player, kAchievementConvoys, 1);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "rhr", result.m_nRewardHonor);
    setInt(rd.get(), "rgd", result.m_nRewardGold);
    cJSON* raids = cJSON_AddArrayToObject(rd.get(), "pdl");
    for (const xPlunderDefenseData& raid : result.m_arrPlunderDefense) {
        cJSON_AddItemToArray(raids, toJson(raid));
    }
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

const CommandRegistration airshipPlunderCommands([](CommandRegistry& registry) {
    registry.add(protocol::kPlunderTargetList, targetList);
    registry.add(protocol::kPlunder, plunder);
    registry.add(protocol::kPlunderRevenge, revenge);
    registry.add(protocol::kDeletePlunderDefense, deleteDefense);
    registry.add(protocol::kConvoyStart, convoyStart);
    registry.add(protocol::kConvoyFinish, convoyFinish);
    // The act shares its number with the convoy's start command but is registered separately as a
    // fixture act. It must be the kind convoyStart schedules, or the planned raids would not reach
    // raidConvoy.
    registry.addFixtureAct(kRaidConvoyAct, raidConvoy);
});

}  // namespace server
