// The village's commands: accepting, completing and the tutorial's forced end of quests, the encyclopedia
// reward, the guild role check and the pirate wait-time reset. They apply the same quest rules as the
// client, on the player's saved user data.
#include <algorithm>
#include <optional>
#include <string>

#include "data/protocol/CombatCommands.h"
#include "data/protocol/GuildCommands.h"
#include "data/protocol/VillageCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/Invasion.h"
#include "data/rules/Quests.h"
#include "data/rules/Rewards.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/Rewards.h"

namespace server {
namespace {

// Finds the quest's row in the server's template store. The pointer is null when no row has that
// number, so each quest handler tests it before reading a field.
const QuestTemplate* questRow(const CommandContext& context, std::int64_t questNo) {
    return context.server.templates().find<QuestTemplate>(questNo);
}

CommandOutcome consentQuest(CommandContext& context) {
    const std::int64_t questNo = intAt(context.params, "qn", 0);
    const QuestTemplate* quest = questRow(context, questNo);
    // The player's own entry for the quest, which holds its state and progress. The handlers write
    // through this pointer, so a change lands directly in the saved game data.
    xQuestStatus* status = context.player->game.getShowQuestListAtQuestNo(static_cast<std::int32_t>(questNo));
    // Both halves are needed: the row gives the quest's rules and the entry gives the player's
    // state. Every refusal in the quest handlers comes before the first write, so a refused
    // command leaves the entry as it was.
    if (!quest || !status) {
        return {protocol::kRcNoSuchQuest, nullptr};
    }
    if (status->ps != rules::kQuestOffered) {
        return {protocol::kRcQuestState, nullptr};
    }
    // The level equal to openlv is enough: with openlv 10, a player whose mhlv is 9 is refused and
    // one at 10 is accepted.
    if (context.player->game.ui.mhlv < quest->openlv) {
        return {protocol::kRcQuestState, nullptr};
    }
    rules::acceptQuest(*status, context.player->game.ui, *quest);
    return {kRcSuccess, nullptr};
}

CommandOutcome forceQuest(CommandContext& context) {
    const std::int64_t questNo = intAt(context.params, "qn", 0);
    const QuestTemplate* quest = questRow(context, questNo);
    xQuestStatus* status = context.player->game.getShowQuestListAtQuestNo(static_cast<std::int32_t>(questNo));
    if (!quest || !status) {
        return {protocol::kRcNoSuchQuest, nullptr};
    }
    // Only a tutorial's quest in progress ends this way.
    if (quest->questtype != rules::kQuestFunction || status->ps != rules::kQuestAccepted) {
        return {protocol::kRcQuestState, nullptr};
    }
    // The quest becomes done, not finished. Its reward and follow-up quests are still owed, and
    // completeQuest hands them out only from this state.
    status->ps = rules::kQuestDone;
    // The progress is set to the target as well, so that the entry does not say done with a count
    // that falls short.
    status->pn = quest->missiontargetvalue;
    // The tutorial has opened its function on the client by now; the server's count follows it.
    xUserInfo& ui = context.player->game.ui;
    rules::raiseProgress(ui.ofn, ui.londn, ui.lobdn, {.function = quest->completeopenfunction});
    return {kRcSuccess, nullptr};
}

// Closes a done quest. The state moves to finished before anything is paid out, so a repeated
// request fails the state test and cannot collect the reward twice.
CommandOutcome completeQuest(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::int64_t questNo = intAt(context.params, "qn", 0);
    const QuestTemplate* quest = questRow(context, questNo);
    xQuestStatus* status = player.game.getShowQuestListAtQuestNo(static_cast<std::int32_t>(questNo));
    if (!quest || !status) {
        return {protocol::kRcNoSuchQuest, nullptr};
    }
    if (status->ps != rules::kQuestDone) {
        return {protocol::kRcQuestState, nullptr};
    }
    status->ps = rules::kQuestFinished;
    xUserInfo& ui = player.game.ui;
    rules::raiseProgress(ui.ofn, ui.londn, ui.lobdn, rules::completeOpenings(*quest));
    // A quest may lead to several others or to none; each one is offered only after the openings
    // of this quest have been raised.
    for (const std::int32_t next : rules::followUpQuests(*quest)) {
        rules::offerQuest(player.game, next);
    }
    // Experience and gold are given whether or not an item follows, since they do not depend on
    // the own number the client sends.
    battle::giveReward(player, context.server.templates(), quest->rewardxp, quest->rewardgold);
    // The reward item goes to the own item the client numbered it with; none when the client had no room.
    const std::int64_t ownNo = intAt(context.params, "on1", 0);
    if (ownNo != 0 && quest->rewarditem1 != 0) {
        rules::receiveRewardItem(player.game,
                                 {.on = static_cast<std::int32_t>(ownNo),
                                  .in = quest->rewarditem1,
                                  .cnt = std::max(quest->rewarditem1cnt, 1)},
                                 false);
        player.game.ownItemsChanged();
    }
    return {kRcSuccess, nullptr};
}

// Pays the reward of the player's current encyclopedia level and moves the player on to the next.
// A claim needs the level to equal meeqlv and its record to have rst 1. Setting rst to 2 bars a
// second claim even at the last level, where meeqlv does not move.
CommandOutcome encyclopediaReward(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    xUserInfo& info = player.game.ui;
    const std::int64_t level = intAt(context.params, "eqlv", 0);
    if (level != info.meeqlv) {
        return {protocol::kRcNoEncyclopediaReward, nullptr};
    }
    // The last record of the level counts.
    xMakeEncyclopedia* record = nullptr;
    for (xMakeEncyclopedia& entry : player.game.makeEncyclopedia) {
        if (entry.eqlv == level) {
            record = &entry;
        }
    }
    if (!record || record->rst != 1) {
        return {protocol::kRcNoEncyclopediaReward, nullptr};
    }
    const EncyclopediaTemplate* row = nullptr;
    const EncyclopediaTemplate* next = nullptr;
    // Walks the table by position, skipping empty places, to find the level's row and the row that
    // follows it. The following row is the next one in table order, whatever its level.
    for (int position = 0; position < 20; ++position) {
        const EncyclopediaTemplate* candidate = store.block<EncyclopediaTemplate>().at(position);
        if (!candidate) {
            continue;
        }
        // This test must stay ahead of the match below, or the matching row would become its own
        // successor. With rows 10, 20 and 30 and level 20, the second pass sets row and the third
        // sets next to 30.
        if (row && !next) {
            next = candidate;
        }
        if (candidate->equiplv == level) {
            row = candidate;
        }
    }
    if (!row) {
        return {protocol::kRcNoEncyclopediaReward, nullptr};
    }
    const std::int64_t mainHero = info.mhn;
    // The main hero's number picks the column: up to 2 the assassin's item, 3 and 4 the paladin's,
    // and anything higher the archer's.
    const std::int32_t item = mainHero <= 2   ? row->assassinrewarditem
                              : mainHero <= 4 ? row->paladinrewarditem
                                              : row->archerrewarditem;
    // The claim is recorded even when the row has no item for this hero or the client sent no own
    // number.
    record->rst = 2;
    const std::int64_t ownNo = intAt(context.params, "on", 0);
    if (item != 0 && ownNo != 0) {
        rules::receiveRewardItem(player.game, {.on = static_cast<std::int32_t>(ownNo), .in = item, .cnt = 1}, false);
        player.game.ownItemsChanged();
    }
    // The next level joins the list; it is also the answer.
    const xMakeEncyclopedia added{.eqlv = next ? next->equiplv : static_cast<std::int32_t>(level)};
    if (next) {
        player.game.makeEncyclopedia.push_back(added);
        info.meeqlv = next->equiplv;
    }
    return {kRcSuccess, JsonPtr(toJson(added))};
}

CommandOutcome guildRole(CommandContext& context) {
    // The answer object stays owned by rd while it is filled, and is then moved into the outcome.
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "grole", context.player->game.ui.grole);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome resetInvasionWait(CommandContext& context) {
    if (context.player->game.ui.ivst != rules::kInvasionComing) {
        return {protocol::kRcInvasionNotComing, nullptr};
    }
    // The price is the setting's, whatever the client sent.
    const std::optional<rules::Price> price = rules::invasionWaitPrice(context.server.templates().setting());
    // A setting that yields no price is refused with the same code as a wait that is not running,
    // and nothing is charged.
    if (!price) {
        return {protocol::kRcInvasionNotComing, nullptr};
    }
    // A false result means the wait was not ended at this price, which the client is told with a
    // code of its own.
    if (!rules::endInvasionWait(context.player->game, *price)) {
        return {protocol::kRcInvasionWaitShort, nullptr};
    }
    return {kRcSuccess, nullptr};
}

// The handlers are local to this source, so the registry is how a request reaches them. A new
// handler needs its own line here.
const CommandRegistration villageCommands([](CommandRegistry& registry) {
    registry.add(protocol::kConsentQuest, consentQuest);
    registry.add(protocol::kCompleteQuest, completeQuest);
    registry.add(protocol::kForceQuest, forceQuest);
    registry.add(protocol::kEncyclopediaReward, encyclopediaReward);
    registry.add(protocol::kGuildRole, guildRole);
    registry.add(protocol::kResetInvasionWait, resetInvasionWait);
});

}  // namespace
}  // namespace server
