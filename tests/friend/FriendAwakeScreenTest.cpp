// The friend-return event on the screen itself, with a held queue and answers handed to it: the list from
// the messenger friends whom the status names, the kept status and when it is fetched again, the free and
// the bought chest with their rewards, and the call-back with the messenger's answers.
#include <string>

#include "Common/popups/FriendAwakeRewardPopup.h"
#include "FriendScreenFixture.h"
#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "friend/FriendAwakeLayer.h"
#include "network/ServerClock.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace friends::test {
namespace {

// Four ids are listed, three of which the messenger friends set up below can match. The free-chest
// numbers the tests expect fit (returneecnt - rrufc) / rrnfc, here (7 - 3) / 2 = 2. rrnrb is the
// ruby price of a chest once none is free.
constexpr const char* kStatus =
    R"({"result":1,"fl":["a1","zz","../b2","c3"],"returneecnt":7,"rrnrb":30,"rrnfc":2,"rrufc":3,)"
    R"("rrcmt1":"Your friends left a chest.","rrcmt2":"Open it!"})";

// Every test starts with no kept status, three messenger friends, 100 rubies and 1000 gold.
// Requests stay in the queue until a test hands the screen an answer, so waiting states can be
// checked before and after it.
class FriendAwakeScreen : public FriendScreenTest {
  protected:
    // The base set-up runs first because the lines after it change the player it provides. Zeroing
    // FRIEND_AWAKEN_TIME along with the kept records makes the first opening fetch the status.
    void SetUp() override {
        FriendScreenTest::SetUp();
        ex_pFriendReturnData->initFriendReturnData();
        FRIEND_AWAKEN_TIME = 0;
        // The order differs from the status's on purpose of the list check: Cato comes first here
        // but last in the cells. The id with a path in it tests the picture's file name.
        ex_AppFriendArray = {{.id = "c3", .nick = "Cato", .imageUrl = "https://img.example/c3.jpg"},
                             {.id = "a1", .nick = "Pip", .imageUrl = "https://img.example/a1.jpg"},
                             {.id = "../b2", .nick = "Rook", .imageUrl = "https://img.example/b2.jpg"}};
        player().ui.rb = 100;
        player().ui.gd = 1000;
    }
    // The friend array and the clock offset are globals that outlive the fixture, so they are put
    // back before the base tears down; otherwise a later test would start with these friends or a
    // shifted server time.
    void TearDown() override {
        ex_AppFriendArray.clear();
        ex_nInterval = 0;
        FriendScreenTest::TearDown();
    }
    FriendAwakeLayer* open() { return openScreen<FriendAwakeLayer>(FriendAwakeLayer::scene()); }
    // Releasing the queue first drops the request being answered, so a later queued() check sees
    // just what was asked afterwards. The packet lives on this stack frame and is handed over by
    // address, valid for the call alone. The short run lets the screen act on the answer.
    void hand(FriendAwakeLayer& screen, const char* tag, int command, const std::string& rd) {
        client().releaseAllRequestQueue();
        HttpResponsePacket packet = testing_support::handedAnswer(tag, command, rd);
        screen.onHttpRequestCompleted(&client(), &packet);
        run(0.2);
    }
    // Returns null when the screen did not open, so callers assert on the result before using it.
    // The status is handed over even if the screen did not ask for one.
    FriendAwakeLayer* openWithStatus(const std::string& status = kStatus) {
        FriendAwakeLayer* screen = open();
        if (screen != nullptr) {
            hand(*screen, FriendAwakeLayer::kStatusTag, 8050, status);
        }
        return screen;
    }
    // The answer carries the chest counters as well as the reward. With returneecnt 7 and rrnfc 2
    // fixed, spent decides what is free next: 5 leaves (7 - 5) / 2 = 1, and 7 leaves none.
    static std::string chestAnswer(int kind, int number, int count, int spent) {
        return support::formatText(
            R"({"result":1,"reward":{"rgt":%d,"rpn":%d,"rcnt":%d},"cmt1":"From Pip","cmt2":"Enjoy",)"
            R"("returneecnt":7,"rrnfc":2,"rrufc":%d})",
            kind, number, count, spent);
    }
    // Moves the server clock on.
    static void later(int64_t seconds) { ex_nInterval -= seconds; }
    static std::string text(const char* key) { return ex_pLanguageDic->text(key); }
};

TEST_F(FriendAwakeScreen, TheListHoldsTheCallableMessengerFriendsAndThePanelTheFreeChests) {
    FriendAwakeLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(queued(FriendAwakeLayer::kStatusTag));
    EXPECT_TRUE(screen->isBusyWaiting());
    EXPECT_FALSE(screen->button(FriendAwakeLayer::kChestTag)->isVisible());  // until the first refresh
    hand(*screen, FriendAwakeLayer::kStatusTag, 8050, kStatus);
    EXPECT_FALSE(screen->isBusyWaiting());

    // In the status's order; "zz" has no messenger friend.
    ASSERT_EQ(screen->cells().size(), 3u);
    EXPECT_EQ(screen->cells()[0].nickname, "Pip");
    EXPECT_EQ(screen->cells()[0].position, 0u);
    EXPECT_EQ(screen->cells()[0].imageFile, "MumbiImage/a1.jpg");
    // An id that is no plain name names no file: the fall-back picture.
    EXPECT_EQ(screen->cells()[1].nickname, "Rook");
    EXPECT_TRUE(screen->cells()[1].imageFile.empty());
    // The position is the index in the status's fl, not in the cells: "zz" at index 2 gets no
    // cell, so "c3" keeps 3. Cell buttons and the called flag are looked up by such an index.
    EXPECT_EQ(screen->cells()[2].position, 3u);
    EXPECT_FALSE(screen->emptyLabel()->isVisible());
    EXPECT_EQ(screen->returneeLabel()->string(), "7");
    EXPECT_EQ(screen->freeChestLabel()->string(), support::formatText(text("friendawakescene_001"), 2));
    EXPECT_TRUE(screen->button(FriendAwakeLayer::kChestTag)->isVisible());
}

TEST_F(FriendAwakeScreen, CalledFriendsAndAnEmptyMessengerListLeaveTheNoFriendText) {
    // Emptied before the screen opens, so none of the status's four ids finds a messenger friend.
    ex_AppFriendArray.clear();
    FriendAwakeLayer* screen = openWithStatus();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->cells().empty());
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_EQ(screen->emptyLabel()->string(), text("friendawakescene_002"));

