// The pub's hire (5003): the server checks the hero by the pub's own rules (data/rules/Pub.h), makes the
// hero and applies the hire as the screen does when the answer comes.
#include "data/protocol/PubCommands.h"
#include "data/rules/Pub.h"
#include "data/rules/Rewards.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/Rewards.h"
#include "localserver/commands/AchievementCommands.h"

namespace server {
namespace {

CommandOutcome hireHero(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const xTemplateData& tables = context.server.templates();
    const std::int64_t heroNo = intAt(context.params, "hn", 0);
    if (heroNo < rules::kFirstPubHeroNo || heroNo > rules::kLastPubHeroNo) {
        return {protocol::kRcHireNoSuchHero, nullptr};
    }
    const auto number = static_cast<std::int32_t>(heroNo);
    const std::optional<rules::PubMercenarInfo> entry = rules::pubEntry(records, tables, number, -1);
    // A hero the pub does not list (hidden, or above the grade) cannot be hired, unless it was dismissed.
    if (!entry || (entry->ownership == rules::Ownership::Never && (entry->hidden || entry->locked))) {
        return {protocol::kRcHireNoSuchHero, nullptr};
    }
    if (rules::heroCapReached(records)) {
        return {protocol::kRcHireCap, nullptr};
    }
    switch (rules::hireState(records, tables, *entry).block) {
        case rules::HireBlock::None:
            break;
        case rules::HireBlock::Honor:
            return {protocol::kRcHireHonor, nullptr};
        case rules::HireBlock::Gold:
            return {protocol::kRcHireGold, nullptr};
        case rules::HireBlock::Level:
            return {protocol::kRcHireLevel, nullptr};
        case rules::HireBlock::AlreadyOwned:
            return {protocol::kRcHireOwned, nullptr};
    }
    // The hero as the table makes it; a dismissed one comes back at the level it left with.
    xUserGameInfo made;
    rules::OwnHeroAdd(made, tables, number);
    xOwnHero hero = made.ownHeroes.front();
    if (entry->ownership == rules::Ownership::Dismissed && entry->level > 1) {
        battle::setHeroLevel(hero, entry->level);
        if (const LevelInfoTemplate* level = tables.find<LevelInfoTemplate>(entry->level)) {
            hero.xp = level->accruedexp;
        }
    }
    hero.pos = kNoFormationPosition;
    rules::applyHire(records, hero, rules::hirePrice(*entry, tables));
    advanceAchievement(*context.player, kAchievementHires, 1);
    return {kRcSuccess, JsonPtr(toJson(hero))};
}

}  // namespace

const CommandRegistration pubCommands([](CommandRegistry& registry) { registry.add(protocol::kHireHero, hireHero); });

}  // namespace server
