// The mail box's pages and refusals and the lucky box's price and bag checks, on the screens themselves
// with the request queue held: nothing reaches a server, and what was asked stays in the queue.
#include <filesystem>
#include <string>
#include <vector>

#include "Common/lists/XBasePagerArrows.h"
#include "Common/popups/FriendAwakeRewardPopup.h"
#include "Common/scenes/SceneTable.h"
#include "Common/scenes/VillageArgs.h"
#include "VillageFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/XBaseNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"
#include "village/VillageScenes.h"
#include "village/luckybox/LuckyboxRootLayer.h"
#include "village/mail/DeliveryScene.h"

namespace village::test {
namespace {

// Opens the real mail box and lucky box screens with the HTTP client held, so a touch that asks
// the server leaves its request in the queue to be counted. Mail lists are put straight into the
// shared delivery list, and receive answers are handed to the screen's own callback. The tests
// then read the outcome from the popups, labels and buttons and from the shared player record.
// Because the queue, the list and the player record are globals, each test starts by setting the
// values it relies on, and the teardown empties the queue and the list.
class VillageMailScreen : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        village::registerScenes();
        for (const auto& [key, value] : kMailTexts) {
            ex_pLanguageDic->set(key, value);
        }
        // The hold is set before a test opens a screen, so that even a request made while opening
        // stays in the queue.
        client().setHeld(true);
    }
    void TearDown() override {
        // The queue is emptied before the hold is lifted; the other way round, requests left by
        // the test could go out.
        client().releaseAllRequestQueue();
        client().setHeld(false);
        ex_pItemDeliveryList->mails.clear();
        VillageTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }

    template <typename Screen, typename Args>
    Screen* open(Args args) {
        director().replaceScene(scenes::build(args));
        // The scene gets half a second to become the running one before its root layer is looked
        // up. Callers check the result for null before using it.
        run(0.5);
        return runningRootLayer<Screen>();
    }
    // The mail box with its list as the list answer leaves it.
    DeliveryScene* openMail(std::vector<xDeliveryData> mails) {
        DeliveryScene* box = open<DeliveryScene>(scenes::Delivery{});
        if (box == nullptr) {
            return nullptr;
        }
        // Drops whatever opening the screen has asked for, so that a later count of one task means
        // the receive request alone.
        client().releaseAllRequestQueue();
        ex_pItemDeliveryList->mails = std::move(mails);
        // Stands in for the arrival of the list answer: the list has to be filled before this
        // call, which builds the page and sets the waiting count from it.
        box->showDeliveryList();
        run(0.1);
        return box;
    }
    // Makes entries with keys "k0", "k1" and so on. The default code "5:0" is rubies, which need
    // neither a bag slot nor a soul slot, so such an entry is not refused for lack of room.
    static std::vector<xDeliveryData> mails(int count, const std::string& code = "5:0", int amount = 10) {
        std::vector<xDeliveryData> list;
        for (int i = 0; i < count; ++i) {
            list.push_back({.message = "mail " + std::to_string(i),
                            .requestKey = "k" + std::to_string(i),
                            .itemAmount = amount,
                            .itemCode = code});
        }
        return list;
    }
    // Hands the screen the receive answer that a server wrote out, with the command's data as given.
    void answerReceive(DeliveryScene& box, const std::string& rd) {
        // The answer carries the tag of a receive request and goes directly to the callback, past
        // the held queue. The run afterwards gives the report popup time to open.
        HttpResponsePacket answer = testing_support::handedAnswer(DeliveryScene::kReceiveTag, 8081, rd);
        box.onHttpRequestCompleted(&client(), &answer);
        run(0.3);
    }

    // The expectations compare against these texts with the numbers filled in, for example "Short
    // by %d" becomes "Short by 1", so a changed text here must be changed in the tests too.
    static constexpr std::pair<const char*, const char*> kMailTexts[] = {
        {"deliveryscene_001", "Waiting: %d"},
        {"common_073", "Take"},
        {"common_075", "Taken"},
        {"common_266", "%d energy"},
        {"common_272", "%s x%d"},
        {"gamblescene_005", "Souls full"},
        {"gamblescene_006", "Bag full"},
        {"common_004", "Short by %d"},
        {"common_026", "No bag slot"},
        {"common_109", "Open"},
        {"common_154", "Get Ruby"},
        {"luckyboxscene_000", "Open for %d of %d?"},
    };
};

