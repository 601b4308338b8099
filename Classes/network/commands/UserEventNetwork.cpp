/*
 * Builds the requests of events, coupons, the gamble, the guild market, friend returns, the lucky
 * box and the rune spin, and reads their answers. Each answer passes through dispatchResults to
 * one switch on the command. State that screens share, such as the event list, the gamble and the
 * player's record, is written in place through the ex_ pointers, while one-off rewards are kept in
 * members. Items among the rewards are only recorded here; this code does not add them to the
 * owned items.
 */
#include "network/commands/UserEventNetwork.h"

#include "data/json/JsonFields.h"
#include "data/protocol/AirshipCommands.h"
#include "data/protocol/FriendCommands.h"
#include "data/protocol/GambleCommands.h"
#include "data/protocol/GuildCommands.h"
#include "data/protocol/VillageCommands.h"
#include "data/rules/Gamble.h"
#include "data/rules/GuildMarket.h"
#include "data/state/OwnRecords.h"
#include "data/state/UserGameInfo.h"

namespace {

// The gamble's eleven state values, from the object that carries them.
void gambleStateProcess(JsonValue json, xGambleData& gamble) {
    // The state answer passes its nested "gamble" object, the dice answer its "rd" itself. All
    // eleven fields are overwritten each time, so an answer must carry the full state: a missing
    // key does not keep the old value.
    gamble.curidx = json["curidx"].toInt32();
    gamble.rct = json["rct"].toInt32();
    gamble.rcp = json["rcp"].toInt32();
    gamble.dct = json["dct"].toInt32();
    gamble.dcp = json["dcp"].toInt32();
    gamble.gcrb = json["gcrb"].toInt32();
    gamble.gcwr = json["gcwr"].toInt32();
    gamble.cdtn = json["cdtn"].toInt32();
    gamble.ndtn = json["ndtn"].toInt32();
    gamble.dn1 = json["dn1"].toInt32();
    gamble.dn2 = json["dn2"].toInt32();
}

// These three values live in the player's record, not in the gamble data. The state and reward
// answers bring them; the dice answer does not, and there "gbrw" is worked out from the new state.
void gamblePeriodProcess(JsonValue rd, xUserInfo& user) {
    user.gbst = rd["gbst"].toInt32();
    user.gbet = rd["gbet"].toInt32();
    user.gbrw = rd["gbrw"].toInt32();
}

// Reads two levels: the result and the texts lie directly in "rd", the gift inside its "reward"
// object. The returned pointer is never null, so callers may adjust the record at once.
std::unique_ptr<xFriendReturnRewardData> rewardDataOf(JsonValue rd) {
    const JsonValue reward = rd["reward"];
    return std::make_unique<xFriendReturnRewardData>(xFriendReturnRewardData{
        .result = rd["result"].toInt32(),
        .giftType = reward["rgt"].toInt32(),
        .primaryNo = reward["rpn"].toInt32(),
        .count = reward["rcnt"].toInt32(),
        .comment1 = rd["cmt1"].toString(),
        .comment2 = rd["cmt2"].toString(),
    });
}

}  // namespace

std::string UserEventNetwork::getRequestUserEventListData() {
    return buildRequest(protocol::kEventList, RequestParams::null());
}

std::string UserEventNetwork::getRequestUserEventRewardData(const EventRewardRequest& reward) {
    return buildRequest(protocol::kEventReward, {{"evn", reward.eventNo},
                                                 {"rgt", reward.giftType},
                                                 {"rpn", reward.primaryNo},
                                                 {"rcnt", reward.count},
                                                 {"on", reward.ownItemNo}});
}

std::string UserEventNetwork::getRequestUserEventParticipation(int32_t eventNo) {
    return buildRequest(protocol::kEventParticipation, {{"evn", eventNo}});
}

std::string UserEventNetwork::getRequestReviewEventRewardData() {
    return buildRequest(protocol::kReviewReward, RequestParams::null());
}

std::string UserEventNetwork::getRequestUseCoupon(const std::string& code) {
    return buildRequest(protocol::kUseCoupon, {{"cpno", code}});
}

std::string UserEventNetwork::getRequestExternalCoupon(int32_t eventNo) {
    return buildRequest(protocol::kExternalCoupon, {{"evn", eventNo}});
}

std::string UserEventNetwork::getRequestGambleData(int32_t refresh, int32_t redrawCurrency, int32_t redrawPrice) {
    // The currency and price use the keys "rct" and "rcp", the same ones under which the gamble
    // state arrives; the dice request does likewise with "dct" and "dcp".
    return buildRequest(protocol::kGambleState, {{"refresh", refresh}, {"rct", redrawCurrency}, {"rcp", redrawPrice}});
}

