// Requests of the quests: accepting and completing them from the village and the tutorial. Their
// answers carry nothing but the result codes.
#pragma once

#include <cstdint>
#include <string>

#include "network/XBaseNetwork.h"

class QuestNetwork : public XBaseNetwork {
  public:
    std::string getRequestConsentQuestData(int32_t questNo);  // 3002
    // 3003; the own item numbers the client gave up to three reward items, 0 for none.
    std::string getRequestCompleteQuestData(int32_t questNo, int32_t ownNo1, int32_t ownNo2, int32_t ownNo3);
    std::string getRequestCompleteQuest(int32_t questNo);  // 3004, the tutorial's forced end
};
