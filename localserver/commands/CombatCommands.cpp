// The dungeon battle (2001): the stage's monsters against the player's formation, fought by the one fight
// generator, with the stage's reward, the energy and the quests it advances; the outcome is applied by the
// client's rule. The sweep (2025) and the boss reset (1207) beside it.
#include <algorithm>
#include <limits>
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
#include "localserver/battle/StageBattle.h"
#include "support/Numbers.h"

namespace server {
namespace {

constexpr std::int32_t kMaxMultiple = 10;

std::int32_t kindOf(std::int32_t dn) {
    return dn / 100 % 10;
}

// The quests a battle of the stage counts: each quest the client named that the player holds in progress
// with this stage as its mission, counted once; the others are not named to the rule at all.
rules::BattleTarget stageTarget(const CommandContext& context, const xTemplateData& store, std::int32_t dn, bool boss,
                                xBattleOutcome& outcome) {
    rules::BattleTarget target{.dungeonNo = dn, .bossDungeon = boss};
    const char* questKeys[] = {"qn1", "qn2", "qn3"};
    std::int32_t* progress[] = {&outcome.m_nQuestProgress1, &outcome.m_nQuestProgress2, &outcome.m_nQuestProgress3};
    for (size_t k = 0; k < std::size(questKeys); ++k) {
        const std::int64_t questNo = intAt(context.params, questKeys[k], 0);
        if (questNo <= 0 || questNo > std::numeric_limits<std::int32_t>::max()) {
            continue;
        }
        const auto number = static_cast<std::int32_t>(questNo);
        const QuestTemplate* row = store.find<QuestTemplate>(number);
        const xQuestStatus* quest = context.player->game.getShowQuestListAtQuestNo(number);
        if (quest != nullptr && row != nullptr && quest->ps == rules::kQuestAccepted && row->missionparam1 == dn) {
            target.quests[k] = number;
            *progress[k] = 1;
        }
    }
    return target;
}

// The times over that a battle or sweep asks for ("m"), from 1 to the most allowed.
std::int32_t multipleOf(const CommandContext& context) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, "m", 1), 1, kMaxMultiple));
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
void grantLuckyTicket(CommandContext& context, xBattleOutcome& outcome) {
    if (!chance(context, 4)) {
        return;
    }
    constexpr std::int32_t kRates[] = {20, 30, 40, 50};
    constexpr std::int32_t kGiftKinds[] = {1, 3, 4, 5, 6, 7, 8, 9};
    const std::int32_t kind = kGiftKinds[context.draws.below(std::size(kGiftKinds))];
    outcome.m_nLuckyTicket = 1;
    outcome.m_nLuckyTicketNo = 1 + static_cast<std::int32_t>(context.draws.below(9999));
    outcome.m_nLuckyGiftType = kind;
    outcome.m_nLuckyGiftNo = kind == 1 ? 20072 + static_cast<std::int32_t>(context.draws.below(9)) : 0;
    outcome.m_nLuckyGiftCnt = {1, 0, 0, 0, 0, 0};
    outcome.m_nLtrr = kRates[context.draws.below(std::size(kRates))];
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

    fight::Fight fought = battle::fightFormation(context, battle::stageMonsters(store, *stage, boss));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    const bool clearedBefore = dn <= (boss ? ui.lcbdn : ui.lcndn);
    if (fought.won && clearedBefore) {
        grantLuckyTicket(context, outcome);
    }
    battle::setSkip(outcome, clearedBefore || ui.vde >= battle::kSkipVipLevel, context.draws);

    rules::BattleTarget target{.dungeonNo = dn, .bossDungeon = boss};
    if (fought.won) {
        battle::stageReward(*stage, multiple, outcome);
        // A material of the region now and then.
        const std::int32_t material = 20072 + (dn / 1000 - 10 + dn % 100) % 9;
        if (chance(context, 3) && store.find<ItemTemplate>(material) != nullptr) {
            outcome.m_rewardItem1 = battle::dropItem(player, material, 1);
        }
        target = stageTarget(context, store, dn, boss, outcome);
    } else {
        // A loss within the day's free losses gives the energy back.
        const std::int32_t losses = ++player.serverOnly.dungeonLosses;
        if (losses <= battle::kFreeLossesPerDay) {
            outcome.m_nFree = 1;
            support::addSaturating(player.game.ui.ce, cost);
        }
    }
    outcome.m_nDungeonLoseMaxCnt = battle::kFreeLossesPerDay;
    outcome.m_nTodayDungeonLoseCnt = player.serverOnly.dungeonLosses;
    battle::applyOutcome(context, rules::OutcomeKind::Dungeon, target, outcome, fought.script.get());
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
    cJSON_AddArrayToObject(script, "f");
    cJSON_AddArrayToObject(script, "e");
    cJSON_AddArrayToObject(script, "t");
    xBattleOutcome outcome = battle::outcomeOf(true);
    battle::stageReward(*stage, multiple, outcome);
    // Each material of the stage may come, in the three item slots of the answer ("ri1" with the dragon-stone
    // keys as well).
    const std::vector<std::int32_t> materials = stageMaterials(store, dn);
    xOwnItem* slots[] = {&outcome.m_rewardItem1, &outcome.m_rewardItem2, &outcome.m_rewardItem3};
    size_t used = 0;
    for (const std::int32_t material : materials) {
        if (used < std::size(slots) && chance(context, materials.size() + 1)) {
            *slots[used++] = battle::dropItem(player, material, multiple);
        }
    }
    const rules::BattleTarget target = stageTarget(context, store, dn, false, outcome);
    grantLuckyTicket(context, outcome);
    battle::applyOutcome(context, rules::OutcomeKind::DungeonSweep, target, outcome, script);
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