TEST_F(VillageMailScreen, PagesOfFourWithTheirArrows) {
    struct Case {
        int mails, pages;
        bool next;
    } cases[] = {{0, 1, false}, {4, 1, false}, {5, 2, true}, {9, 3, true}};
    // Four entries make a page and an empty list still has one: 4 mails give 1 page, 5 give 2 and
    // 9 give 3.
    for (const Case& c : cases) {
        // A wrong count is set first, so the check below proves that showing the list replaces it
        // with the list's size.
        ex_pUserGameInfo->dlc = 99;
        DeliveryScene* box = openMail(mails(c.mails));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ex_pUserGameInfo->dlc, c.mails);
        EXPECT_EQ(box->pageCount(), c.pages) << c.mails;
        EXPECT_EQ(box->countLabel()->string(), "Waiting: " + std::to_string(c.mails));
        EXPECT_EQ(box->arrows()->pageLabel()->string(), "1/" + std::to_string(c.pages));
        // The list opens on its first page, so there is no way left, and the right arrow shows
        // only when a second page exists.
        EXPECT_FALSE(box->arrows()->leftArrow()->isVisible());
        EXPECT_EQ(box->arrows()->rightArrow()->isVisible(), c.next) << c.mails;
    }
    // A type without an icon shows neither icon nor amount.
    DeliveryScene* box = openMail({{.message = "a letter", .requestKey = "k", .itemAmount = 0, .itemCode = "0:0"},
                                   {.message = "rubies", .requestKey = "r", .itemAmount = 5, .itemCode = "5:0"}});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rewardIcon(0), nullptr);
    EXPECT_NE(box->rewardIcon(1), nullptr);
}

TEST_F(VillageMailScreen, RefusalsComeBeforeAnyRequest) {
    // Two bag slots are too few for 120 potions, which need three at 50 to a slot.
    ex_pUserGameInfo->ui.osc = 2;
    // Eight filled soul slots leave no room for one more soul; with seven there would still be
    // one.
    ex_pUserGameInfo->slotDisks.assign(8, xSlotItem{});
    std::vector<xDeliveryData> list = mails(1, "1:20001", 120);  // three bag slots
    list.push_back({.message = "a soul", .requestKey = "soul", .itemAmount = 1, .itemCode = "1:90001"});
    // Rubies need no room, so this entry can be asked for although the bag is too small and the
    // soul slots are full.
    list.push_back({.message = "rubies", .requestKey = "ruby", .itemAmount = 5, .itemCode = "5:0"});
    // Fills the fourth place of page 1, which puts the next entry, index 4, on page 2.
    list.push_back({.message = "more", .requestKey = "more", .itemAmount = 5, .itemCode = "5:0"});
    list.push_back({.message = "page 2", .requestKey = "later", .itemAmount = 5, .itemCode = "5:0"});
    DeliveryScene* box = openMail(list);
    ASSERT_NE(box, nullptr);

    // A button's tag is the base plus the entry's index in the whole list, not its place on the
    // page.
    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + 0);
    ASSERT_TRUE(box->messages().isOpen());
    EXPECT_EQ(box->messages().current()->text, "Bag full");
    EXPECT_EQ(box->popupReason(), DeliveryScene::PopupReason::BagFull);
    box->messages().closeByBackKey();
    run(0.3);
    // The reason is cleared when the popup closes, so that it does not linger into the next one.
    EXPECT_EQ(box->popupReason(), DeliveryScene::PopupReason::None);

    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + 1);
    ASSERT_TRUE(box->messages().isOpen());
    EXPECT_EQ(box->messages().current()->text, "Souls full");
    box->messages().closeByBackKey();
    run(0.3);

    // An entry of the page out of sight is not taken; one in sight is asked for.
    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + 4);
    EXPECT_FALSE(box->isRequestPending());
    EXPECT_EQ(client().queuedTasks(), 0u);
    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + 2);
    // Asking marks the request as pending, remembers which entry it was for and turns touches off
    // until the answer comes.
    EXPECT_TRUE(box->isRequestPending());
    EXPECT_EQ(box->selectedEntry(), 2);
    EXPECT_EQ(client().queuedTasks(), 1u);
    EXPECT_FALSE(box->IsTouchEnable());
}

