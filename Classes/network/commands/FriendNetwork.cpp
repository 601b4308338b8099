#include "network/commands/FriendNetwork.h"

#include "data/json/JsonFields.h"
#include "data/protocol/VillageCommands.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"

std::string FriendNetwork::getRequestMumbiFriendship(const std::string& messengerId) {
    return buildRequest(7001, {{"mbid", messengerId}});
}

std::string FriendNetwork::getRequestDeviceFriendship(int32_t userNo) {
    return buildRequest(protocol::kFriendRequestByUserNo, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestFriendshipConfirm(int32_t userNo) {
    return buildRequest(7003, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestFriendDelete(int32_t userNo) {
    return buildRequest(7005, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestFriendShipData(int32_t clean) {
    return buildRequest(7006, {{"clean", clean}});
}

std::string FriendNetwork::getRequestFriendSearch(const std::string& nick) {
    return buildRequest(protocol::kFriendSearch, {{"scn", nick}});
}

std::string FriendNetwork::getRequestRecommandList() {
    return buildRequest(7011, RequestParams::null());
}

std::string FriendNetwork::getRequestGiftEnergy(int32_t userNo) {
    return buildRequest(7012, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestReceiveEnergy(int32_t userNo) {
    return buildRequest(7013, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestInterception(int32_t block) {
    return buildRequest(1104, {{"blfs", block}});
}

std::string FriendNetwork::getRequestRandFriendList(int32_t count) {
    return buildRequest(7014, {{"cnt", count}});
}

std::string FriendNetwork::getRequestMumbiFriendInvite(const std::string& messengerIds) {
    return buildRequest(7008, {{"mbid", messengerIds}});
}

std::string FriendNetwork::getRequestMumbiFriendInviteList() {
    return buildRequest(7009, RequestParams::null());
}

namespace {

// Gifts beyond the answer's keep their values.
void giftsProcess(JsonValue json, std::array<xFriendGift, kFriendGifts>& gifts) {
    for (size_t i = 0; i < gifts.size() && i < json.size(); ++i) {
        gifts[i] = readFriendGift(json.at(i));
    }
}

}  // namespace

void FriendNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(reply, RsGate::Any, [](const xCommonResultsData& result) {
        const JsonValue rd = result.rd;
        switch (result.cmd) {
            case 7003:
                ex_pFriendConfirm->sr = rd["sr"].toInt32();
                ex_pFriendConfirm->tsd = rd["tsd"].toInt32();
                break;
            case 7006:
                ex_pUserGameInfo->friendships.clear();
                appendRecords(rd, ex_pUserGameInfo->friendships, readFriendShipData);
                break;
            case 7007:
                // Without "uno" nobody was found.
                if (rd["uno"].exists()) {
                    *ex_pFriendSearch = {.mbid = rd["mbid"].toString(),
                                         .uno = rd["uno"].toInt32(),
                                         .piu = rd["piu"].toString(),
                                         .fss = rd["fss"].toInt32()};
                } else {
                    *ex_pFriendSearch = {};
                }
                break;
            case 7011: {
                ex_pRecommandList->cnt = rd["cnt"].toInt32();
                giftsProcess(rd["gifts"], ex_pRecommandList->gifts);
                break;
            }
            case 7008:
                *ex_pFriendInvite = {.rt = rd["rt"].toInt32(), .rc = rd["rc"].toInt32()};
                break;
            case 7009: {
                xFriendInviteList& list = *ex_pFriendInviteList;
                list.invited.clear();
                for (const JsonValue id : rd["mbids"]) {
                    list.invited.push_back(id.toString());
                }
                list.cnt = rd["cnt"].toInt32();
                giftsProcess(rd["gifts"], list.gifts);
                break;
            }
            case 7014:
                ex_pRandFriendDataList->candidates.clear();
                appendRecords(rd, ex_pRandFriendDataList->candidates, readRandFriendData);
                break;
            default:
                break;
        }
    });
}
