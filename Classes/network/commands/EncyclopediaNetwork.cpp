/*
 * Builds the request that claims an encyclopedia reward and enters the answered level into the
 * player's shared game data.
 */
#include "network/commands/EncyclopediaNetwork.h"

#include "data/json/JsonValue.h"
#include "data/protocol/VillageCommands.h"
#include "data/state/UserGameInfo.h"

std::string EncyclopediaNetwork::getRequestEncyclopediaData(int32_t equipLevel, int32_t rewardOwnItemNo) {
    return buildRequest(protocol::kEncyclopediaReward, {{"eqlv", equipLevel}, {"on", rewardOwnItemNo}});
}

void EncyclopediaNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(reply, RsGate::Any, [](const xCommonResultsData& result) {
        if (result.cmd != protocol::kEncyclopediaReward) {
            return;
        }
        const xMakeEncyclopedia level = readMakeEncyclopedia(result.rd);
        // The list entry and ui.meeqlv come from the same record and must change together, or the
        // two would disagree about the claimed level.
        ex_pUserGameInfo->makeEncyclopedia.push_back(level);
        ex_pUserGameInfo->ui.meeqlv = level.eqlv;
    });
}
