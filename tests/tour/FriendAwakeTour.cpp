// The friend-return event: callable friends with two free chests, one friend just called back, the list
// without messenger friends behind the event's notice, the free chest shaking and its reward, and the
// question of a bought chest. The status request is held and its answer given by hand.
#include <filesystem>

#include "Common/popups/FriendAwakeRewardPopup.h"
#include "Tour.h"
#include "data/state/ResultRecords.h"
#include "data/text/TextDictionary.h"
#include "engine/FileUtils.h"
#include "friend/FriendAwakeLayer.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

namespace fs = std::filesystem;
using friends::FriendAwakeLayer;

// The four ids in "fl" are the ones openEvent puts into ex_AppFriendArray, in another order.
// Change both together, or the event and the messenger list no longer name the same friends.
constexpr const char* kStatus =
    R"({"result":1,"fl":["m-pip","m-rowan","m-isolde","m-tamsin"],"returneecnt":7,"rrnrb":30,"rrnfc":2,)"
    R"("rrufc":3,"rrcmt1":"Your returning friends left you a chest.","rrcmt2":"Open it to see what they brought!"})";
// The rows with this status also pass no messenger friends, so neither list names anyone.
constexpr const char* kNoFreeChest =
    R"({"result":1,"fl":[],"returneecnt":4,"rrnrb":30,"rrnfc":2,"rrufc":4,"rrcmt1":"","rrcmt2":""})";

// With the error code passed in, a missing file is no failure and nothing is thrown, so this can
// be called whether or not a notice was put.
void removeNotice() {
    std::error_code ignored;
    fs::remove(fs::path(eng::FileUtils::shared().writablePath()) / "Vari/friend_notice.png", ignored);
}

// The notice picture, as a download leaves it in the files directory.
void putNotice() {
    const fs::path files = eng::FileUtils::shared().writablePath();
    // Comes before the copy because copy_file does not create missing directories.
    fs::create_directories(files / "Vari");
    std::error_code ignored;
    // Overwrites a picture left by an earlier run. A failed copy is ignored, and the row then goes
    // on without the new picture.
    fs::copy_file(fs::path(SOLVANE_BUILD_ROOT) / "assets/Vari/friend_notice.png", files / "Vari/friend_notice.png",
                  fs::copy_options::overwrite_existing, ignored);
}

// Opens the event with the status answered; the messenger list is the platform's, emptied again once the
// cells have copied it.
FriendAwakeLayer* openEvent(pictures::Stage& stage, const char* status, bool friends, bool notice = false) {
    // Settled before the scene is built, in both directions: a picture left on disk by an
    // interrupted run could otherwise turn up in a row meant to have none.
    notice ? putNotice() : removeNotice();
    // This data and the time below are shared by all rows, so they are reset before the new screen
    // can read what the last row left.
    ex_pFriendReturnData->initFriendReturnData();
    friends::FRIEND_AWAKEN_TIME = 0;
    if (friends) {
        ex_AppFriendArray = {{.id = "m-rowan", .nick = "Rowan"},
                             {.id = "m-pip", .nick = "Pip"},
                             {.id = "m-isolde", .nick = "Isolde"},
                             {.id = "m-tamsin", .nick = "Tamsin"}};
    }
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    // Held before the scene is replaced, so that the status request made on opening waits in the
    // queue instead of going out.
    client.setHeld(true);
    eng::Director::instance().replaceScene(FriendAwakeLayer::scene());
    stage.run(0.5);
    // Emptied while the hold is still on; lifting the hold first would let the waiting request go
    // out beside the answer given by hand.
    client.releaseAllRequestQueue();
    FriendAwakeLayer* screen = runningRootLayer<FriendAwakeLayer>();
    if (screen) {
        HttpResponsePacket packet = testing_support::handedAnswer(FriendAwakeLayer::kStatusTag, 8050, status);
        screen->onHttpRequestCompleted(&client, &packet);
    }
    client.setHeld(false);
    ex_AppFriendArray.clear();
    stage.run(0.3);
    // Only after the last run of the stage, so the picture stays on disk while the screen may
    // still load it, and is gone for the next row.
    removeNotice();
    return screen;
}