TEST_F(VillageMailScreen, AReceivedEntryIsAddedReportedAndCounted) {
    // The badge flag starts on, so its being off at the end shows that the screen cleared it, and
    // its being on after the first receive shows that one waiting entry is enough to keep it.
    ex_EnableDelivery = 1;
    DeliveryScene* box = openMail({{.message = "energy", .requestKey = "e", .itemAmount = 20, .itemCode = "3:0"},
                                   {.message = "stones", .requestKey = "s", .itemAmount = 4, .itemCode = "11:12"}});
    ASSERT_NE(box, nullptr);
    const int energy = ex_pUserGameInfo->ui.ce;
    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + 0);
    ASSERT_TRUE(box->isRequestPending());
    answerReceive(*box, R"({"success":1,"itemtype":3,"itemcnt":20,"itempno":0,"itemetc1":0,"item":[]})");
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, energy + 20);
    ASSERT_TRUE(box->messages().isOpen());
    EXPECT_EQ(box->messages().current()->text, "20 energy");
    EXPECT_EQ(box->popupReason(), DeliveryScene::PopupReason::Report);
    // The received entry keeps its row and only its button gives way to the label "Taken", so the
    // second entry is still reached at index 1.
    EXPECT_FALSE(box->receiveButton(0)->isVisible());
    EXPECT_EQ(box->receiveLabel(0)->string(), "Taken");
    EXPECT_EQ(box->countLabel()->string(), "Waiting: 1");
    EXPECT_EQ(box->selectedEntry(), -1);
    EXPECT_TRUE(ex_EnableDelivery);
    box->messages().closeByBackKey();
    run(0.3);

    // A divine item at a position the stock does not have: the server has let the entry go, but nothing is
    // added anywhere and the report says nothing; the count still falls, to 0, and the badge goes.
    const auto stock = ex_pUserGameInfo->divineItemStock;
    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + 1);
    ASSERT_TRUE(box->isRequestPending());
    answerReceive(*box, R"({"success":1,"itemtype":11,"itemcnt":4,"itempno":12,"itemetc1":0,"item":[]})");
    EXPECT_EQ(ex_pUserGameInfo->divineItemStock, stock);
    ASSERT_TRUE(box->messages().isOpen());
    EXPECT_EQ(box->messages().current()->text, "");
    EXPECT_FALSE(box->receiveButton(1)->isVisible());
    EXPECT_EQ(ex_pUserGameInfo->dlc, 0);
    EXPECT_EQ(box->countLabel()->string(), "Waiting: 0");
    EXPECT_FALSE(ex_EnableDelivery);
}

TEST_F(VillageMailScreen, AReceiveThatFailedChangesNothing) {
    DeliveryScene* box = openMail(mails(1, "5:0", 10));
    ASSERT_NE(box, nullptr);
    const int rubies = ex_pUserGameInfo->ui.rb;
    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + 0);
    // Success 0 arrives without any gift fields; the screen must leave the rubies, the button and
    // the waiting count as they were.
    answerReceive(*box, R"({"success":0})");
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, rubies);
    EXPECT_FALSE(box->messages().isOpen());
    EXPECT_TRUE(box->receiveButton(0)->isVisible());
    EXPECT_EQ(ex_pUserGameInfo->dlc, 1);
    // The wait is over all the same: the entry can be asked for again.
    EXPECT_TRUE(box->IsTouchEnable());
}

TEST_F(VillageMailScreen, ASwipeLetsThePressedButtonGo) {
    // Five mails make two pages, so there is a page to swipe to.
    DeliveryScene* box = openMail(mails(5));
    ASSERT_NE(box, nullptr);
    const ButtonSet::Button* take = box->receiveButton(0);
    const eng::Size size = take->sprite()->contentSize();
    // The button's centre in world coordinates, since the director takes touches by screen
    // position and not by sprite.
    const eng::Vec2 at = take->sprite()->convertToWorldSpace({size.width / 2, size.height / 2});
    director().touchBegan(0, at);
    ASSERT_TRUE(take->pressedSprite()->isVisible());
    // The pager's callback is called by hand in place of a moving finger. It has to release the
    // pressed button, or lifting the finger at the same point would count as a tap and ask for the
    // entry.
    box->scrollLayerScrollingStarted(box->pager());
    EXPECT_FALSE(take->pressedSprite()->isVisible());
    director().touchEnded(0, at);
    run(0.2);
    EXPECT_FALSE(box->isRequestPending());
}

class VillageLuckyBoxScreen : public VillageMailScreen {
  protected:
    void SetUp() override {
        VillageMailScreen::SetUp();
        // One box for main hero levels 10 to 29, both included, at 30 rubies. The level 12 set
        // below falls inside the range.
        ex_pTemplateData->block<LuckyBoxVerTemplate>().put(
            0, std::make_unique<LuckyBoxVerTemplate>(LuckyBoxVerTemplate{
                   .ver = 7, .openneedruby = 30, .minmainherolv = 10, .maxmainherolv = 29, .imageurl = "luckybox_1"}));
        ex_pUserGameInfo->ui.mhlv = 12;
        ex_pUserGameInfo->ui.osc = 5;
    }
};