    // The one friend now matches fl[0], so it is the flag and not a missing match that keeps the
    // list empty. The clock has not moved, so this opening uses the kept status and the edited
    // flag is not overwritten by a fetch.
    ex_AppFriendArray = {{.id = "a1", .nick = "Pip"}};
    ex_pFriendReturnData->fl[0].flag = 1;  // called already
    screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(queued(FriendAwakeLayer::kStatusTag));
    EXPECT_TRUE(screen->cells().empty());
}

TEST_F(FriendAwakeScreen, TheKeptStatusServesFor120SecondsAndNeverAfterALogin) {
    ASSERT_NE(openWithStatus(), nullptr);
    later(100);
    FriendAwakeLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(queued(FriendAwakeLayer::kStatusTag));
    EXPECT_EQ(screen->cells().size(), 3u);
    // 100 + 21 = 121 seconds since the status was fetched, just past the limit. The opening at 100
    // seconds did not restart the period, or the status would be 21 seconds old here and still
    // serve.
    later(21);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(queued(FriendAwakeLayer::kStatusTag));

    client().releaseAllRequestQueue();
    ASSERT_NE(openWithStatus(), nullptr);
    // The clock stays where it is, so the fetch expected next comes from the reset and not from
    // the status's age.
    resetSessionRecords();  // a new login
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(queued(FriendAwakeLayer::kStatusTag));
}

