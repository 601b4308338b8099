// The army skills' command: a level-up (5006), judged and applied by the same rules as the screen
// (data/rules/ArmySkills.h): the skill is open at the player's level, stays below it, its next level
// exists and the skill points pay for it. A refusal leaves the player as it was.
#include "data/rules/ArmySkills.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerEdits.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kCommandTrainTactics = 5006;

// Refusals.
constexpr std::int32_t kRcNoSuchSkill = 50060001;
constexpr std::int32_t kRcCannotRaise = 50060002;

CommandOutcome trainTactics(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const auto tacticsNo = static_cast<std::int32_t>(intAt(context.params, "tn", 0));
    xUserGameInfo records = edits::recordsOf(player);
    rules::ArmySkillView skill;
    if (!rules::armySkillOf(records, context.server.templates(), tacticsNo, skill)) {
        return {kRcNoSuchSkill, nullptr};
    }
    if (!rules::mayRaise(records, skill)) {
        return {kRcCannotRaise, nullptr};
    }
    rules::raiseArmySkill(records, tacticsNo, skill.cost);
    setInt(player.userInfo(), "sp", records.ui.sp);
    cJSON* list = player.list("ttl");
    cJSON* record = nullptr;
    cJSON_ArrayForEach(record, list) {
        if (intAt(record, "tn", 0) == tacticsNo) {
            break;
        }
    }
    if (record == nullptr) {
        record = cJSON_CreateObject();
        setInt(record, "tn", tacticsNo);
        cJSON_AddItemToArray(list, record);
    }
    setInt(record, "lv", rules::tacticsLevel(records, tacticsNo));
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration armySkillCommands([](CommandRegistry& registry) {
    registry.add(kCommandTrainTactics, trainTactics);
});

}  // namespace server
