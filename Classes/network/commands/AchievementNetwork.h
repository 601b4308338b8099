// Reading the achievement progress and claiming an achievement reward.
#pragma once

#include <cstdint>
#include <string>

#include "network/XBaseNetwork.h"

// The row claimed and its two rewards (8012).
struct AchievementRewardRequest {
    int32_t type = 0;       // "at"
    int32_t level = 0;      // "lv": the level of the row claimed
    int32_t giftType1 = 0;  // "gt1"
    int32_t count1 = 0;     // "cnt1"
    int32_t giftType2 = 0;  // "gt2"
    int32_t count2 = 0;     // "cnt2"
};

class AchievementNetwork : public XBaseNetwork {
  public:
    std::string getRequestAchievementListData();                                          // 8011
    std::string getRequestAchievementRewardData(const AchievementRewardRequest& reward);  // 8012

    // An achievement list replaces the process-wide one.
    void resposeDataPacketProcess(JsonValue reply);
};
