/*
 * Builds the event screen on the shared event frame, asks for the list once the opening transition
 * has finished, and fills the panel from the answer. The parsed answer lands in ex_pRecommandList,
 * which the base class reads through rewardCount and rewardGifts, so parsing has to come before
 * the refresh.
 */
#include "friend/FriendRecommandEventLayer.h"

#include "engine/Scene.h"
#include "network/commands/FriendNetwork.h"
#include "network/http/HttpPacket.h"

namespace friends {

eng::RefPtr<eng::Scene> FriendRecommandEventLayer::scene() {
    eng::RefPtr<FriendRecommandEventLayer> layer = eng::makeRef<FriendRecommandEventLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

FriendRecommandEventLayer::FriendRecommandEventLayer()
    : FriendEventLayer({.countTitle = "Etc/friend_recommand_label.png",
                        .cellBack = "Etc/friend_recommand_bg.png",
                        .takeTag = kTakeTag0,
                        .cellTag = kCellTag0,
                        .detailList = FriendRewardInfoPopup::kRecommandList,
                        .takeRequestTag = kTakeTag}) {}

bool FriendRecommandEventLayer::initLoadData() {
    if (!initEventFrame(kEventTab)) {
        return false;
    }
    addLabel(text("friendrecommandeventscene_000"),
             {.at = {70, 120}, .size = 17, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left, .z = 2});
    return true;
}

void FriendRecommandEventLayer::onEnterTransitionDidFinish() {
    FriendEventLayer::onEnterTransitionDidFinish();
    // The flag belongs to the layer, so the list is asked for once per visit even if this hook
    // runs again.
    if (!requested_) {
        requested_ = true;
        requestRecommandList();
    }
}

void FriendRecommandEventLayer::requestRecommandList() {
    *ex_pRecommandList = {};
    // The list has just been emptied; the screen stays busy until the answer fills it again, so no
    // count or reward of an earlier visit is shown as current.
    setBusy(true);
    post(kListTag, FriendNetwork{}.getRequestRecommandList());
}

void FriendRecommandEventLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == kListTag) {
            FriendNetwork{}.resposeDataPacketProcess(ok.json());
            initRightSet();
            refreshRewardInfo();
            setBusy(false);
        }
    });
}

void FriendRecommandEventLayer::inviteTabTouched() {
    // This screen's invitation tab leads to the friend list, without a fade.
    sceneMoveBySceneNo(sceneNumber(Scene::Friends), 0);
}

}  // namespace friends
