/*
 * Shows the received requests as rows over the player's friendship array and changes that array as
 * they are accepted or refused. An acceptance waits for the server's result before the record
 * changes, while a refusal changes the record at once and then sends it. Both end in
 * onSetReqRecvList, which rebuilds the rows, the counts and the badges together. Rows refer to
 * records by array position, so they hold only until the array changes; work that finishes later
 * finds its record again by user number.
 */
#include "friend/FriendReqRecvRootLayer.h"

#include "data/rules/Friends.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "network/commands/FriendNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace friends {

eng::RefPtr<eng::Scene> FriendReqRecvRootLayer::scene() {
    eng::RefPtr<FriendReqRecvRootLayer> layer = eng::makeRef<FriendReqRecvRootLayer>();
    return layer->onInitLoadData() ? sceneWith(layer) : nullptr;
}

bool FriendReqRecvRootLayer::onInitLoadData() {
    if (!initFrame(kRequestsTab)) {
        return false;
    }
    // The labels have to exist before onSetReqRecvList below writes to them.
    initRight();
    // An error during an acceptance leaves the screen shut until the restart. An acceptance answered without
    // its result cannot say whether the friendship was made: it is a server failure, and the restart reads
    // the friendships again, rather than the refusal's message for a friendship the server may have made.
    AnswerPolicy policy;
    policy.requiredKeys = {{.tag = kConfirmTag, .key = "sr"}};
    answers().setPolicy(std::move(policy));
    onSetReqRecvList();
    return true;
}

void FriendReqRecvRootLayer::initRight() {
    buildRightBack();
    friendCount_ = addLabel("", {.at = {579, 136}, .size = 17, .z = 2});
    requestCount_ = addLabel("", {.at = {579, 210}, .size = 16, .z = 2});
    buttons_.add("Common/common_button.png", {.at = {611, 381}, .anchor = ui::kTopLeft, .z = 2, .tag = kBlockTag},
                 [this] { onInterceptionButtonTouched(); });
    blockCaption_ = addLabel("", {.at = {674, 413}, .size = 17, .box = {100, 23}, .z = 3});
    blockDescription_ = addLabel("", {.at = {520, 413}, .size = 15, .box = {200, 23}, .z = 2});
    empty_ = addLabel(text("friendreqrecvscene_001"), {.at = {216, 270}, .size = 17, .z = 2});
    // The caption and description were made empty and get their first words here, from the
    // player's current setting.
    refreshBlocking();
}

void FriendReqRecvRootLayer::refreshBlocking() {
    // Any value but 0 counts as blocked, here and in the switch itself. The caption and the
    // description change together, so both are set from the same test.
    const bool blocked = ex_pUserGameInfo->ui.blfs != 0;
    blockCaption_->setString(text(blocked ? "friendreqrecvscene_004" : "friendreqrecvscene_002"));
    blockDescription_->setString(text(blocked ? "friendreqrecvscene_005" : "friendreqrecvscene_003"));
}

void FriendReqRecvRootLayer::onSetReqRecvList() {
    cells_.clear();
    const xUserGameInfo& player = *ex_pUserGameInfo;
    for (size_t i = 0; i < player.friendships.size(); ++i) {
        if (player.friendships[i].state == rules::kFriendRequestReceived) {
            // The row keeps the place in the whole array, not its own number: with requests at
            // records 1, 4 and 5, row 2 leads to record 5.
            cells_.push_back({.position = i, .userNo = player.friendships[i].uno});
        }
    }
    friends_ = rules::listedFriendCount(player);
    // The table asks cellCount and fillCell for its rows, so cells_ has to be complete before the
    // rebuild.
    rebuildTable(static_cast<unsigned>(cells_.size()));
    empty_->setVisible(cells_.empty());
    const int32_t requests = static_cast<int32_t>(cells_.size());
    friendCount_->setString(
        support::formatText(text("common_187"), friends_, ex_pTemplateData->setting().maxfriendcnt));
    requestCount_->setString(support::formatText(text("friendreqrecvscene_000"), requests));
    // The badges are set from the same pass as the rows, so the request badge matches the number
    // of rows shown.
    setBadges(rules::takeableGiftCount(player, true), requests);
}

void FriendReqRecvRootLayer::fillCell(eng::Node& content, unsigned idx) {
    const xFriendShipData& request = ex_pUserGameInfo->friendships[cells_[idx].position];
    fillCellLook(content, {.imageName = profileImageName(request.mbid),
                           .fallback = "Airships/explore_friend_sample.png",
                           .nickname = request.nick,
                           .secondLine = support::formatText(text("friendlistscene_009"), request.mhlv)});
    addCellButton(content, idx, kRefuseKind, "Etc/friend_delete_button.png", {6, 2}, 0.7f,
                  [this](unsigned i) { onFriendDeleteTouched(i); });
    addCellButton(content, idx, kAcceptKind, "Etc/friend_cell_button.png", {268, 5}, 1.0f,
                  [this](unsigned i) { onFriendConfirmTouched(i); });
    addCellCaption(content, text("friendreqrecvscene_006"));
}

