// Other players' ruins in either realm: a guild mate's list (6031 kind 2, heaven 6035), a target searched for a
// plunder slot (6031 kind 3, heaven 6035), the help battle against the occupier of a mate's ruin (2062, 2065) and
// the plunder of a target's ruin (2063, 2066). The other players are fixtures, whose ruins others::fixtureRuins sets
// out at the server's clock. Each command checks what a client cannot be trusted with (the mate is of the player's
// guild, the slot is free, the target is the slot's last search, the ruin is held or unshielded as the battle needs,
// the bonus is paid for), then fights the ruin's defenders and applies the outcome by the ruin battle's shared rule.
#include "localserver/commands/RuinVisits.h"

#include <algorithm>
#include <optional>

#include "data/protocol/AirshipCommands.h"
#include "data/rules/Plunder.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/others/FixtureRuins.h"
#include "localserver/others/Fixtures.h"

namespace server {
namespace {

// One search in five finds nobody.
constexpr std::uint64_t kNobodyOneIn = 5;
// A won plunder holds the target's ruin this long before its gold may be claimed; a lost one leaves the slot
// waiting a while.
constexpr std::int64_t kPlunderHoldSeconds = 2 * 3600;
constexpr std::int64_t kWaitAfterLossSeconds = 10 * 60;
// The guild help's cool-down after a help battle ("rht").
constexpr std::int64_t kHelpCoolDownSeconds = 30 * 60;
// The bonus leaves the defenders a fifth weaker.
constexpr std::int32_t kBonusWeakensPercent = 20;
constexpr std::int32_t kPlainAttack = 0;
constexpr std::int32_t kBonusAttack = 1;
// The slot's states ("ps") a ruin plunder leaves.
constexpr std::int32_t kSlotWaiting = 1;
constexpr std::int32_t kSlotPlundering = 2;

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, key, -1), INT32_MIN, INT32_MAX));
}

xPlunderRuinInfoData* findSlot(auto& slots, std::int32_t slotNo) {
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.prn == slotNo; });
    return slot != slots.end() ? &*slot : nullptr;
}

}  // namespace

// What the realms' visits differ in: the keys, the player's plunder slots and help cool-down, the kept search,
// the refusals and how many ruins a fixture holds.
struct VisitRealm {
    const char* listKey;
    const char* slotKey;
    const char* targetRuinKey;
    const char* helpTimeKey;
    std::int32_t xUserInfo::*helpTime;
    xPlunderRuinInfoData* (*slot)(xUserGameInfo& game, std::int32_t slotNo);
    std::int32_t ServerOnlyRecord::*searchSlot;
    std::int32_t ServerOnlyRecord::*searchTarget;
    std::int32_t listRefused;
    std::int32_t helpRefused;
    std::int32_t plunderRefused;
    std::int32_t ruinCount;
};

const VisitRealm kAirshipVisits{
    .listKey = "ordl",
    .slotKey = "prn",
    .targetRuinKey = "trn",
    .helpTimeKey = "rht",
    .helpTime = &xUserInfo::rht,
    .slot = [](xUserGameInfo& game, std::int32_t slotNo) { return findSlot(game.plunderRuinSlots, slotNo); },
    .searchSlot = &ServerOnlyRecord::ruinSearchSlot,
    .searchTarget = &ServerOnlyRecord::ruinSearchTarget,
    .listRefused = protocol::kRcRuinListRefused,
    .helpRefused = protocol::kRcRuinHelpRefused,
    .plunderRefused = protocol::kRcRuinPlunderRefused,
    .ruinCount = others::kAirshipRuinCount,
};
const VisitRealm kHeavenVisits{
    .listKey = "ohrdl",
    .slotKey = "phrn",
    .targetRuinKey = "thrn",
    .helpTimeKey = "hrht",
    .helpTime = &xUserInfo::hrht,
    .slot = [](xUserGameInfo& game, std::int32_t slotNo) { return findSlot(game.heavenPlunderRuinSlots, slotNo); },
    .searchSlot = &ServerOnlyRecord::heavenRuinSearchSlot,
    .searchTarget = &ServerOnlyRecord::heavenRuinSearchTarget,
    .listRefused = protocol::kRcHeavenRuinListRefused,
    .helpRefused = protocol::kRcHeavenRuinHelpRefused,
    .plunderRefused = protocol::kRcHeavenRuinPlunderRefused,
    .ruinCount = others::kHeavenRuinCount,
};

