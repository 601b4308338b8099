/*
 * Ties scene arguments to the layers that build their scenes, and picks a tab's screen by its
 * number. A null scene from a layer whose set-up failed goes back to the caller unchanged.
 */
#include "friend/FriendScenes.h"

#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/SceneTable.h"
#include "engine/Scene.h"
#include "friend/FriendAwakeLayer.h"
#include "friend/FriendDetailInfoRootLayer.h"
#include "friend/FriendFindLayer.h"
#include "friend/FriendFrame.h"
#include "friend/FriendListRootLayer.h"
#include "friend/FriendRecommandEventLayer.h"
#include "friend/FriendReqRecvRootLayer.h"

namespace friends {

void registerScenes() {
    scenes::setBuilder<scenes::FriendList>([](const scenes::FriendList&) { return FriendListRootLayer::scene(); });
    scenes::setBuilder<scenes::FriendAwake>([](const scenes::FriendAwake&) { return FriendAwakeLayer::scene(); });
    // Only this builder hands its arguments on; the other two ignore theirs.
    scenes::setBuilder<scenes::FriendDetail>(
        [](const scenes::FriendDetail& args) { return FriendDetailInfoRootLayer::scene(args); });
}

eng::RefPtr<eng::Scene> friendScreen(int tab) {
    switch (tab) {
        case FriendFrameLayer::kRequestsTab:
            return FriendReqRecvRootLayer::scene();
        case FriendFrameLayer::kFindTab:
            return FriendFindLayer::scene(true);
        case FriendFrameLayer::kEventTab:
            return FriendRecommandEventLayer::scene();
        // The friend list has no case of its own, so its tab and any unknown number both end here.
        default:
            return FriendListRootLayer::scene();
    }
}

}  // namespace friends