std::string UserEventNetwork::getRequestGambleDice(int32_t diceCurrency, int32_t dicePrice, int32_t sureRoll) {
    return buildRequest(protocol::kGambleDice, {{"dct", diceCurrency}, {"dcp", dicePrice}, {"lk", sureRoll}});
}

std::string UserEventNetwork::getRequestGamebleReward(int32_t currentIndex) {
    return buildRequest(protocol::kGambleReward, {{"curidx", currentIndex}});
}

std::string UserEventNetwork::getRequestBuyGuildMarketItem(const GuildMarketPurchase& purchase) {
    return buildRequest(protocol::kBuyGuildMarketItem, {{"order", purchase.order},
                                                        {"gt", purchase.giftType},
                                                        {"pn", purchase.primaryNo},
                                                        {"cnt", purchase.count},
                                                        {"on", purchase.ownItemNo},
                                                        {"db", purchase.doubled}});
}

// Takes no arguments: the ids come from the shared friend array as it stands at the call, so that
// array has to be filled first. With no friends an empty "fl" array is still sent.
std::string UserEventNetwork::getRequestFriendReturnStatus() {
    std::vector<RequestValue> ids;
    for (const xAppFriend& appFriend : ex_AppFriendArray) {
        ids.emplace_back(appFriend.id);
    }
    return buildRequest(protocol::kFriendReturnStatus, {{"fl", RequestParams::array(std::move(ids))}});
}

std::string UserEventNetwork::getRequestFriendReturn(const std::string& authId) {
    return buildRequest(protocol::kFriendReturnCall, {{"frauthid", authId}});
}

std::string UserEventNetwork::getRequestRateReward(int32_t ruby) {
    return buildRequest(protocol::kFriendReturnChest, {{"rb", ruby}});
}

std::string UserEventNetwork::getRequestBuyLuckyBox(int32_t version, int32_t ruby) {
    return buildRequest(protocol::kBuyLuckyBox, {{"ver", version}, {"rb", ruby}});
}

std::string UserEventNetwork::getRequestHeavenRuneSpineRune(int32_t ruby) {
    return buildRequest(protocol::kHeavenRuneSpin, {{"rb", ruby}});
}

std::string UserEventNetwork::getRequestSpinRuneReward(int32_t matchCount) {
    return buildRequest(protocol::kSpinRuneReward, {{"src", matchCount}});
}

void UserEventNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(reply, RsGate::Any,
                    [this](const xCommonResultsData& result) { resultProcess(result.cmd, result.rd); });
}