// The free chest opened, and with `rd` its answer.
void openChest(pictures::Stage& stage, const char* rd) {
    FriendAwakeLayer* screen = openEvent(stage, kStatus, true);
    // Null when the running scene's root is not this event's layer; there is nothing to press
    // then.
    if (screen == nullptr) {
        return;
    }
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    // openEvent lifted the hold at its end, so it is set again before the press.
    client.setHeld(true);
    screen->rewardRightButtonTouched();
    stage.run(0.6);
    client.releaseAllRequestQueue();
    // Without an answer the chest stays as the press left it, which is the picture
    // friend_awake_chest takes.
    if (rd != nullptr) {
        HttpResponsePacket packet = testing_support::handedAnswer(FriendAwakeRewardPopup::kRequestTag, 8053, rd);
        screen->onHttpRequestCompleted(&client, &packet);
    }
    client.setHeld(false);
    stage.run(0.8);
}

const tour::Rows friendAwakeRows({
    {"friend_awake", [](pictures::Stage& stage) { openEvent(stage, kStatus, true); }, Scene::FriendAwake},
    {"friend_awake_called",
     [](pictures::Stage& stage) {
         FriendAwakeLayer* screen = openEvent(stage, kStatus, true);
         if (screen == nullptr) {
             return;
         }
         XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
         // One hold covers the call, the tap and the messenger's reply, so no request from these
         // steps leaves before the queue is emptied.
         client.setHeld(true);
         screen->onCallBackTouched(1);
         stage.run(0.3);
         // The label is looked up by its dictionary text, so the question must already be on
         // screen; the run before this line gives it time to open.
         testing_support::tapLabel(ex_pLanguageDic->text("friendawakescene_003"), 2);
         stage.run(0.3);
         screen->messageSuccessMumbi(0);  // the messenger sent the message
         stage.run(0.3);
         client.releaseAllRequestQueue();
         client.setHeld(false);
     },
     Scene::FriendAwake},
    {"friend_awake_notice", [](pictures::Stage& stage) { openEvent(stage, kNoFreeChest, false, true); },
     Scene::FriendAwake},
    {"friend_awake_empty", [](pictures::Stage& stage) { openEvent(stage, kNoFreeChest, false); }, Scene::FriendAwake},
    {"friend_awake_buy",
     [](pictures::Stage& stage) {
         if (FriendAwakeLayer* screen = openEvent(stage, kNoFreeChest, false)) {
             // The same button as in openChest, but with kNoFreeChest answered it leads to the
             // question about buying.
             screen->rewardRightButtonTouched();
             stage.run(0.5);
         }
     },
     Scene::FriendAwake},
    {"friend_awake_chest", [](pictures::Stage& stage) { openChest(stage, nullptr); }, Scene::FriendAwake},
    {"friend_awake_chest_gold",
     [](pictures::Stage& stage) {
         // The "reward" part is what sets this row apart from the next: 5000 with no "rpn" here, a
         // single one with "rpn" 30 there.
         openChest(stage,
                   R"({"result":1,"reward":{"rgt":6,"rpn":0,"rcnt":5000},"cmt1":"A purse of gold from an old friend.",)"
                   R"("cmt2":"","returneecnt":7,"rrnfc":2,"rrufc":5})");
     },
     Scene::FriendAwake},
    {"friend_awake_chest_hero",
     [](pictures::Stage& stage) {
         openChest(stage, R"({"result":1,"reward":{"rgt":2,"rpn":30,"rcnt":1},"cmt1":"A friend brings a hero along!",)"
                          R"("cmt2":"Hire the hero in the pub.","returneecnt":7,"rrnfc":2,"rrufc":5})");
     },
     Scene::FriendAwake},
});

}  // namespace