TEST_F(FriendAwakeScreen, AFreeChestShakesAsksAndShowsItsGoldWhileTheButtonWaitsForIt) {
    FriendAwakeLayer* screen = openWithStatus();
    ASSERT_NE(screen, nullptr);
    tapNode(*screen->button(FriendAwakeLayer::kChestTag)->sprite());
    ASSERT_TRUE(screen->isChestOpen());
    // The reference is used again after the popup has closed, so the popup object has to outlast
    // its closing.
    FriendAwakeRewardPopup& chest = screen->chest();
    ASSERT_TRUE(chest.isOpen());
    EXPECT_TRUE(chest.isBusy());
    EXPECT_EQ(chest.labelA()->string(), "Your friends left a chest.");
    // The request waits for the shaking: nothing is queued at the tap, and 0.6 seconds later it
    // is.
    EXPECT_FALSE(queued(FriendAwakeRewardPopup::kRequestTag));
    run(0.6);
    EXPECT_TRUE(queued(FriendAwakeRewardPopup::kRequestTag));
    EXPECT_EQ(player().ui.rb, 100);  // a free chest costs nothing
    // While it shakes, the window's button does nothing.
    chest.window()->buttonTouched(0);
    run(0.2);
    EXPECT_TRUE(chest.isOpen());

    // The answer goes to the screen although the popup asked, so the screen has to pass it on.
    // Kind 6 is gold here: 1000 + 5000 = 6000.
    hand(*screen, FriendAwakeRewardPopup::kRequestTag, 8053, chestAnswer(6, 0, 5000, 5));
    EXPECT_FALSE(chest.isBusy());
    EXPECT_EQ(player().ui.gd, 6000);
    EXPECT_EQ(chest.countLabel()->string(), "+ 5000");
    EXPECT_EQ(chest.labelC()->string(), "From Pip");
    EXPECT_FALSE(chest.reveal()->isVisible());  // the reveal is the lucky box's alone
    // The count is taken over from the answer, from 3 to 5, not raised by one on the client; the
    // label then follows with (7 - 5) / 2 = 1.
    EXPECT_EQ(ex_pFriendReturnData->rrufc, 5);
    EXPECT_EQ(screen->freeChestLabel()->string(), support::formatText(text("friendawakescene_001"), 1));
    // The same button that did nothing during the shaking closes the popup now that the reward is
    // shown.
    chest.window()->buttonTouched(0);
    run(0.5);
    EXPECT_FALSE(chest.isOpen());
    EXPECT_FALSE(screen->isChestOpen());
}

TEST_F(FriendAwakeScreen, WithoutAFreeChestOneIsBoughtForExactlyItsPriceOrTheShortageIsShown) {
    // All four returned friends are used up, (4 - 4) / 2 = 0, so a tap on the chest leads to the
    // price question instead of the popup.
    const std::string noFree =
        R"({"result":1,"fl":[],"returneecnt":4,"rrnrb":30,"rrnfc":2,"rrufc":4,"rrcmt1":"","rrcmt2":""})";
    // One ruby short of the price of 30. The question still appears, and the shortage is found on
    // agreeing to it.
    player().ui.rb = 29;
    FriendAwakeLayer* screen = openWithStatus(noFree);
    ASSERT_NE(screen, nullptr);
    tapNode(*screen->button(FriendAwakeLayer::kChestTag)->sprite());
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, support::formatText(text("friendawakescene_005"), 30));
    ASSERT_TRUE(testing_support::tapLabel(text("common_109"), 2));
    run(0.3);
    ASSERT_TRUE(screen->messages().isOpen());
    // The text names the missing amount, 30 - 29 = 1, not the price.
    EXPECT_EQ(screen->messages().current()->text, support::formatText(text("common_004"), 1));
    EXPECT_FALSE(screen->isChestOpen());
    EXPECT_EQ(player().ui.rb, 29);
    screen->messages().closeByBackKey();
    run(0.3);

    // Exactly the price is enough and leaves 0, the boundary next to the refused 29. The screen
    // stayed open, so the second tap starts a new question from the same status.
    player().ui.rb = 30;
    tapNode(*screen->button(FriendAwakeLayer::kChestTag)->sprite());
    ASSERT_TRUE(testing_support::tapLabel(text("common_109"), 2));
    run(0.7);
    EXPECT_EQ(player().ui.rb, 0);
    EXPECT_TRUE(screen->isChestOpen());
    EXPECT_TRUE(queued(FriendAwakeRewardPopup::kRequestTag));
    // An item goes into the bag as the server put it there.
    hand(*screen, FriendAwakeRewardPopup::kRequestTag, 8053, chestAnswer(1, 20001, 3, 4));
    EXPECT_EQ(rules::ownedCount(player(), 20001), 3);
    EXPECT_EQ(screen->chest().countLabel()->string(), "+ 3");
}