TEST_F(VillageLuckyBoxScreen, PriceThenBagThenTheRequest) {
    struct Case {
        int rubies;
        int freeSlots;
        const char* message;  // after the price is confirmed; null: the request goes out
    } cases[] = {
        {30, 1, nullptr},
        {29, 1, "Short by 1"},
        {29, 0, "Short by 1"},  // the rubies are checked before the bag
        {100, 0, "No bag slot"},
    };
    for (const Case& c : cases) {
        ex_pUserGameInfo->ui.rb = c.rubies;
        // The bag has five slots, so one free slot means four filled entries and none free means
        // five.
        ex_pUserGameInfo->slotItems.assign(static_cast<size_t>(5 - c.freeSlots), xSlotItem{});
        LuckyboxRootLayer* box = open<LuckyboxRootLayer>(scenes::Luckybox{});
        ASSERT_NE(box, nullptr);
        box->openBoxButtonTouched();
        ASSERT_TRUE(box->messages().isOpen());
        // The question comes before the checks, and shows the price and the balance even when the
        // rubies will not do.
        EXPECT_EQ(box->messages().current()->text, "Open for 30 of " + std::to_string(c.rubies) + "?");
        ASSERT_TRUE(testing_support::tapLabel("Open"));
        run(0.2);
        if (c.message == nullptr) {
            // The price is taken when the request goes out, before an answer: 30 - 30 = 0 while
            // the request is still pending.
            EXPECT_EQ(ex_pUserGameInfo->ui.rb, 0);
            EXPECT_TRUE(box->isRequestPending());
            EXPECT_EQ(client().queuedTasks(), 1u);
        } else {
            ASSERT_TRUE(box->messages().isOpen()) << c.rubies;
            EXPECT_EQ(box->messages().current()->text, c.message);
            // A refusal at either check costs nothing and asks nothing of the server.
            EXPECT_EQ(ex_pUserGameInfo->ui.rb, c.rubies);
            EXPECT_EQ(client().queuedTasks(), 0u);
        }
        // Otherwise the request of the first case would still be counted in the cases after it.
        client().releaseAllRequestQueue();
    }
}

TEST_F(VillageLuckyBoxScreen, NoBoxForALevelOutsideEveryRange) {
    // Level 30 is one past the box's last level. The screen still opens without an offer, and both
    // of its buttons then do nothing; level 29 below is the last that gets the box.
    ex_pUserGameInfo->ui.mhlv = 30;
    EXPECT_EQ(LuckyboxRootLayer::offer(30), nullptr);
    LuckyboxRootLayer* box = open<LuckyboxRootLayer>(scenes::Luckybox{});
    ASSERT_NE(box, nullptr);
    box->openBoxButtonTouched();
    box->characterInfoButtonTouched();
    EXPECT_FALSE(box->messages().isOpen());
    EXPECT_FALSE(box->isNoticeShown());
    EXPECT_NE(LuckyboxRootLayer::offer(29), nullptr);
}

TEST_F(VillageLuckyBoxScreen, TheBackKeyClosesTheRewardWindowThenThePictureThenLeaves) {
    // The box's front picture as a download leaves it in the files directory.
    std::filesystem::create_directories(files.path() / "Vari");
    // The picture has to be in place before the screen asks for it, because a file missing from
    // the files directory gives an empty picture name.
    std::filesystem::copy_file(std::filesystem::path(SOLVANE_BUILD_ROOT) / "assets" / "Vari" / "luckybox_1_front.png",
                               files.path() / "Vari" / "luckybox_1_front.png");
    LuckyboxRootLayer* box = open<LuckyboxRootLayer>(scenes::Luckybox{});
    ASSERT_NE(box, nullptr);
    // Half a second passes after each press so that one closing is finished before the next press.
    const auto back = [this] {
        director().backKey();
        run(0.5);
    };

    // The reward window is opened before the picture yet closes first, so the back key follows a
    // fixed order and not the order of opening.
    box->rewardWindow().createPopFrienddAwakeReward(FriendAwakeRewardPopup::kLuckyBox);
    box->characterInfoButtonTouched();
    ASSERT_TRUE(box->isNoticeShown());
    ASSERT_NE(box->getChildByTag(LuckyboxRootLayer::kNoticeTag), nullptr);
    back();
    EXPECT_FALSE(box->rewardWindow().isOpen());
    EXPECT_TRUE(box->isNoticeShown());
    back();
    EXPECT_FALSE(box->isNoticeShown());
    EXPECT_EQ(box->getChildByTag(LuckyboxRootLayer::kNoticeTag), nullptr);
    // Two presses have closed one thing each without starting to leave; the third finds nothing
    // open and changes the scene.
    EXPECT_FALSE(box->isSceneChanging());
    back();
    EXPECT_TRUE(box->isSceneChanging());
}

}  // namespace
}  // namespace village::test
