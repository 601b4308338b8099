// The dungeon battle (2001): the stage's monsters against the player's formation, fought by the one fight
// generator, with the stage's reward, the energy and the quests it advances.
#include <algorithm>
#include <string>

#include "data/protocol/AccountCommands.h"
#include "data/protocol/CombatCommands.h"
#include "data/rules/BattleRules.h"
#include "data/rules/DungeonStages.h"
#include "data/rules/Energy.h"
#include "data/rules/Quests.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/FightGenerator.h"
#include "localserver/battle/Rewards.h"
#include "support/Numbers.h"

namespace server {
namespace {

constexpr std::int32_t kMaxMultiple = 10;

std::int32_t kindOf(std::int32_t dn) {
    return dn / 100 % 10;
}

std::vector<fight::Fighter> stageMonsters(const xTemplateData& store, const DungeonTemplate& stage, bool boss) {
    std::vector<fight::Fighter> monsters;
    const std::int32_t index = stage.dungeonno % 100;
    const int count = boss ? 3 : std::clamp(1 + index / 3, 1, 4);
    const std::int32_t positions[] = {1, 0, 2, 4, 3, 5};
    for (int k = 0; k < count; ++k) {
        // The stage's own monster first, then those before it in the monster table.
        const std::int32_t number = stage.mainmobno - k;
        const MobTemplate* mob = store.find<MobTemplate>(number);
        if (mob == nullptr) {
            break;
        }
        monsters.push_back(fight::monsterFighter(number, std::max(mob->lv, 1), positions[k], boss && k == 0));
    }
    return monsters;
}

// Quest progress as increments: one for each named quest in progress whose target is this stage.
std::int32_t advanceQuest(PlayerRecord& player, const xTemplateData& store, std::int64_t questNo, std::int32_t dn) {
    if (questNo <= 0) {
        return 0;
    }
    const QuestTemplate* row = store.find<QuestTemplate>(static_cast<std::int32_t>(questNo));
    xQuestStatus* quest = player.game.getShowQuestListAtQuestNo(static_cast<std::int32_t>(questNo));
    if (quest == nullptr || row == nullptr || quest->ps != rules::kQuestAccepted || row->missionparam1 != dn) {
        return 0;
    }
    quest->pn = std::min(quest->pn + 1, row->missiontargetvalue);
    if (quest->pn >= row->missiontargetvalue) {
        quest->ps = rules::kQuestDone;
    }
    return 1;
}

// The times over that a battle or sweep asks for ("m"), from 1 to the most allowed.
std::int32_t multipleOf(const CommandContext& context) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, "m", 1), 1, kMaxMultiple));
}

// The stage's basic reward, times over: experience for the party, gold and soul points, in the answer too.
void payStageReward(PlayerRecord& player, const xTemplateData& store, const DungeonTemplate& stage,
                    std::int32_t multiple, cJSON* script) {
    const std::int64_t xp = static_cast<std::int64_t>(stage.basicrewardxp) * multiple;
    const std::int64_t gold = static_cast<std::int64_t>(stage.basicrewardgold) * multiple;
    const std::int64_t sp = static_cast<std::int64_t>(stage.basicrewardsp) * multiple;
    setInt(script, "rxp", xp);
    setInt(script, "rgd", gold);
    setInt(script, "rsp", sp);
    battle::giveReward(player, store, xp, gold);
    support::addSaturating(player.game.ui.sp, sp);
}

// What every won stage counts: a battle of a bought blessing, and the progress of the quests the client named,
// as increments in the answer.
void countStageWin(CommandContext& context, PlayerRecord& player, const xTemplateData& store, std::int32_t dn,
                   cJSON* script) {
    battle::useBlessedBattle(player);
    const char* progressKeys[] = {"qpn1", "qpn2", "qpn3"};
    const char* questKeys[] = {"qn1", "qn2", "qn3"};
    for (int k = 0; k < 3; ++k) {
        setInt(script, progressKeys[k], advanceQuest(player, store, intAt(context.params, questKeys[k], 0), dn));
    }
}

// One chance in `odds`, unless the test controls decided every drop.
bool chance(CommandContext& context, std::uint64_t odds) {
    if (const std::optional<bool> forced = context.server.controls().dropOutcome()) {
        return *forced;
    }
    return context.draws.oneIn(odds);
}

