/*
 * Builds the friend requests and reads their answers into shared records, which other code can
 * then use. resposeDataPacketProcess switches on the command of each result and fills the record
 * that belongs to it. Lists are emptied before they are refilled, but the fixed gift arrays are
 * overwritten in place. The ex_p pointers are dereferenced without a test, so their records must
 * exist before an answer is read.
 */
#include "network/commands/FriendNetwork.h"

#include "data/json/JsonFields.h"
#include "data/protocol/FriendCommands.h"
#include "data/protocol/VillageCommands.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"

std::string FriendNetwork::getRequestMumbiFriendship(const std::string& messengerId) {
    return buildRequest(protocol::kFriendRequestById, {{"mbid", messengerId}});
}

// Asks for a friendship by player number, where getRequestMumbiFriendship names the player by
// messenger id; each way has its own command.
std::string FriendNetwork::getRequestDeviceFriendship(int32_t userNo) {
    return buildRequest(protocol::kFriendRequestByUserNo, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestFriendshipConfirm(int32_t userNo) {
    return buildRequest(protocol::kFriendConfirm, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestFriendDelete(int32_t userNo) {
    return buildRequest(protocol::kFriendDelete, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestFriendShipData(int32_t clean) {
    return buildRequest(protocol::kFriendList, {{"clean", clean}});
}

std::string FriendNetwork::getRequestFriendSearch(const std::string& nick) {
    return buildRequest(protocol::kFriendSearch, {{"scn", nick}});
}

std::string FriendNetwork::getRequestRecommandList() {
    return buildRequest(protocol::kRecommandList, RequestParams::null());
}

std::string FriendNetwork::getRequestGiftEnergy(int32_t userNo) {
    return buildRequest(protocol::kFriendGiveGift, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestReceiveEnergy(int32_t userNo) {
    return buildRequest(protocol::kFriendTakeGift, {{"uno", userNo}});
}

std::string FriendNetwork::getRequestInterception(int32_t block) {
    return buildRequest(protocol::kBlockFriendRequests, {{"blfs", block}});
}

std::string FriendNetwork::getRequestRandFriendList(int32_t count) {
    return buildRequest(protocol::kRandomPlayers, {{"cnt", count}});
}

// "mbid" can hold several ids in one string here. The caller joins them, as this builder passes
// the text on unchanged.
std::string FriendNetwork::getRequestMumbiFriendInvite(const std::string& messengerIds) {
    return buildRequest(protocol::kMumbiInvite, {{"mbid", messengerIds}});
}

std::string FriendNetwork::getRequestMumbiFriendInviteList() {
    return buildRequest(protocol::kMumbiInviteList, RequestParams::null());
}

namespace {

// Gifts beyond the answer's keep their values.
void giftsProcess(JsonValue json, std::array<xFriendGift, kFriendGifts>& gifts) {
    // Both bounds are needed: an answer with two gifts replaces places 0 and 1 and leaves the
    // others, and gifts beyond the array's size are ignored.
    for (size_t i = 0; i < gifts.size() && i < json.size(); ++i) {
        gifts[i] = readFriendGift(json.at(i));
    }
}

}  // namespace

void FriendNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(reply, RsGate::Any, [](const xCommonResultsData& result) {
        const JsonValue rd = result.rd;
        switch (result.cmd) {
            case protocol::kFriendConfirm:
                ex_pFriendConfirm->sr = rd["sr"].toInt32();
                ex_pFriendConfirm->tsd = rd["tsd"].toInt32();
                break;
            case protocol::kFriendList:
                // Without this the previous friends would stay in the list beside the new ones.
                // The records are read from rd itself, not from a key inside it.
                ex_pUserGameInfo->friendships.clear();
                appendRecords(rd, ex_pUserGameInfo->friendships, readFriendShipData);
                break;
            case protocol::kFriendSearch:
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
            case protocol::kRecommandList: {
                ex_pRecommandList->cnt = rd["cnt"].toInt32();
                giftsProcess(rd["gifts"], ex_pRecommandList->gifts);
                break;
            }
            // This "rc" is a field inside rd and is stored for the caller. It is separate from the
            // result's own "rc", which had to be 0 for the result to get here.
            case protocol::kMumbiInvite:
                *ex_pFriendInvite = {.rt = rd["rt"].toInt32(), .rc = rd["rc"].toInt32()};
                break;
            case protocol::kMumbiInviteList: {
                xFriendInviteList& list = *ex_pFriendInviteList;
                // Only the ids are cleared. cnt is overwritten below, and gifts keeps its old
                // values wherever the answer brings fewer.
                list.invited.clear();
                for (const JsonValue id : rd["mbids"]) {
                    list.invited.push_back(id.toString());
                }
                list.cnt = rd["cnt"].toInt32();
                giftsProcess(rd["gifts"], list.gifts);
                break;
            }
            case protocol::kRandomPlayers:
                // Each answer replaces the earlier candidates instead of adding to them.
                ex_pRandFriendDataList->candidates.clear();
                appendRecords(rd, ex_pRandFriendDataList->candidates, readRandFriendData);
                break;
            // Results of the other commands, such as deleting a friend, sending or taking a gift
            // and blocking requests, store nothing here.
            default:
                break;
        }
    });
}
