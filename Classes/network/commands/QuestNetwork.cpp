/*
 * Builds the three quest requests from their arguments alone, with the quest number under "qn";
 * only the ordinary completion adds own item numbers, and it sends zeros for unused ones too.
 */
#include "network/commands/QuestNetwork.h"

#include "data/protocol/VillageCommands.h"
std::string QuestNetwork::getRequestConsentQuestData(int32_t questNo) {
    return buildRequest(protocol::kConsentQuest, {{"qn", questNo}});
}

std::string QuestNetwork::getRequestCompleteQuestData(int32_t questNo, int32_t ownNo1, int32_t ownNo2, int32_t ownNo3) {
    return buildRequest(protocol::kCompleteQuest, {{"qn", questNo}, {"on1", ownNo1}, {"on2", ownNo2}, {"on3", ownNo3}});
}

std::string QuestNetwork::getRequestCompleteQuest(int32_t questNo) {
    return buildRequest(protocol::kForceQuest, {{"qn", questNo}});
}