// A lucky ticket now and then after a battle won again or a sweep: a ruby bonus on the next purchase with a
// gift. The answer carries it; the ruby shop's purchase reads it.
void grantLuckyTicket(CommandContext& context, cJSON* script) {
    if (!chance(context, 4)) {
        return;
    }
    constexpr std::int32_t kRates[] = {20, 30, 40, 50};
    constexpr std::int32_t kGiftKinds[] = {1, 3, 4, 5, 6, 7, 8, 9};
    const std::int32_t kind = kGiftKinds[context.draws.below(std::size(kGiftKinds))];
    setInt(script, "lt", 1);
    setInt(script, "ln", 1 + static_cast<std::int64_t>(context.draws.below(9999)));
    setInt(script, "lgt", kind);
    setInt(script, "lgn", kind == 1 ? 20072 + static_cast<std::int64_t>(context.draws.below(9)) : 0);
    const char* counts[] = {"lgc1", "lgc2", "lgc3", "lgc4", "lgc5", "lgc6"};
    for (const char* key : counts) {
        setInt(script, key, key == counts[0] ? 1 : 0);
    }
    setInt(script, "ltrr", kRates[context.draws.below(std::size(kRates))]);
}

CommandOutcome dungeonBattle(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    xUserInfo& ui = player.game.ui;
    const auto dn = static_cast<std::int32_t>(intAt(context.params, "dn", 0));
    const DungeonTemplate* stage = store.find<DungeonTemplate>(dn);
    const std::int32_t kind = kindOf(dn);
    if (stage == nullptr || (kind != 0 && kind != 1)) {
        return {kRcBadParams, nullptr};
    }
    const bool boss = kind == 1;
    if (dn > (boss ? ui.lobdn : ui.londn)) {
        return {protocol::kRcDungeonClosed, nullptr};
    }
    const xDungeonRaidData* raid = boss ? player.game.getDungeonRaidDataAtDungeonNo(dn) : nullptr;
    if (raid != nullptr && raid->rrt > context.now) {
        return {protocol::kRcBossResting, nullptr};
    }
    const std::int32_t multiple = multipleOf(context);
    const std::int64_t cost = rules::stageEnergy(store, boss, multiple);
    if (!rules::spendEnergy(player.game.ui, store.setting(), cost, context.now, kTimerSlackSeconds)) {
        return {protocol::kRcDungeonEnergyShort, nullptr};
    }

    fight::Fight fought = battle::fightFormation(context, stageMonsters(store, *stage, boss));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    cJSON* script = fought.script.get();
    const bool clearedBefore = dn <= (boss ? ui.lcbdn : ui.lcndn);
    if (fought.won && clearedBefore) {
        grantLuckyTicket(context, script);
    }
    battle::setSkip(script, clearedBefore || ui.vde >= battle::kSkipVipLevel, context.draws);

    if (fought.won) {
        payStageReward(player, store, *stage, multiple, script);
        // A material of the region now and then.
        const std::int32_t material = 20072 + (dn / 1000 - 10 + dn % 100) % 9;
        if (chance(context, 3) && store.find<ItemTemplate>(material) != nullptr) {
            setItem(script, "ri1", battle::withStoneFields(battle::itemAnswer(battle::addDrop(player, material, 1))));
        }
        rules::clearStage(player.game, dn, boss);
        // The stand-in opens the stage after a cleared one itself, and a region's last stage its first boss,
        // where the game's quests would; the client learns of it with the next user data.
        std::int32_t& open = boss ? ui.lobdn : ui.londn;
        open = std::max(open, rules::stageAfter(store, dn, kind, true));
        if (!boss && dn == rules::highestStage(store, dn / 1000, kind)) {
            const std::int32_t firstBoss = dn / 1000 * 1000 + 100;
            if (store.find<DungeonTemplate>(firstBoss) != nullptr && ui.lobdn < firstBoss) {
                ui.lobdn = firstBoss;
            }
        }
        countStageWin(context, player, store, dn, script);
    } else {
        // A loss within the day's free losses gives the energy back.
        const std::int32_t losses = ++player.serverOnly.dungeonLosses;
        if (losses <= battle::kFreeLossesPerDay) {
            setInt(script, "free", 1);
            support::addSaturating(player.game.ui.ce, cost);
        }
    }
    setInt(script, "dlmc", battle::kFreeLossesPerDay);
    setInt(script, "tdlc", player.serverOnly.dungeonLosses);
    battle::setEnergy(script, player);
    return {kRcSuccess, std::move(fought.script)};
}

