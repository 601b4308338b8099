// Requests of the friend screens and of the character creation's name search: friendships, the friend
// list, searching players, the recommendation and random-candidate lists, the friend gift and blocking
// friend requests.
#pragma once

#include <cstdint>
#include <string>

#include "network/XBaseNetwork.h"

class FriendNetwork : public XBaseNetwork {
  public:
    std::string getRequestMumbiFriendship(const std::string& messengerId);  // 7001
    std::string getRequestDeviceFriendship(int32_t userNo);                 // 7101
    std::string getRequestFriendshipConfirm(int32_t userNo);                // 7003
    std::string getRequestFriendDelete(int32_t userNo);                     // 7005: a friend or a request
    std::string getRequestFriendShipData(int32_t clean);                    // 7006
    std::string getRequestFriendSearch(const std::string& nick);            // 7007: the nickname as typed
    std::string getRequestRecommandList();                                  // 7011
    std::string getRequestGiftEnergy(int32_t userNo);                       // 7012
    std::string getRequestReceiveEnergy(int32_t userNo);                    // 7013
    std::string getRequestInterception(int32_t block);                      // 1104: 1 blocks requests, 0 allows
    std::string getRequestRandFriendList(int32_t count);                    // 7014
    // The messenger platform's invitations, which only the dormant invitation page sends: 7008 with one id or
    // with ids each followed by ",", and 7009 for the invitation list.
    std::string getRequestMumbiFriendInvite(const std::string& messengerIds);
    std::string getRequestMumbiFriendInviteList();

    // Reads the results whose "rc" is 0 into the friend list and the friend result records.
    void resposeDataPacketProcess(JsonValue reply);
};
