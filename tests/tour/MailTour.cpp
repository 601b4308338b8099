// The mail box (two pages of mail, an empty box, a received entry), the lucky box with its box's pictures
// in the files directory and its front picture opened, and the reward chest window in the lucky box's and
// the friend return's forms.
#include <filesystem>
#include <memory>
#include <string>

#include "Common/popups/FriendAwakeRewardPopup.h"
#include "Common/scenes/VillageArgs.h"
#include "Tour.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "engine/FileUtils.h"
#include "network/ServerClock.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "village/luckybox/LuckyboxRootLayer.h"
#include "village/mail/DeliveryScene.h"

namespace {

namespace fs = std::filesystem;

// Builds one entry of the delivery list. The serial makes the request key distinct, as in
// "tour-1", so each mail in a box needs its own. The code's first part is the item type and the
// second its number: "6:0" with 20000 is the gold that the receive answer below reports as
// itemtype 6, itempno 0.
xDeliveryData mail(const char* message, const char* code, int amount, int serial) {
    return {.message = message, .requestKey = "tour-" + std::to_string(serial), .itemAmount = amount, .itemCode = code};
}

// The mail box opens with its list request held; the list is then shown as its answer would leave it.
tour::Row mailBox(const char* name, int mails, int received) {
    // `mails` takes that many entries from the front of the six below and must stay within 0 to 6.
    // `received` works as a switch: any value above zero takes the first mail only.
    return {name,
            [mails, received](pictures::Stage& stage) {
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(scenes::Delivery{}));
                stage.run(0.5);
                // Drops the list request that opening the screen queued, then lifts the hold.
                // Doing both here also means the early return below cannot leave the shared client
                // held.
                client.releaseAllRequestQueue();
                client.setHeld(false);
                const xDeliveryData all[] = {
                    mail("The treasury thanks you for your loyal service.", "6:0", 20000, 1),
                    mail("Ore from the royal mines, for your smiths.", "1:20072", 10, 2),
                    mail("A hero has heard of you and waits in the pub.", "2:29", 1, 3),
                    mail("Rubies to start your journey.", "5:0", 50, 4),
                    mail("Honour for your deeds at the border.", "9:0", 300, 5),
                    mail("A letter from an old friend.", "0:0", 0, 6),
                };
                // Replaces the whole list before the screen is told to show it. With `mails` at 0
                // the range is empty, which clears mail left by another row and gives the empty
                // box.
                ex_pItemDeliveryList->mails.assign(all, all + mails);
                auto* box = runningRootLayer<DeliveryScene>();
                if (box == nullptr) {
                    return;
                }
                box->showDeliveryList();
                stage.run(0.3);
                if (received > 0) {
                    // The treasury's gold is taken: its request waits in the held queue, and its answer is
                    // handed over as the server writes it.
                    client.setHeld(true);
                    // The base tag with nothing added stands for the first entry, so the answer
                    // below has to match the first mail: type 6 and 20000 pieces.
                    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase);
                    HttpResponsePacket answer = testing_support::handedAnswer(
                        DeliveryScene::kReceiveTag, 8081,
                        R"({"success":1,"itemtype":6,"itemcnt":20000,"itempno":0,"itemetc1":0,"item":[]})");
                    box->onHttpRequestCompleted(&client, &answer);
                    // The answer has already been handed over by hand, so the real request is
                    // discarded while still held and never goes out.
                    client.releaseAllRequestQueue();
                    client.setHeld(false);
                    stage.run(0.3);
                }
            },
            Scene::Delivery};
}

// A box's pictures, as a download leaves them in the files directory.
void putBoxPictures(const std::string& image) {
    // Copies the four faces from the build's assets to the same relative path under the writable
    // directory; "luckybox_1" gives "Vari/luckybox_1_top.png" and so on. It has to run before the
    // lucky box scene is built.
    const fs::path files = eng::FileUtils::shared().writablePath();
    fs::create_directories(files / "Vari");
    for (const char* face : {"top", "left", "right", "front"}) {
        const std::string name = "Vari/" + image + "_" + face + ".png";
        std::error_code ignored;
        // Overwriting lets several rows put the same pictures. With the error_code overload a
        // picture that cannot be copied raises no exception, and the loop goes on to the next
        // face.
        fs::copy_file(fs::path(SOLVANE_BUILD_ROOT) / "assets" / name, files / name,
                      fs::copy_options::overwrite_existing, ignored);
    }
}

// An owner that closes the chest window as the screens do.
struct ChestOwner : XBasePopupWindowDelegate {
    virtual ~ChestOwner() = default;
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult&) override { window->popupClosePop(); }
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult&) override { window->popupClosePop(); }
};
// One owner serves all the chest rows. Being a function's static, it is built on first use and
// lives until the program ends, so the pointer a popup holds outlasts the row that made it.
ChestOwner& chestOwner() {
    static ChestOwner owner;
    return owner;
}

// The lambda keeps its own copy of the reward, and each run makes a fresh record from it, so a
// popup that changes its record does not affect a later run.
tour::Row chest(const char* name, xFriendReturnRewardData reward, int kind, double seconds) {
    return {name, [reward, kind, seconds](pictures::Stage& stage) {
                auto record = std::make_shared<xFriendReturnRewardData>(reward);
                auto popup = std::make_shared<FriendAwakeRewardPopup>(stage.root, &chestOwner());
                // The stage shares ownership of both objects, because the popup is given the
                // record as a bare pointer and both are still needed after this lambda returns.
                stage.keep.emplace_back(record);
                stage.keep.emplace_back(popup);
                popup->createPopFrienddAwakeReward(kind);
                // The gift type picks the form. A nonzero one, such as 6 for gold, hands over the
                // record, and the lucky box kind then starts its animation as well. Zero plays the
                // chest's opening without any record.
                if (reward.giftType != 0) {
                    popup->acceptedRewardStatus(record.get());
                    if (kind == FriendAwakeRewardPopup::kLuckyBox) {
                        popup->startLuckyBoxAni();
                    }
                } else {
                    popup->startOpenChest();
                }
                stage.run(seconds);
            }};
}

const tour::Rows mailRows({
    mailBox("village_mail", 6, 0),
    mailBox("village_mail_empty", 0, 0),
    mailBox("village_mail_received", 6, 1),
    tour::screen("village_luckybox", scenes::Luckybox{}, 1.0, [](pictures::Stage&) { putBoxPictures("luckybox_1"); }),
    {"village_luckybox_picture",
     [](pictures::Stage& stage) {
         putBoxPictures("luckybox_1");
         eng::Director::instance().replaceScene(scenes::build(scenes::Luckybox{}));
         stage.run(0.5);
         if (auto* box = runningRootLayer<LuckyboxRootLayer>()) {
             // Despite its name, this handler is what opens the box's front picture.
             box->characterInfoButtonTouched();
         }
         stage.run(0.5);
     },
     Scene::Luckybox},
    chest("village_luckybox_reward_gold",
          {.result = 1, .giftType = 6, .count = 25000, .comment1 = "Gold spills out of the box!"},
          FriendAwakeRewardPopup::kLuckyBox, 1.2),
    chest("village_luckybox_reward_hero",
          {.result = 1,
           .giftType = 2,
           .primaryNo = 4,
           .count = 1,
           .comment1 = "A hero steps out of the box!",
           .comment2 = "Hire the hero in the pub."},
          FriendAwakeRewardPopup::kLuckyBox, 1.2),
    chest("common_friend_reward_chest", {}, FriendAwakeRewardPopup::kFriendReturn, 0.3),
});

}  // namespace
