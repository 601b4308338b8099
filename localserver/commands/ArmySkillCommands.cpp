// The army skills' command: a level-up (5006), judged and applied by the same rules as the screen
// (data/rules/ArmySkills.h): the skill is open at the player's level, stays below it, its next level
// exists and the skill points pay for it. A refusal leaves the player as it was.
#include "data/protocol/HeroCommands.h"
#include "data/rules/ArmySkills.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"

namespace server {
namespace {

CommandOutcome trainTactics(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const std::int64_t tacticsNo = intAt(context.params, "tn", 0);
    rules::ArmySkillInfo skill;
    if (tacticsNo != static_cast<std::int32_t>(tacticsNo) ||
        !rules::armySkillOf(game, context.server.templates(), static_cast<std::int32_t>(tacticsNo), skill)) {
        return {protocol::kRcNoSuchTactics, nullptr};
    }
    if (!rules::mayRaise(game, skill)) {
        return {protocol::kRcCannotRaiseTactics, nullptr};
    }
    rules::raiseArmySkill(game, skill.tacticsNo, skill.cost);
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration armySkillCommands([](CommandRegistry& registry) {
    registry.add(protocol::kTrainTactics, trainTactics);
});

}  // namespace server
