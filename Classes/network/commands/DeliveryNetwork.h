// Requests of the mail box ("delivery"): listing what waits for the player and receiving one entry.
#pragma once

#include <string>

#include "network/XBaseNetwork.h"

class DeliveryNetwork : public XBaseNetwork {
  public:
    std::string getRequestItemDeliveryList();                                      // 8080
    std::string getRequestItemDeliveryItemReceive(const std::string& requestKey);  // 8081: the entry's key

    // Reads the results whose "rc" is 0 into the mail list and the received-mail record.
    void resposeDataPacketProcess(JsonValue reply);
};