namespace {

const others::FixturePlayer* guildMate(const CommandContext& context, std::int32_t userNo) {
    const xUserInfo& user = context.player->game.ui;
    const others::FixturePlayer* mate = context.server.fixtures().byUserNo(userNo);
    if (mate == nullptr || !user.isGuildJoinIn() || !mate->records.ui.isGuildJoinIn() ||
        mate->records.ui.gno != user.gno) {
        return nullptr;
    }
    return mate;
}

// The list answer: its owner and the owner's ruins; a search that found nobody names user and hero 0.
JsonPtr ruinListAnswer(const VisitRealm& realm, const others::FixturePlayer* owner,
                       const std::vector<xOpendRuinsData>& ruins) {
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "uno", owner != nullptr ? owner->records.uno : 0);
    setText(rd.get(), "unm", owner != nullptr ? owner->records.ui.um : std::string());
    setInt(rd.get(), "mhn", owner != nullptr ? owner->records.ui.mhn : 0);
    setInt(rd.get(), "mhlv", owner != nullptr ? owner->records.ui.mhlv : 0);
    JsonPtr list(cJSON_CreateArray());
    for (const xOpendRuinsData& ruin : ruins) {
        cJSON_AddItemToArray(list.get(), toJson(ruin));
    }
    setItem(rd.get(), realm.listKey, std::move(list));
    return rd;
}

xPlunderRuinInfoData* freeSlot(CommandContext& context, const VisitRealm& realm, std::int32_t slotNo) {
    xPlunderRuinInfoData* slot = realm.slot(context.player->game, slotNo);
    // The client's clock may see a wait end a little before the server's.
    if (slot == nullptr ||
        rules::plunderSlotRow(slot, context.now + kTimerSlackSeconds) != rules::PlunderSlotRow::Enable) {
        return nullptr;
    }
    return slot;
}

std::vector<xOpendRuinsData> ruinsOf(const CommandContext& context, const VisitRealm& realm,
                                     const others::FixturePlayer& owner) {
    return others::fixtureRuins(context.server.fixtures(), owner, context.now, realm.ruinCount);
}

std::optional<xOpendRuinsData> fixtureRuin(const CommandContext& context, const VisitRealm& realm,
                                           const others::FixturePlayer& owner, std::int32_t ruinNo) {
    for (const xOpendRuinsData& ruin : ruinsOf(context, realm, owner)) {
        if (ruin.rn == ruinNo) {
            return ruin;
        }
    }
    return std::nullopt;
}

// The fight against the ruin's defenders, the bonus paid first; its script, none when the bonus cannot be paid.
std::optional<fight::Fight> fightForRuin(CommandContext& context, const xUserGameInfo& defenders, std::int32_t attack,
                                         std::int32_t targetUserNo) {
    if (attack != kPlainAttack && attack != kBonusAttack) {
        return std::nullopt;
    }
    if (attack == kBonusAttack && !rules::buyRetakeBonus(context.player->game, context.server.templates())) {
        return std::nullopt;
    }
    fight::Fight fought = battle::fightFormation(context, ruinDefenders(defenders, attack == kBonusAttack));
    if (fought.script == nullptr) {
        return std::nullopt;
    }
    setInt(fought.script.get(), "ct", 1);
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    battle::setSkip(outcome, true, context.draws);
    battle::applyOutcome(context, rules::OutcomeKind::RuinBattle, {.targetUserNo = targetUserNo}, outcome,
                         fought.script.get());
    return fought;
}