TEST_F(FriendAwakeScreen, ABoughtChestClosedWhileItShakesIsStillAskedForAndAwaited) {
    const std::string noFree =
        R"({"result":1,"fl":[],"returneecnt":4,"rrnrb":30,"rrnfc":2,"rrufc":4,"rrcmt1":"","rrcmt2":""})";
    FriendAwakeLayer* screen = openWithStatus(noFree);
    ASSERT_NE(screen, nullptr);
    tapNode(*screen->button(FriendAwakeLayer::kChestTag)->sprite());
    ASSERT_TRUE(testing_support::tapLabel(text("common_109"), 2));
    run(0.1);
    ASSERT_TRUE(screen->isChestOpen());
    // The price is taken at the purchase, 100 - 30 = 70, before the request is queued and well
    // before an answer.
    EXPECT_EQ(player().ui.rb, 70);
    // Closed at once: the rubies are spent, so the chest is asked for all the same.
    screen->chest().window()->closeButtonTouched(0);
    run(0.6);
    EXPECT_FALSE(screen->isChestOpen());
    EXPECT_TRUE(queued(FriendAwakeRewardPopup::kRequestTag));
    // Until the answer no other chest starts and the screen stays.
    EXPECT_TRUE(screen->isBusyWaiting());
    tapNode(*screen->button(FriendAwakeLayer::kChestTag)->sprite());
    run(0.3);
    EXPECT_FALSE(screen->messages().isOpen());
    tapNode(*screen->button(FriendAwakeLayer::kCloseTag)->sprite());
    run(0.3);
    EXPECT_EQ(runningScene(), Scene::FriendAwake);

    // The popup is closed by now, yet the reward must still be booked and the waiting ended. A
    // spent count of 7 leaves (7 - 7) / 2 = 0 free chests, which is why the next tap asks about
    // buying again.
    hand(*screen, FriendAwakeRewardPopup::kRequestTag, 8053, chestAnswer(8, 0, 10, 7));
    EXPECT_EQ(player().ui.dia, 40);
    EXPECT_FALSE(screen->isBusyWaiting());
    tapNode(*screen->button(FriendAwakeLayer::kChestTag)->sprite());
    run(0.3);
    EXPECT_TRUE(screen->messages().isOpen());  // the next chest's question
}

TEST_F(FriendAwakeScreen, ACallBackIsSentOnceTheMessengerHasSentTheMessage) {
    FriendAwakeLayer* screen = openWithStatus();
    ASSERT_NE(screen, nullptr);
    // Cell buttons are numbered position * 100 + kind, so this is the call button of position 0,
    // Pip.
    ButtonSet::Button* call = screen->cellButtons().find(0 * 100 + FriendAwakeLayer::kCallKind);
    ASSERT_NE(call, nullptr);
    tapNode(*call->sprite());
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, text("friendawakescene_004"));
    ASSERT_TRUE(testing_support::tapLabel(text("friendawakescene_003"), 2));
    run(0.3);
    EXPECT_TRUE(screen->isCallBackFlow());
    EXPECT_TRUE(screen->isBusyWaiting());
    EXPECT_EQ(screen->callBackMessage(), support::formatText(ex_pTemplateData->setting().mumbiinvitement,
                                                             std::string("Pip"), std::string("Ayla")));

    // The messenger refuses: the flow ends with its text, and nothing is sent.
    screen->messageSuccessMumbi(-32);
    run(0.3);
    EXPECT_FALSE(screen->isCallBackFlow());
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, text("friendinvitescene_006"));
    EXPECT_FALSE(queued(FriendAwakeLayer::kCallTag));
    screen->messages().closeByBackKey();
    run(0.3);

    tapNode(*screen->cellButtons().find(0 * 100 + FriendAwakeLayer::kCallKind)->sprite());
    ASSERT_TRUE(testing_support::tapLabel(text("friendawakescene_003"), 2));
    run(0.3);
    // Success arrives through the other callback with code 0, and only then is the call-back
    // queued for the server.
    screen->linkMessageSuccessMumbi(0);
    run(0.3);
    EXPECT_TRUE(queued(FriendAwakeLayer::kCallTag));
    // Cell and kept status are marked as soon as the request is queued, with no answer handed over
    // yet. The flag in the kept status is what leaves the friend out when the screen is opened
    // again.
    EXPECT_EQ(screen->cells()[0].state, 1);
    EXPECT_EQ(ex_pFriendReturnData->fl[0].flag, 1);
    EXPECT_EQ(screen->cellButtons().find(0 * 100 + FriendAwakeLayer::kCallKind), nullptr);  // the called mark
}

}  // namespace
}  // namespace friends::test
