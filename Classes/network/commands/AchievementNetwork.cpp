/*
 * Builds the two achievement requests and turns a list answer into the process-wide achievement
 * list; a reward claim leaves only its result code.
 */
#include "network/commands/AchievementNetwork.h"

#include "data/json/JsonFields.h"
#include "data/protocol/AchievementCommands.h"
#include "data/state/ResultRecords.h"

std::string AchievementNetwork::getRequestAchievementListData() {
    return buildRequest(protocol::kAchievementList, RequestParams::null());
}

std::string AchievementNetwork::getRequestAchievementRewardData(const AchievementRewardRequest& reward) {
    return buildRequest(protocol::kAchievementReward, {{"at", reward.type},
                                                       {"lv", reward.level},
                                                       {"gt1", reward.giftType1},
                                                       {"cnt1", reward.count1},
                                                       {"gt2", reward.giftType2},
                                                       {"cnt2", reward.count2}});
}

void AchievementNetwork::resposeDataPacketProcess(JsonValue reply) {
    // The gate lets every "rs" through, but the default filter still demands "rc" 0, so a failed
    // list result leaves the old list in place.
    dispatchResults(reply, RsGate::Any, [](const xCommonResultsData& result) {
        if (result.cmd == protocol::kAchievementList) {
            // Rows are appended, so without clearing first a second read would show each
            // achievement twice.
            ex_pAchievementList->achievements.clear();
            appendRecords(result.rd, ex_pAchievementList->achievements, readAchievement);
        }
    });
}