CommandOutcome helpBattle(CommandContext& context, const VisitRealm& realm) {
    PlayerRecord& player = *context.player;
    const std::int32_t mateNo = param(context, "uno");
    const others::FixturePlayer* mate = guildMate(context, mateNo);
    const std::optional<xOpendRuinsData> ruin =
        mate != nullptr ? fixtureRuin(context, realm, *mate, param(context, "rn")) : std::nullopt;
    const auto now = static_cast<std::int32_t>(context.now);
    const others::FixturePlayer* occupier = ruin && ruin->getRuinIconStatus(now) == kRuinIconOccupied
                                                ? context.server.fixtures().byUserNo(ruin->pun)
                                                : nullptr;
    std::int32_t& helpTime = player.game.ui.*realm.helpTime;
    if (occupier == nullptr || helpTime > context.now + kTimerSlackSeconds) {
        return {realm.helpRefused, nullptr};
    }
    const std::int32_t attack = param(context, "at");
    std::optional<fight::Fight> fought = fightForRuin(context, occupier->records, attack, mateNo);
    if (!fought) {
        return {realm.helpRefused, nullptr};
    }
    helpTime = static_cast<std::int32_t>(context.now + kHelpCoolDownSeconds);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "at", attack);
    setItem(rd.get(), "combatdata", std::move(fought->script));
    setInt(rd.get(), realm.helpTimeKey, helpTime);
    return {kRcSuccess, std::move(rd)};
}

// What a plundered ruin pays once held to its end: the target's airship's ruin gold, by the ruin's level and
// the plunder's share.
std::int32_t plunderGold(const CommandContext& context, const others::FixturePlayer& owner,
                         const xOpendRuinsData& ruin) {
    const xTemplateData& store = context.server.templates();
    const AirshipLvTemplate* row = store.find<AirshipLvTemplate>(std::max(owner.records.ui.aslv, 1));
    const std::int64_t gold = std::int64_t{row != nullptr ? row->myruinsrewardgold : 0} * ruin.lv *
                              store.setting().plundersuccessrewardrate / 100;
    return static_cast<std::int32_t>(std::min<std::int64_t>(gold, INT32_MAX));
}