void UserEventNetwork::resultProcess(int32_t command, JsonValue rd) {
    switch (command) {
        case protocol::kEventList:
            // appendRecords adds to the vector it is given, so without this clear a second answer
            // would list its events after the old ones.
            ex_pUserEventList->events.clear();
            appendRecords(rd, ex_pUserEventList->events, readUserEvent);
            break;
        case protocol::kEventReward:
            *ex_pUserEventReward = readUserEvent(rd);
            break;
        case protocol::kUseCoupon:
            *ex_pCouponRewardInfo = {.irc = rd["irc"].toString(),
                                     .gt = rd["gt"].toInt32(),
                                     .pn = rd["pn"].toInt32(),
                                     .cnt = rd["cnt"].toInt32(),
                                     .on = rd["on"].toInt32()};
            break;
        case protocol::kExternalCoupon:
            *ex_pExternalCupon = {.cn = rd["cn"].toString(), .link = rd["link"].toString()};
            break;
        case protocol::kBuyGuildMarketItem:
            // The server's lock replaces the one the market set by the device's clock.
            for (const JsonValue lock : rd["gmpl"]) {
                // Runs once for each entry of "gmpl", so an empty or missing list leaves the
                // player's locks as they were.
                rules::setGuildMarketLock(*ex_pUserGameInfo, readGuildMarketPurchaseData(lock));
            }
            break;
        case protocol::kGambleState: {
            gamblePeriodProcess(rd, ex_pUserGameInfo->ui);
            const JsonValue gamble = rd["gamble"];
            // Boxes beyond the answer's list keep their values.
            const JsonValue rewards = gamble["rl"];
            // The loop ends at the shorter of the two lists. With 8 boxes and 5 entries, boxes 0
            // to 4 are written; with more entries than boxes the surplus is ignored, which keeps
            // the index inside the box container.
            for (size_t i = 0; i < ex_pGambleData->rewards.size() && i < rewards.size(); ++i) {
                const xGiftType gift = readGiftType(rewards.at(i));
                xGambleRewardData& box = ex_pGambleData->rewards[i];
                box.gt = gift.m_nGiftType;
                box.pn = gift.m_nPrimaryNo;
                box.cnt = gift.m_nCount;
                box.etc1 = gift.m_nEtc1;
            }
            gambleStateProcess(gamble, *ex_pGambleData);
            break;
        }
        case protocol::kGambleDice:
            gambleStateProcess(rd, *ex_pGambleData);
            // Has to follow gambleStateProcess, because the reward state is derived from the
            // values this roll has just brought. In the other order it would describe the state
            // before the roll.
            ex_pUserGameInfo->ui.gbrw = rules::gambleStateAfterRoll(*ex_pGambleData);
            break;
        case protocol::kGambleReward:
            gamblePeriodProcess(rd, ex_pUserGameInfo->ui);
            // Cleared before reading, so the array holds the rewards of the latest answer only and
            // is empty when that answer lists none.
            m_arrGambleReward.clear();
            for (const JsonValue reward : rd["rewards"]) {
                // The item is kept beside the gift's numbers and may be empty when "oi" holds
                // none. Whoever uses the list must test it, and must add it to the owned items if
                // it belongs there.
                m_arrGambleReward.push_back({
                    .gt = reward["gt"].toInt32(),
                    .pn = reward["pn"].toInt32(),
                    .cnt = reward["cnt"].toInt32(),
                    .etc1 = reward["etc1"].toInt32(),
                    .item = ownItemDataProcess(reward["oi"]),
                });
            }
            break;
        case protocol::kFriendReturnStatus: {
            xFriendReturnData& status = *ex_pFriendReturnData;
            status.result = rd["result"].toInt32();
            // The status is updated in place, so the old ids have to go first; the other fields
            // are simply overwritten.
            status.fl.clear();
            for (const JsonValue id : rd["fl"]) {
                status.fl.push_back({.id = id.toString()});
            }
            status.returneecnt = rd["returneecnt"].toInt32();
            status.rrnrb = rd["rrnrb"].toInt32();
            status.rrnfc = rd["rrnfc"].toInt32();
            status.rrufc = rd["rrufc"].toInt32();
            status.rrcmt1 = rd["rrcmt1"].toString();
            status.rrcmt2 = rd["rrcmt2"].toString();
            break;
        }
        case protocol::kFriendReturnCall:
            m_nFriendReturnResult = rd["result"].toInt32();
            break;
        case protocol::kFriendReturnChest:
            // Only three counters of the shared status are refreshed here. The friend list,
            // "rrnrb" and the two status texts keep what the last status answer gave. The record
            // itself shares its member with the friend-return reward and the lucky box, so a later
            // answer replaces one not yet fetched.
            m_pRewardData = rewardDataOf(rd);
            ex_pFriendReturnData->returneecnt = rd["returneecnt"].toInt32();
            ex_pFriendReturnData->rrnfc = rd["rrnfc"].toInt32();
            ex_pFriendReturnData->rrufc = rd["rrufc"].toInt32();
            break;
        case protocol::kFriendReturnReward:
            m_pRewardData = rewardDataOf(rd);
            // This answer has a single text under "cmt", whereas rewardDataOf looks for "cmt1" and
            // "cmt2". The first comment is therefore set again and the second emptied, which must
            // come after the record has been created.
            m_pRewardData->comment1 = rd["cmt"].toString();
            m_pRewardData->comment2.clear();
            break;
        case protocol::kBuyLuckyBox:
            m_pRewardData = rewardDataOf(rd);
            break;
        case protocol::kHeavenRuneSpin:
            ex_pUserGameInfo->ui.hbsrc = rd["src"].toInt32();
            break;
        case protocol::kSpinRuneReward: {
            auto reward = std::make_unique<xSpinRuneReward>();
            const JsonValue gifts = rd["rl"];
            // The gifts sit in a container whose size is set by the record, so the loop is bounded
            // by both sizes. Entries the answer does not reach keep their default value, and
            // surplus ones are dropped.
            for (size_t i = 0; i < reward->gifts.size() && i < gifts.size(); ++i) {
                reward->gifts[i] = readGiftType(gifts.at(i));
            }
            reward->heavenRewardItem = ownItemDataProcess(rd["hroi"]);
            reward->drgd = rd["drgd"].toInt32();
            reward->openedHeavenRuin = heavenOpenRuinDataProcess(rd["ohrd"]);
            // Stored only once every field is filled, replacing any earlier reward. The item and
            // the opened ruin are carried in the record alone; nothing here applies them to the
            // player.
            m_pSpinRuneReward = std::move(reward);
            break;
        }
        default:
            break;
    }
}
