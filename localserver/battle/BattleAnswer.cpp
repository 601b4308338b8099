/*
 * Carries a battle command from the party to the finished answer. fightFormation builds the party,
 * generates the fight and fills its script with neutral reward keys. The command then decides
 * rewards in an outcome started by outcomeOf, and applyOutcome books them on the player and writes
 * them over those neutral keys.
 */
#include "localserver/battle/BattleAnswer.h"

#include <algorithm>

#include "data/rules/BattleRules.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/Rewards.h"

namespace server::battle {

std::vector<fight::Fighter> formation(const PlayerRecord& player) {
    std::vector<fight::Fighter> party;
    for (const xOwnHero& hero : player.game.ownHeroes) {
        // Heroes at a negative position, such as the veteran's fifth hired hero at -1, stay out of
        // the fight.
        if (hero.pos >= 0 && hero.pos <= fight::kHiddenPosition) {
            party.push_back(fight::heroFighter(hero));
        }
    }
    // Sorting comes before the cut below, so the fighters dropped are those with the highest
    // positions. Heroes sharing a position keep their order in ownHeroes.
    std::stable_sort(party.begin(), party.end(),
                     [](const fight::Fighter& a, const fight::Fighter& b) { return a.position < b.position; });
    if (party.size() > fight::kMaxFighters) {
        party.resize(fight::kMaxFighters);
    }
    return party;
}

fight::Fight fightFormation(CommandContext& context, std::vector<fight::Fighter> enemies) {
    fight::Setup setup;
    setup.friends = formation(*context.player);
    setup.enemies = std::move(enemies);
    setup.forcedWin = context.server.controls().fightOutcome();
    fight::Fight fought = fight::generate(setup, context.draws);
    if (fought.script != nullptr) {
        addRewardKeys(fought.script.get());
    }
    return fought;
}

xBattleOutcome outcomeOf(bool won) {
    xBattleOutcome outcome;
    outcome.m_nVersus = won ? 1 : 0;
    outcome.m_nLuckyTicketNo = -1;
    outcome.m_nLuckyGiftType = -1;
    outcome.m_nLuckyGiftNo = -1;
    outcome.m_nLuckyGiftCnt.fill(-1);
    return outcome;
}

void addRewardKeys(cJSON* script) {
    xBattleOutcome neutral = outcomeOf(false);
    // The fight's result is read back first, as writing a plain neutral outcome would turn a won
    // script into a lost one. A script without "vs" counts as lost.
    neutral.m_nVersus = static_cast<std::int32_t>(intAt(script, "vs", 0));
    writeBattleOutcome(script, neutral);
}

void setSkip(xBattleOutcome& outcome, bool allowed, Draws& draws) {
    const auto turn = static_cast<std::int32_t>(draws.below(1000));
    // The permission is the offset added to a multiple of kSkipModulus: a turn of 7 gives 7 *
    // kSkipModulus when allowed and 2 more when not. The draw is made in both cases.
    outcome.m_nNow = turn * rules::kSkipModulus + (allowed ? 0 : 2);
    outcome.m_nSkip = kSkipVipLevel;
}

rules::AppliedOutcome applyOutcome(CommandContext& context, rules::OutcomeKind kind, const rules::BattleTarget& target,
                                   xBattleOutcome& outcome, cJSON* answer, rules::BattleRecords records) {
    PlayerRecord& player = *context.player;
    // Energy is copied from the record here, so the command must have taken its cost before
    // calling.
    outcome.m_nCurEnergy = player.game.ui.ce;
    outcome.m_nExtraEnergy = player.game.ui.ee;
    outcome.m_nEnergyUnitRechargeTime = player.game.ui.eurt;
    rules::AppliedOutcome applied =
        rules::applyBattleOutcome(context.server.templates(), kind, target, outcome, records);
    for (const rules::LevelRise& rise : applied.rises) {
        if (xOwnHero* hero = player.game.getOwnHeroAtHeroNo(rise.heroNo)) {
            // Stats are set once for the final level, even when a hero rose several levels.
            setHeroLevel(*hero, rise.to);
        }
    }
    writeBattleOutcome(answer, outcome);
    return applied;
}

rules::AppliedOutcome applyOutcome(CommandContext& context, rules::OutcomeKind kind, const rules::BattleTarget& target,
                                   xBattleOutcome& outcome, cJSON* answer) {
    return applyOutcome(context, kind, target, outcome, answer, {.player = context.player->game});
}

}  // namespace server::battle