// The materials a stage drops: the items whose drop range holds it.
std::vector<std::int32_t> stageMaterials(const xTemplateData& store, std::int32_t dn) {
    std::vector<std::int32_t> materials;
    for (std::int32_t number = 20001; number < 21000; ++number) {
        const ItemTemplate* item = store.find<ItemTemplate>(number);
        if (item != nullptr && item->getstartdungeon != 0 && item->getstartdungeon <= dn && dn <= item->getenddungeon) {
            materials.push_back(number);
        }
    }
    return materials;
}

// The sweep (2025): a normal stage cleared before is won at once, without a fight, for its energy; the answer
// is a battle answer with the rewards and no turns.
CommandOutcome fastRaidDungeon(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const auto dn = static_cast<std::int32_t>(intAt(context.params, "dn", 0));
    const DungeonTemplate* stage = store.find<DungeonTemplate>(dn);
    if (stage == nullptr || kindOf(dn) != 0) {
        return {kRcBadParams, nullptr};
    }
    if (dn > player.game.ui.lcndn) {
        return {protocol::kRcSweepNotCleared, nullptr};
    }
    if (player.game.ui.mhlv < store.setting().fastraiddungeonmainherolv) {
        return {protocol::kRcSweepLevel, nullptr};
    }
    const std::int32_t multiple = multipleOf(context);
    const std::int64_t cost = rules::stageEnergy(store, false, multiple);
    if (!rules::spendEnergy(player.game.ui, store.setting(), cost, context.now, kTimerSlackSeconds)) {
        return {protocol::kRcDungeonEnergyShort, nullptr};
    }
    JsonPtr answer(cJSON_CreateObject());
    cJSON* script = answer.get();
    setInt(script, "ct", 0);
    setInt(script, "vs", 1);
    cJSON_AddArrayToObject(script, "f");
    cJSON_AddArrayToObject(script, "e");
    cJSON_AddArrayToObject(script, "t");
    battle::addRewardKeys(script);
    payStageReward(player, store, *stage, multiple, script);
    // Each material of the stage may come, in the three item slots of the answer.
    const std::vector<std::int32_t> materials = stageMaterials(store, dn);
    const char* slots[] = {"ri1", "ri2", "ri3"};
    size_t used = 0;
    for (const std::int32_t material : materials) {
        if (used < std::size(slots) && chance(context, materials.size() + 1)) {
            // "ri1" carries the dragon-stone keys as well.
            JsonPtr item = battle::itemAnswer(battle::addDrop(player, material, multiple));
            if (used == 0) {
                item = battle::withStoneFields(std::move(item));
            }
            setItem(script, slots[used], std::move(item));
            ++used;
        }
    }
    countStageWin(context, player, store, dn, script);
    grantLuckyTicket(context, script);
    battle::setEnergy(script, player);
    return {kRcSuccess, std::move(answer)};
}

// The boss reset (1207): a resting boss stage wakes for ruby, once a stage a day, as often a day as the VIP
// degree allows.
CommandOutcome initBossDungeon(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const auto dn = static_cast<std::int32_t>(intAt(context.params, "dn", 0));
    if (store.find<DungeonTemplate>(dn) == nullptr || kindOf(dn) != 1) {
        return {kRcBadParams, nullptr};
    }
    const xDungeonRaidData* raid = player.game.getDungeonRaidDataAtDungeonNo(dn);
    // The client counts down to the refresh time itself and may act up to the slack before the server.
    if (raid == nullptr || raid->rrt + kTimerSlackSeconds < context.now ||
        raid->irt > context.now + kTimerSlackSeconds) {
        return {protocol::kRcBossNotResting, nullptr};
    }
    if (rules::bossResetsLeft(store, player.game) <= 0) {
        return {protocol::kRcBossResetsSpent, nullptr};
    }
    if (!rules::resetBossStage(store, player.game, dn)) {
        return {protocol::kRcBossResetRubyShort, nullptr};
    }
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration combatCommands([](CommandRegistry& registry) {
    registry.add(protocol::kDungeonBattle, dungeonBattle);
    registry.add(protocol::kFastRaidDungeon, fastRaidDungeon);
    registry.add(protocol::kInitBossDungeon, initBossDungeon);
});

}  // namespace server