CommandOutcome plunderRuin(CommandContext& context, const VisitRealm& realm) {
    PlayerRecord& player = *context.player;
    ServerOnlyRecord& kept = player.serverOnly;
    const std::int32_t slotNo = param(context, realm.slotKey);
    const std::int32_t targetNo = param(context, "tuno");
    xPlunderRuinInfoData* slot = freeSlot(context, realm, slotNo);
    const others::FixturePlayer* owner = context.server.fixtures().byUserNo(targetNo);
    const bool searched = kept.*realm.searchSlot == slotNo && kept.*realm.searchTarget == targetNo;
    const std::optional<xOpendRuinsData> ruin =
        slot != nullptr && owner != nullptr && searched
            ? fixtureRuin(context, realm, *owner, param(context, realm.targetRuinKey))
            : std::nullopt;
    const auto now = static_cast<std::int32_t>(context.now);
    const std::int32_t status = ruin ? ruin->getRuinIconStatus(now) : kRuinIconShielded;
    const others::FixturePlayer* defender =
        status == kRuinIconOccupied ? context.server.fixtures().byUserNo(ruin->pun) : owner;
    if (status == kRuinIconShielded || defender == nullptr) {
        return {realm.plunderRefused, nullptr};
    }
    std::optional<fight::Fight> fought = fightForRuin(context, defender->records, param(context, "at"), targetNo);
    if (!fought) {
        return {realm.plunderRefused, nullptr};
    }
    kept.*realm.searchSlot = 0;
    kept.*realm.searchTarget = 0;
    if (fought->won) {
        *slot = {.prn = slot->prn,
                 .prun = targetNo,
                 .prnick = owner->records.ui.um,
                 .prrn = ruin->rn,
                 .prlv = ruin->lv,
                 .rgd = plunderGold(context, *owner, *ruin),
                 .ps = kSlotPlundering,
                 .pt = static_cast<std::int32_t>(context.now + kPlunderHoldSeconds)};
    } else {
        *slot = {
            .prn = slot->prn, .ps = kSlotWaiting, .pt = static_cast<std::int32_t>(context.now + kWaitAfterLossSeconds)};
    }
    JsonPtr rd(cJSON_CreateObject());
    setItem(rd.get(), "combatdata", std::move(fought->script));
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

std::vector<fight::Fighter> ruinDefenders(const xUserGameInfo& holder, bool weakened) {
    std::vector<fight::Fighter> party;
    for (const xOwnHero& hero : holder.ownHeroes) {
        if (hero.pos >= 0 && hero.pos <= fight::kHiddenPosition && party.size() < fight::kMaxFighters) {
            fight::Fighter fighter = fight::heroFighter(hero);
            if (weakened) {
                fighter.hp -= fighter.hp * kBonusWeakensPercent / 100;
                fighter.attack -= fighter.attack * kBonusWeakensPercent / 100;
            }
            party.push_back(fighter);
        }
    }
    return party;
}

CommandOutcome mateRuinList(CommandContext& context, const VisitRealm& realm) {
    const others::FixturePlayer* mate = guildMate(context, param(context, "uno"));
    if (mate == nullptr) {
        return {realm.listRefused, nullptr};
    }
    return {kRcSuccess, ruinListAnswer(realm, mate, ruinsOf(context, realm, *mate))};
}

// A target for the slot among the players outside the player's guild who hold a ruin; now and then nobody.
CommandOutcome searchRuinTarget(CommandContext& context, const VisitRealm& realm) {
    ServerOnlyRecord& kept = context.player->serverOnly;
    const std::int32_t slotNo = param(context, realm.slotKey);
    if (freeSlot(context, realm, slotNo) == nullptr) {
        return {realm.listRefused, nullptr};
    }
    const xUserInfo& user = context.player->game.ui;
    std::vector<const others::FixturePlayer*> candidates;
    for (const others::FixturePlayer& fixture : context.server.fixtures().players()) {
        const xUserInfo& other = fixture.records.ui;
        const bool mate = user.isGuildJoinIn() && other.isGuildJoinIn() && other.gno == user.gno;
        if (!mate && !ruinsOf(context, realm, fixture).empty()) {
            candidates.push_back(&fixture);
        }
    }
    kept.*realm.searchSlot = 0;
    kept.*realm.searchTarget = 0;
    if (candidates.empty() || context.draws.oneIn(kNobodyOneIn)) {
        return {kRcSuccess, ruinListAnswer(realm, nullptr, {})};
    }
    const others::FixturePlayer& target = *candidates[context.draws.below(candidates.size())];
    kept.*realm.searchSlot = slotNo;
    kept.*realm.searchTarget = target.records.uno;
    return {kRcSuccess, ruinListAnswer(realm, &target, ruinsOf(context, realm, target))};
}

const CommandRegistration ruinVisitCommands([](CommandRegistry& registry) {
    registry.add(protocol::kHelpPlundererAttack,
                 [](CommandContext& context) { return helpBattle(context, kAirshipVisits); });
    registry.add(protocol::kRuinsPlunder, [](CommandContext& context) { return plunderRuin(context, kAirshipVisits); });
    registry.add(protocol::kHeavenHelpPlundererAttack,
                 [](CommandContext& context) { return helpBattle(context, kHeavenVisits); });
    registry.add(protocol::kHeavenRuinsPlunder,
                 [](CommandContext& context) { return plunderRuin(context, kHeavenVisits); });
});

}  // namespace server