void FriendReqRecvRootLayer::onFriendConfirmTouched(unsigned idx) {
    // One acceptance runs at a time, because acceptingUserNo_ and ex_pFriendConfirm each hold the
    // data of a single request. The index is checked first since it is used on cells_ below.
    if (idx >= cells_.size() || accepting_ || !acceptsInput()) {
        return;
    }
    // With the friend list full the player is told at once and nothing is sent; the request stays
    // in the list.
    if (!rules::hasRoomForFriend(*ex_pUserGameInfo, ex_pTemplateData->setting())) {
        messages().show({.text = text("friendreqrecvscene_008"), .button = text("common_000"), .z = 100});
        return;
    }
    // Clears the result of an earlier acceptance, so that a 1 left from it cannot be taken for
    // this one's.
    ex_pFriendConfirm->sr = 0;
    accepting_ = true;
    // The user number is kept for the answer, which is matched to its record by it and not by row.
    acceptingUserNo_ = ex_pUserGameInfo->friendships[cells_[idx].position].uno;
    setBusy(true);
    post(kConfirmTag, FriendNetwork{}.getRequestFriendshipConfirm(acceptingUserNo_));
}

void FriendReqRecvRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == kConfirmTag) {
            accepting_ = false;
            setBusy(false);
            // Parsing fills ex_pFriendConfirm, which accepted reads, so the two calls have to stay
            // in this order.
            FriendNetwork{}.resposeDataPacketProcess(ok.json());
            accepted(acceptingUserNo_);
        }
    });
}

void FriendReqRecvRootLayer::accepted(int32_t userNo) {
    // The record may have gone from the array while the answer was on its way; then there is
    // nothing to change or to name in a message.
    xFriendShipData* request = ex_pUserGameInfo->getFriendShipDataAtUserNo(userNo);
    if (request == nullptr) {
        return;
    }
    // Only a result of 1 makes the friendship. Any other value leaves the record as it was and
    // shows the message with the friend cap.
    if (ex_pFriendConfirm->sr == 1) {
        rules::acceptFriendRequest(*request, ex_pFriendConfirm->tsd);
        // The rebuild lists only records still in the received state and counts the friends anew.
        onSetReqRecvList();
        return;
    }
    messages().show({.text = support::formatText(text("friendreqrecvscene_009"), request->nick,
                                                 ex_pTemplateData->setting().maxfriendcnt),
                     .button = text("common_000"),
                     .z = 100});
}

void FriendReqRecvRootLayer::onFriendDeleteTouched(unsigned idx) {
    if (idx >= cells_.size()) {
        eng::messageBox("친구 삭제", "친구 삭제 에러");
        return;
    }
    const xFriendShipData& request = ex_pUserGameInfo->friendships[cells_[idx].position];
    messages().show({.text = support::formatText(text("friendreqrecvscene_007"), request.nick),
                     .button = text("common_000"),
                     .z = 100},
                    [this, userNo = request.uno](Messages::Answer answer) {
                        // The dialog answers later, so it carries the user number by value instead
                        // of a reference into the array or a row index. Any answer but Confirmed
                        // leaves the request alone.
                        if (answer == Messages::Answer::Confirmed) {
                            refuse(userNo);
                        }
                    });
}

void FriendReqRecvRootLayer::refuse(int32_t userNo) {
    xFriendShipData* request = ex_pUserGameInfo->getFriendShipDataAtUserNo(userNo);
    if (request == nullptr) {
        return;
    }
    // The relation ends before the request is sent, so the row is gone after the rebuild below
    // without waiting for an answer.
    rules::endRelation(*request);
    postOptimistic(kDeleteTag, FriendNetwork{}.getRequestFriendDelete(userNo));
    onSetReqRecvList();
}

void FriendReqRecvRootLayer::onInterceptionButtonTouched() {
    // Turns any nonzero value into 0 and 0 into 1, so a stored 2 would also become 0. Only the
    // local setting changes here; however often the player taps, the value sent on leaving is the
    // last one.
    ex_pUserGameInfo->ui.blfs = ex_pUserGameInfo->ui.blfs != 0 ? 0 : 1;
    refreshBlocking();
}

void FriendReqRecvRootLayer::sendBlocking() {
    postOptimistic(kInterceptionTag, FriendNetwork{}.getRequestInterception(ex_pUserGameInfo->ui.blfs));
}

void FriendReqRecvRootLayer::beforeTab() {
    sendBlocking();
}

void FriendReqRecvRootLayer::closeButtonTouched(int /*tag*/) {
    // The setting is sent before the screen is left, as this layer posts the request itself.
    sendBlocking();
    leaveToVillage();
}

}  // namespace friends
