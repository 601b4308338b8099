// Claiming a reward of the equipment encyclopedia.
#pragma once

#include <cstdint>
#include <string>

#include "network/XBaseNetwork.h"

class EncyclopediaNetwork : public XBaseNetwork {
  public:
    std::string getRequestEncyclopediaData(int32_t equipLevel, int32_t rewardOwnItemNo);  // 8013

    // A claimed level joins the player's encyclopedia list and becomes the highest rewarded level.
    void resposeDataPacketProcess(JsonValue reply);
};
