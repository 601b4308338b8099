// The village's commands: accepting, completing and the tutorial's forced end of quests, the encyclopedia
// reward, the guild role check and the pirate wait-time reset. They apply the same quest rules as the
// client, on the player's saved user data.
#include <algorithm>
#include <string>

#include "data/rules/Currency.h"
#include "data/rules/Quests.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerEdits.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kCommandConsentQuest = 3002;
constexpr std::int32_t kCommandCompleteQuest = 3003;
constexpr std::int32_t kCommandForceQuest = 3004;
constexpr std::int32_t kCommandEncyclopediaReward = 8013;
constexpr std::int32_t kCommandGuildRole = 9004;
constexpr std::int32_t kCommandResetInvasionWait = 2022;

// Refusals of the village's commands.
constexpr std::int32_t kRcNoSuchQuest = 30000001;
constexpr std::int32_t kRcQuestState = 30000002;
constexpr std::int32_t kRcNoReward = 80130001;
constexpr std::int32_t kRcNotEnough = 20220001;
constexpr std::int32_t kRcNoInvasion = 20220002;

// The invasion states ("ivst").
constexpr std::int64_t kInvasionComing = 1;
constexpr std::int64_t kInvasionArrived = 2;

const QuestTemplate* questRow(const CommandContext& context, std::int64_t questNo) {
    return context.server.templates().find<QuestTemplate>(questNo);
}

CommandOutcome consentQuest(CommandContext& context) {
    const std::int64_t questNo = intAt(context.params, "qn", 0);
    const QuestTemplate* quest = questRow(context, questNo);
    xQuestStatus* status = context.player->game.getShowQuestListAtQuestNo(static_cast<std::int32_t>(questNo));
    if (!quest || !status) {
        return {kRcNoSuchQuest, nullptr};
    }
    if (status->ps != rules::kQuestOffered) {
        return {kRcQuestState, nullptr};
    }
    if (context.player->game.ui.mhlv < quest->openlv) {
        return {kRcQuestState, nullptr};
    }
    status->ps = rules::kQuestAccepted;
    edits::raiseOpenings(*context.player, rules::acceptOpenings(*quest));
    return {kRcSuccess, nullptr};
}

CommandOutcome forceQuest(CommandContext& context) {
    const std::int64_t questNo = intAt(context.params, "qn", 0);
    const QuestTemplate* quest = questRow(context, questNo);
    xQuestStatus* status = context.player->game.getShowQuestListAtQuestNo(static_cast<std::int32_t>(questNo));
    if (!quest || !status) {
        return {kRcNoSuchQuest, nullptr};
    }
    // Only a tutorial's quest in progress ends this way.
    if (quest->questtype != rules::kQuestFunction || status->ps != rules::kQuestAccepted) {
        return {kRcQuestState, nullptr};
    }
    status->ps = rules::kQuestDone;
    status->pn = quest->missiontargetvalue;
    // The tutorial has opened its function on the client by now; the server's count follows it.
    edits::raiseOpenings(*context.player, {.function = quest->completeopenfunction});
    return {kRcSuccess, nullptr};
}

CommandOutcome completeQuest(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::int64_t questNo = intAt(context.params, "qn", 0);
    const QuestTemplate* quest = questRow(context, questNo);
    xQuestStatus* status = player.game.getShowQuestListAtQuestNo(static_cast<std::int32_t>(questNo));
    if (!quest || !status) {
        return {kRcNoSuchQuest, nullptr};
    }
    if (status->ps != rules::kQuestDone) {
        return {kRcQuestState, nullptr};
    }
    status->ps = rules::kQuestFinished;
    edits::raiseOpenings(player, rules::completeOpenings(*quest));
    for (const std::int32_t next : rules::followUpQuests(*quest)) {
        edits::offerQuest(player, next);
    }
    edits::addGold(player, quest->rewardgold);
    edits::gainPartyExperience(player, context.server.templates(), quest->rewardxp);
    // The reward item goes to the own item the client numbered it with; none when the client had no room.
    const std::int64_t ownNo = intAt(context.params, "on1", 0);
    if (ownNo != 0 && quest->rewarditem1 != 0) {
        edits::addItemAs(player, static_cast<std::int32_t>(ownNo), quest->rewarditem1,
                         std::max(quest->rewarditem1cnt, 1));
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome encyclopediaReward(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    xUserInfo& info = player.game.ui;
    const std::int64_t level = intAt(context.params, "eqlv", 0);
    if (level != info.meeqlv) {
        return {kRcNoReward, nullptr};
    }
    // The last record of the level counts.
    xMakeEncyclopedia* record = nullptr;
    for (xMakeEncyclopedia& entry : player.game.makeEncyclopedia) {
        if (entry.eqlv == level) {
            record = &entry;
        }
    }
    if (!record || record->rst != 1) {
        return {kRcNoReward, nullptr};
    }
    const EncyclopediaTemplate* row = nullptr;
    const EncyclopediaTemplate* next = nullptr;
    for (int position = 0; position < 20; ++position) {
        const EncyclopediaTemplate* candidate = store.block<EncyclopediaTemplate>().at(position);
        if (!candidate) {
            continue;
        }
        if (row && !next) {
            next = candidate;
        }
        if (candidate->equiplv == level) {
            row = candidate;
        }
    }
    if (!row) {
        return {kRcNoReward, nullptr};
    }
    const std::int64_t mainHero = info.mhn;
    const std::int32_t item = mainHero <= 2   ? row->assassinrewarditem
                              : mainHero <= 4 ? row->paladinrewarditem
                                              : row->archerrewarditem;
    record->rst = 2;
    const std::int64_t ownNo = intAt(context.params, "on", 0);
    if (item != 0 && ownNo != 0) {
        edits::addItemAs(player, static_cast<std::int32_t>(ownNo), item, 1);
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
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "grole", context.player->game.ui.grole);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome resetInvasionWait(CommandContext& context) {
    xUserInfo& info = context.player->game.ui;
    if (info.ivst != kInvasionComing) {
        return {kRcNoInvasion, nullptr};
    }
    // The price is the setting's, whatever the client sent.
    const SettingTemplate& setting = context.server.templates().setting();
    const std::optional<rules::Currency> currency = rules::currencyFromCode(setting.invasionwaittimeresetbuytype);
    if (!currency) {
        return {kRcNoInvasion, nullptr};
    }
    if (!edits::pay(*context.player, *currency, setting.invasionwaittimeresetprice)) {
        return {kRcNotEnough, nullptr};
    }
    info.ivst = kInvasionArrived;
    info.nivt = context.now;
    return {kRcSuccess, nullptr};
}

const CommandRegistration villageCommands([](CommandRegistry& registry) {
    registry.add(kCommandConsentQuest, consentQuest);
    registry.add(kCommandCompleteQuest, completeQuest);
    registry.add(kCommandForceQuest, forceQuest);
    registry.add(kCommandEncyclopediaReward, encyclopediaReward);
    registry.add(kCommandGuildRole, guildRole);
    registry.add(kCommandResetInvasionWait, resetInvasionWait);
});

}  // namespace
}  // namespace server
