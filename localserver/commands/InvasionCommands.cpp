// The pirate invasion: its timer on the server's clock, the ships (2021), their battles (2023) and the clear
// reward (2024). The wait-time reset (2022) is the village's.
//
// The states ("ivst"): 0 no invasion planned, 1 on its way until "nivt", 2 arrived, 3 under way (the ships
// have been drawn). The server keeps the ships beside the player's records, in the form of the 2021 answer, from
// the first 2021 of an invasion until its reward is taken, so beaten ships stay beaten across logins. The
// level row decides how many ships come, the reward, the wait and how many invasions a day may bring.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/protocol/CombatCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/Energy.h"
#include "data/rules/Invasion.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/FightGenerator.h"
#include "localserver/battle/Rewards.h"
#include "localserver/commands/InvasionCommands.h"

namespace server {
namespace {

constexpr std::int64_t kNoInvasion = 0;
constexpr std::int64_t kComing = 1;
constexpr std::int64_t kArrived = 2;
constexpr std::int64_t kUnderWay = 3;

// The pirates of the monster table: seven captains from 400, the crews from 407.
constexpr std::int32_t kFirstCaptain = 400;
constexpr std::int32_t kCaptains = 7;
constexpr std::int32_t kFirstCrew = 407;
constexpr std::int32_t kCrews = 7;
constexpr std::int64_t kDefaultWait = 1800;
// A ship's battle gives this share of the clear reward.
constexpr std::int64_t kBattleRewardShare = 5;
// The materials a clear reward may bring: gold leaf, silver thread, plating flux and a master's seal.
constexpr std::int32_t kFirstMaterial = 20072;
constexpr std::int32_t kMaterials = 4;

struct LevelRule {
    std::int32_t ships = 1;
    std::int64_t gold = 0;
    std::int64_t experience = 0;
    std::int64_t perDay = 0;
    std::int64_t wait = kDefaultWait;
};

LevelRule levelRule(const xTemplateData& store, const PlayerRecord& player) {
    LevelRule rule;
    if (const auto* row = store.find<LevelInfoTemplate>(player.game.ui.mhlv)) {
        rule.ships = std::clamp(row->invasionteamcnt, 1, 6);
        rule.gold = row->invasionrewardgold;
        rule.experience = row->invasionrewardxp;
        rule.perDay = row->dailymaxinvasioncnt;
        rule.wait = row->invasionwaittime > 0 ? row->invasionwaittime : kDefaultWait;
    }
    return rule;
}

// Invasions taken today: the count belongs to the day that ends at the reset time it was kept with.
std::int64_t takenToday(const PlayerRecord& player) {
    const ServerOnlyRecord& kept = player.serverOnly;
    return kept.invasionDay == player.game.ui.nsrt ? kept.invasionsTaken : 0;
}

// The timer: an invasion on its way arrives at "nivt", as the client's count-down has it arrive. Planning one
// is left to the user-data read (planInvasion), whose answer tells the client.
void invasionTimer(CommandContext& context) {
    xUserInfo& info = context.player->game.ui;
    if (info.ivst == kComing && isDue(info.nivt, context.now)) {
        info.ivst = kArrived;
    }
}

void drawShips(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const LevelRule rule = levelRule(context.server.templates(), player);
    xInvasionDefenseStatus drawn;
    drawn.mhl = player.game.ui.mhlv;
    drawn.tc = rule.ships;
    for (int ship = 1; ship <= xInvasionDefenseStatus::kNormalShips; ++ship) {
        const bool sails = ship <= rule.ships;
        drawn.armyDungeon[static_cast<size_t>(xInvasionDefenseStatus::slotOf(ship))] =
            sails ? kFirstCrew + static_cast<std::int32_t>(context.draws.below(kCrews)) : 0;
    }
    drawn.armyDungeon[static_cast<size_t>(xInvasionDefenseStatus::slotOf(xInvasionDefenseStatus::kBossShip))] =
        kFirstCaptain + static_cast<std::int32_t>(context.draws.below(kCaptains));
    drawn.rgd = static_cast<std::int32_t>(rule.gold);
    drawn.rxp = static_cast<std::int32_t>(rule.experience);
    player.serverOnly.invasion = drawn;
}

// 2021: the ships of the invasion. An arrived invasion draws them and is then under way; one under way
// answers the ships it has, beaten ones included, whatever "refresh" asks.
CommandOutcome invasionData(CommandContext& context) {
    PlayerRecord& player = *context.player;
    xUserInfo& info = player.game.ui;
    const std::int64_t state = info.ivst;
    if (state != kArrived && state != kUnderWay) {
        return {protocol::kRcNoInvasion, nullptr};
    }
    if (state == kArrived || !player.serverOnly.invasion) {
        drawShips(context);
    }
    info.ivst = kUnderWay;
    return {kRcSuccess, JsonPtr(toJson(*player.serverOnly.invasion))};
}

std::vector<fight::Fighter> pirates(const xTemplateData& store, const xInvasionDefenseStatus& record, int ship) {
    std::vector<fight::Fighter> crew;
    const auto add = [&](std::int32_t number, std::int32_t position, bool boss) {
        const MobTemplate* mob = store.find<MobTemplate>(number);
        if (mob != nullptr) {
            crew.push_back(fight::monsterFighter(number, std::max(mob->lv, 1), position, boss));
        }
    };
    const std::int32_t number = record.dungeonOf(ship);
    if (ship == 0) {
        add(number, 1, true);
        add(record.dungeonOf(1), 0, false);
        add(record.dungeonOf(1), 2, false);
    } else {
        for (const std::int32_t position : {1, 0, 2}) {
            add(number, position, false);
        }
    }
    return crew;
}

// 2023: the battle against one ship ("army", the ship's index). The boss fights only once every normal ship
// is beaten. It costs the setting's dia, or energy when the setting asks for none.
CommandOutcome defendInvasion(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    std::optional<xInvasionDefenseStatus>& record = player.serverOnly.invasion;
    if (player.game.ui.ivst != kUnderWay || !record) {
        return {protocol::kRcNoInvasion, nullptr};
    }
    const std::int64_t army = intAt(context.params, "army", -1);
    if (army < 0 || army > record->shipCount()) {
        return {kRcBadParams, nullptr};
    }
    const int ship = static_cast<int>(army);
    if (record->isCleared(ship)) {
        return {protocol::kRcShipBeaten, nullptr};
    }
    if (ship == 0 && !record->normalShipsCleared()) {
        return {protocol::kRcBossNotOut, nullptr};
    }
    // The price is the setting's, whatever the client sent as "usedia". The outcome pays the dia, as the
    // client's does; energy is spent here by its recharge rule, and the outcome carries what is left.
    const std::int64_t dia = store.setting().defenseinvasionspentdia;
    if (dia > 0) {
        if (rules::shortage(player.game, {rules::Currency::Dia, dia})) {
            return {protocol::kRcInvasionDiaShort, nullptr};
        }
    } else if (!rules::spendEnergy(player.game.ui, store.setting(), store.setting().normaldungeonclearenergy,
                                   context.now, kTimerSlackSeconds)) {
        return {protocol::kRcInvasionEnergyShort, nullptr};
    }

    fight::Fight fought = battle::fightFormation(context, pirates(store, *record, ship));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    battle::setSkip(outcome, player.game.ui.vde >= battle::kSkipVipLevel, context.draws);
    if (fought.won) {
        outcome.m_nRewardXp = record->rxp / kBattleRewardShare;
        outcome.m_nRewardGold = record->rgd / kBattleRewardShare;
    }
    battle::applyOutcome(context, rules::OutcomeKind::Invasion, {.targetIndex = ship}, outcome, fought.script.get(),
                         {.player = player.game, .invasion = &*record});
    return {kRcSuccess, std::move(fought.script)};
}

// 2024: the clear reward, once every ship and the boss are beaten: the gold, the party's experience and a
// material. The next invasion sets out after the wait, or after the daily reset once the day's are taken.
CommandOutcome invasionReward(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    xUserInfo& info = player.game.ui;
    const std::optional<xInvasionDefenseStatus>& record = player.serverOnly.invasion;
    if (info.ivst != kUnderWay || !record) {
        return {protocol::kRcNoInvasion, nullptr};
    }
    if (!record->allCleared()) {
        return {protocol::kRcInvasionNotCleared, nullptr};
    }
    xInvasionDefenseClearRewardData reward{.rgd = record->rgd, .rxp = record->rxp};
    const std::optional<bool> drops = context.server.controls().dropOutcome();
    const auto material = kFirstMaterial + static_cast<std::int32_t>(context.draws.below(kMaterials));
    if (drops.value_or(true) && store.find<ItemTemplate>(material) != nullptr) {
        reward.item = battle::dropItem(player, material, 1);
    }

    const std::int64_t taken = takenToday(player) + 1;
    player.serverOnly.invasionsTaken = static_cast<std::int32_t>(taken);
    player.serverOnly.invasionDay = player.game.ui.nsrt;
    player.serverOnly.invasion.reset();
    const LevelRule rule = levelRule(store, player);
    if (taken < rule.perDay) {
        reward.ivst = kComing;
        reward.nivt = static_cast<std::int32_t>(context.now + rule.wait);
    } else {
        reward.ivst = kNoInvasion;
        reward.nivt = player.game.ui.nsrt;
    }
    // The reward is applied by the client's rule; the heroes whose level rose take their new stats.
    for (const rules::LevelRise& rise : rules::applyInvasionReward(store, player.game, reward).rises) {
        if (xOwnHero* hero = player.game.getOwnHeroAtHeroNo(rise.heroNo)) {
            battle::setHeroLevel(*hero, rise.to);
        }
    }
    JsonPtr answer(cJSON_CreateObject());
    writeInvasionClearReward(answer.get(), reward);
    return {kRcSuccess, std::move(answer)};
}

}  // namespace

void planInvasion(CommandContext& context, PlayerRecord& player) {
    const xTemplateData& store = context.server.templates();
    xUserInfo& info = player.game.ui;
    if (info.ivst != kNoInvasion || info.ofn < store.functionOpen().invasion) {
        return;
    }
    const LevelRule rule = levelRule(store, player);
    if (takenToday(player) < rule.perDay && info.nivt <= context.now) {
        info.ivst = kComing;
        info.nivt = static_cast<std::int32_t>(context.now + rule.wait);
    }
}

namespace {

const CommandRegistration invasionCommands([](CommandRegistry& registry) {
    registry.addPlayerTimer(invasionTimer);
    registry.add(protocol::kInvasionData, invasionData);
    registry.add(protocol::kDefendInvasion, defendInvasion);
    registry.add(protocol::kInvasionReward, invasionReward);
});

}  // namespace
}  // namespace server
