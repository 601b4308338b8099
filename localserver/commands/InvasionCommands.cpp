// The pirate invasion: its timer on the server's clock, the ships (2021), their battles (2023) and the clear
// reward (2024). The wait-time reset (2022) is the village's.
//
// The states ("ivst"): 0 no invasion planned, 1 on its way until "nivt", 2 arrived, 3 under way (the ships
// have been drawn). The ships live in the saved user data under "ivd", in the form of the 2021 answer, from
// the first 2021 of an invasion until its reward is taken, so beaten ships stay beaten across logins. The
// level row decides how many ships come, the reward, the wait and how many invasions a day may bring.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerEdits.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/FightGenerator.h"

namespace server {
namespace {

constexpr std::int32_t kCommandInvasionData = 2021;
constexpr std::int32_t kCommandDefendInvasion = 2023;
constexpr std::int32_t kCommandInvasionReward = 2024;

constexpr std::int32_t kRcNoInvasion = 20210001;
constexpr std::int32_t kRcShipBeaten = 20230001;
constexpr std::int32_t kRcBossNotOut = 20230002;
constexpr std::int32_t kRcDiaShort = 20230003;
constexpr std::int32_t kRcEnergyShort = 20230004;
constexpr std::int32_t kRcNotCleared = 20240001;

constexpr std::int64_t kNoInvasion = 0;
constexpr std::int64_t kComing = 1;
constexpr std::int64_t kArrived = 2;
constexpr std::int64_t kUnderWay = 3;

// Server-side keys of the user data: the ships, and the invasions taken on the day that ends at "ivday".
constexpr const char* kShipsKey = "ivd";
constexpr const char* kTakenKey = "ivc";
constexpr const char* kDayKey = "ivday";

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

constexpr std::array<const char*, 6> kShipDungeonKeys = {"t1dn", "t2dn", "t3dn", "t4dn", "t5dn", "t6dn"};
constexpr std::array<const char*, 6> kShipClearedKeys = {"bt1cl", "bt2cl", "bt3cl", "bt4cl", "bt5cl", "bt6cl"};

struct LevelRule {
    std::int32_t ships = 1;
    std::int64_t gold = 0;
    std::int64_t experience = 0;
    std::int64_t perDay = 0;
    std::int64_t wait = kDefaultWait;
};

LevelRule levelRule(const xTemplateData& store, const PlayerRecord& player) {
    LevelRule rule;
    if (const auto* row = store.find<LevelInfoTemplate>(static_cast<std::int32_t>(edits::userNumber(player, "mhlv")))) {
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
    const cJSON* data = player.userData.get();
    return intAt(data, kDayKey, 0) == edits::userNumber(player, "nsrt") ? intAt(data, kTakenKey, 0) : 0;
}

// The timer: a planned invasion sets out once the function is open and the day allows one more, and one on
// its way arrives at "nivt".
void invasionTimer(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    cJSON* info = player.userInfo();
    const std::int64_t state = intAt(info, "ivst", 0);
    if (state == kNoInvasion) {
        const bool open = edits::userNumber(player, "ofn") >= store.functionOpen().invasion;
        const LevelRule rule = levelRule(store, player);
        if (open && takenToday(player) < rule.perDay && intAt(info, "nivt", 0) <= context.now) {
            setInt(info, "ivst", kComing);
            setInt(info, "nivt", context.now + rule.wait);
        }
    } else if (state == kComing && isDue(intAt(info, "nivt", 0), context.now)) {
        setInt(info, "ivst", kArrived);
    }
}

cJSON* ships(const PlayerRecord& player) {
    cJSON* found = cJSON_GetObjectItemCaseSensitive(player.userData.get(), kShipsKey);
    return cJSON_IsObject(found) ? found : nullptr;
}

cJSON* drawShips(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const LevelRule rule = levelRule(context.server.templates(), player);
    JsonPtr drawn(cJSON_CreateObject());
    cJSON* record = drawn.get();
    setInt(record, "mhl", edits::userNumber(player, "mhlv"));
    setInt(record, "tc", rule.ships);
    for (size_t ship = 0; ship < kShipDungeonKeys.size(); ++ship) {
        const bool sails = static_cast<std::int32_t>(ship) < rule.ships;
        setInt(record, kShipDungeonKeys[ship],
               sails ? kFirstCrew + static_cast<std::int64_t>(context.draws.below(kCrews)) : 0);
        setInt(record, kShipClearedKeys[ship], 0);
    }
    setInt(record, "btdn", kFirstCaptain + static_cast<std::int64_t>(context.draws.below(kCaptains)));
    setInt(record, "bbtcl", 0);
    setInt(record, "rgd", rule.gold);
    setInt(record, "rxp", rule.experience);
    cJSON_DeleteItemFromObjectCaseSensitive(player.userData.get(), kShipsKey);
    cJSON_AddItemToObject(player.userData.get(), kShipsKey, drawn.release());
    return ships(player);
}

// The keys of a ship by its index: 0 the boss, 1 to 6 the normal ships.
const char* dungeonKey(std::int64_t ship) {
    return ship == 0 ? "btdn" : kShipDungeonKeys[static_cast<size_t>(ship - 1)];
}
const char* clearedKey(std::int64_t ship) {
    return ship == 0 ? "bbtcl" : kShipClearedKeys[static_cast<size_t>(ship - 1)];
}

bool normalShipsBeaten(const cJSON* record) {
    const std::int64_t count = std::clamp<std::int64_t>(intAt(record, "tc", 0), 0, 6);
    for (std::int64_t ship = 1; ship <= count; ++ship) {
        if (intAt(record, clearedKey(ship), 0) != 1) {
            return false;
        }
    }
    return true;
}

// 2021: the ships of the invasion. An arrived invasion draws them and is then under way; one under way
// answers the ships it has, beaten ones included, whatever "refresh" asks.
CommandOutcome invasionData(CommandContext& context) {
    PlayerRecord& player = *context.player;
    cJSON* info = player.userInfo();
    const std::int64_t state = intAt(info, "ivst", 0);
    if (state != kArrived && state != kUnderWay) {
        return {kRcNoInvasion, nullptr};
    }
    cJSON* record = ships(player);
    if (state == kArrived || record == nullptr) {
        record = drawShips(context);
    }
    setInt(info, "ivst", kUnderWay);
    return {kRcSuccess, copyJson(record)};
}

std::vector<fight::Fighter> pirates(const xTemplateData& store, const cJSON* record, std::int64_t ship) {
    std::vector<fight::Fighter> crew;
    const auto add = [&](std::int32_t number, std::int32_t position, bool boss) {
        const MobTemplate* mob = store.find<MobTemplate>(number);
        if (mob != nullptr) {
            crew.push_back(fight::monsterFighter(number, std::max(mob->lv, 1), position, boss));
        }
    };
    const auto number = static_cast<std::int32_t>(intAt(record, dungeonKey(ship), 0));
    if (ship == 0) {
        add(number, 1, true);
        add(static_cast<std::int32_t>(intAt(record, "t1dn", kFirstCrew)), 0, false);
        add(static_cast<std::int32_t>(intAt(record, "t1dn", kFirstCrew)), 2, false);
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
    cJSON* record = ships(player);
    if (intAt(player.userInfo(), "ivst", 0) != kUnderWay || record == nullptr) {
        return {kRcNoInvasion, nullptr};
    }
    const std::int64_t ship = intAt(context.params, "army", -1);
    if (ship < 0 || ship > std::clamp<std::int64_t>(intAt(record, "tc", 0), 0, 6)) {
        return {kRcBadParams, nullptr};
    }
    if (intAt(record, clearedKey(ship), 0) == 1) {
        return {kRcShipBeaten, nullptr};
    }
    if (ship == 0 && !normalShipsBeaten(record)) {
        return {kRcBossNotOut, nullptr};
    }
    // The price is the setting's, whatever the client sent as "usedia".
    const std::int64_t dia = store.setting().defenseinvasionspentdia;
    if (dia > 0) {
        if (!edits::pay(player, rules::Currency::Dia, dia)) {
            return {kRcDiaShort, nullptr};
        }
    } else if (!edits::spendEnergy(player, store, store.setting().normaldungeonclearenergy, context.now)) {
        return {kRcEnergyShort, nullptr};
    }

    fight::Fight fought = battle::fightFormation(context, pirates(store, record, ship));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    cJSON* script = fought.script.get();
    battle::setSkip(script, edits::userNumber(player, "vde") >= battle::kSkipVipLevel, context.draws);
    if (fought.won) {
        setInt(record, clearedKey(ship), 1);
        const std::int64_t xp = intAt(record, "rxp", 0) / kBattleRewardShare;
        const std::int64_t gold = intAt(record, "rgd", 0) / kBattleRewardShare;
        setInt(script, "rxp", xp);
        setInt(script, "rgd", gold);
        edits::gainPartyExperience(player, store, xp);
        edits::addGold(player, gold);
        battle::useBlessedBattle(player);
    }
    battle::setEnergy(script, player);
    return {kRcSuccess, std::move(fought.script)};
}

// 2024: the clear reward, once every ship and the boss are beaten: the gold, the party's experience and a
// material. The next invasion sets out after the wait, or after the daily reset once the day's are taken.
CommandOutcome invasionReward(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    cJSON* info = player.userInfo();
    cJSON* record = ships(player);
    if (intAt(info, "ivst", 0) != kUnderWay || record == nullptr) {
        return {kRcNoInvasion, nullptr};
    }
    if (intAt(record, "bbtcl", 0) != 1 || !normalShipsBeaten(record)) {
        return {kRcNotCleared, nullptr};
    }
    const std::int64_t gold = intAt(record, "rgd", 0);
    const std::int64_t xp = intAt(record, "rxp", 0);
    edits::addGold(player, gold);
    edits::gainPartyExperience(player, store, xp);

    JsonPtr answer(cJSON_CreateObject());
    const std::optional<bool> drops = context.server.controls().dropOutcome();
    const auto material = kFirstMaterial + static_cast<std::int32_t>(context.draws.below(kMaterials));
    if (drops.value_or(true) && store.find<ItemTemplate>(material) != nullptr) {
        setItem(answer.get(), "ri", edits::addItem(player, material, 1));
    }

    const std::int64_t taken = takenToday(player) + 1;
    cJSON* data = player.userData.get();
    setInt(data, kTakenKey, taken);
    setInt(data, kDayKey, edits::userNumber(player, "nsrt"));
    cJSON_DeleteItemFromObjectCaseSensitive(data, kShipsKey);
    const LevelRule rule = levelRule(store, player);
    if (taken < rule.perDay) {
        setInt(info, "ivst", kComing);
        setInt(info, "nivt", context.now + rule.wait);
    } else {
        setInt(info, "ivst", kNoInvasion);
        setInt(info, "nivt", edits::userNumber(player, "nsrt"));
    }
    setInt(answer.get(), "ivst", intAt(info, "ivst", 0));
    setInt(answer.get(), "nivt", intAt(info, "nivt", 0));
    setInt(answer.get(), "rgd", gold);
    setInt(answer.get(), "rxp", xp);
    return {kRcSuccess, std::move(answer)};
}

const CommandRegistration invasionCommands([](CommandRegistry& registry) {
    registry.addPlayerTimer(invasionTimer);
    registry.add(kCommandInvasionData, invasionData);
    registry.add(kCommandDefendInvasion, defendInvasion);
    registry.add(kCommandInvasionReward, invasionReward);
});

}  // namespace
}  // namespace server
