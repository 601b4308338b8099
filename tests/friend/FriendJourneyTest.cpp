// The friend screens played against the local server with its fixture players: a friendship made through the
// search and gifts traded over two days, requests accepted and refused with the blocking switched on, a
// removal refused before its period and allowed after it, another player's heroes on a slow answer, the
// friend-return event's free and bought chests with a refused one and a chest of potions, and a
// recommendation reward taken (no screen opens the event; the journey opens it itself). Each journey logs in
// again and finds what the screens showed, or ends with the client's records agreeing with the server's.
#include <string>

#include "Common/popups/FriendAwakeRewardPopup.h"
#include "EventSceneSteps.h"
#include "JourneyFixture.h"
#include "data/rules/FriendEvents.h"
#include "data/rules/Friends.h"
#include "data/rules/Inventory.h"
#include "data/tables/SettingTemplate.h"
#include "friend/FriendAwakeLayer.h"
#include "friend/FriendDetailInfoRootLayer.h"
#include "friend/FriendFindLayer.h"
#include "friend/FriendListRootLayer.h"
#include "friend/FriendRecommandEventLayer.h"
#include "friend/FriendReqRecvRootLayer.h"
#include "localserver/others/Fixtures.h"

namespace friends::test {
namespace {

using village::test::kAnswerWait;

class FriendJourney : public village::test::VillageJourneyFixture {
  protected:
    // The friend list from the village's friend icon, once its answer has come.
    FriendListRootLayer* openFriendList() {
        EXPECT_TRUE(client().tapImage("Game/town_friend_icon_button.png"));
        return waitForList();
    }
    FriendListRootLayer* waitForList() {
        FriendListRootLayer* list = client().waitForScreen<FriendListRootLayer>(10);
        if (list == nullptr || !client().waitUntil([&] { return list->hasList(); }, kAnswerWait, "the friend list")) {
            return nullptr;
        }
        return list;
    }
    // Goes to another tab and back to the friend list, which asks the server again.
    FriendListRootLayer* reloadList() {
        EXPECT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_099")));
        EXPECT_NE(client().waitForScreen<FriendReqRecvRootLayer>(5), nullptr);
        EXPECT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_161")));
        return waitForList();
    }
    static int cellOf(const FriendListRootLayer& list, int32_t userNo) {
        for (size_t i = 0; i < list.cells().size(); ++i) {
            if (list.cells()[i].userNo == userNo) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void tapCellButton(FriendFrameLayer& screen, int cell, int kind) {
        ButtonSet::Button* button = screen.cellButtons().find(cell * 100 + kind);
        ASSERT_NE(button, nullptr) << "cell " << cell << " kind " << kind;
        tapNode(*button->sprite());
        client().advance(0.1);
    }
    // Waits until the requests posted so far have been answered, so that the server's clock moves on only
    // after them.
    void waitForQueue(const char* what) {
        ASSERT_TRUE(client().waitUntil([] { return XBaseHttpClientFile::sharedHttpClientFile()->queuedTasks() == 0; },
                                       kAnswerWait, what));
    }
    bool confirmMessage(const char* key = "common_000") {
        client().advance(0.3);
        const bool tapped = client().tapLabel(ex_pLanguageDic->text(key));
        client().advance(0.3);
        return tapped;
    }
    // The friend-return screen from the village's event list (the event's row), once its status has come and
    // its chest button shows; null when any step fails.
    FriendAwakeLayer* openFriendReturn() {
        enterVillage();
        client().advance(1);
        VillageRootLayer* village = client().waitForScreen<VillageRootLayer>();
        EventLayer* events = village ? village::test::openEvents(client(), *village) : nullptr;
        const int row = events ? village::test::rowOf(*events, 112) : -1;
        if (row < 0) {
            ADD_FAILURE() << "no friend-return row in the event list";
            return nullptr;
        }
        village::test::touchRow(client(), *events, row);
        FriendAwakeLayer* screen = client().waitForScreen<FriendAwakeLayer>(10);
        if (screen == nullptr ||
            !client().waitUntil([&] { return screen->button(FriendAwakeLayer::kChestTag)->isVisible(); }, kAnswerWait,
                                "the event's status")) {
            return nullptr;
        }
        return screen;
    }
    std::int32_t fixtureNo(const char* memberId) { return game().fixtures().byMemberId(memberId)->records.uno; }
    const SettingTemplate& settings() { return ex_pTemplateData->setting(); }
    static const xFriendShipData* relation(int32_t userNo) {
        return ex_pUserGameInfo->getFriendShipDataAtUserNo(userNo);
    }
};

TEST_F(FriendJourney, ASearchedBotBecomesAFriendAndGiftsGoBothWaysOnTwoDays) {
    start("friend-journey-gifts");
    ASSERT_NE(enterVillage(), nullptr);
    ASSERT_NE(openFriendList(), nullptr);
    const int32_t pip = fixtureNo("fx-pip");

    // The search by nickname, and the request to the player found.
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_159")));
    FriendFindLayer* find = client().waitForScreen<FriendFindLayer>(5);
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return !find->cells().empty(); }, kAnswerWait, "the candidates"));
    client().tap(at({585, 215}));
    ASSERT_TRUE(client().type("Pip"));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("friendfindscene_002")));
    ASSERT_TRUE(client().waitUntil([&] { return find->showsResultPanel(); }, kAnswerWait, "the player found"));
    tapNode(*find->button(FriendFindLayer::kFoundRequestButton)->sprite());
    ASSERT_TRUE(confirmMessage());
    // The search opens again, with new candidates.
    ASSERT_TRUE(client().waitUntil(
        [&] {
            FriendFindLayer* again = driver::Client::currentScreen<FriendFindLayer>();
            return again != nullptr && again != find && !again->cells().empty();
        },
        kAnswerWait, "the search again"));

    // Pip takes it some minutes later; the first gift goes to Pip, and Pip's comes later still.
    waitForQueue("the request sent");
    game().clock().advance(11 * 60);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_161")));
    FriendListRootLayer* list = waitForList();
    ASSERT_NE(list, nullptr);
    int cell = cellOf(*list, pip);
    ASSERT_GE(cell, 0);
    ASSERT_EQ(list->cells()[static_cast<size_t>(cell)].gift, rules::GiftState::Give);
    const int32_t dia = ex_pUserGameInfo->ui.dia;
    tapCellButton(*list, cell, FriendListRootLayer::kGiftKind);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia + settings().gifttofrienddiacount);
    client().advance(2);
    waitForQueue("the gift sent");

    game().clock().advance(11 * 60);
    list = reloadList();
    ASSERT_NE(list, nullptr);
    cell = cellOf(*list, pip);
    ASSERT_EQ(list->cells()[static_cast<size_t>(cell)].gift, rules::GiftState::Take);
    const int32_t bonus = ex_pUserGameInfo->ui.ee;
    tapCellButton(*list, cell, FriendListRootLayer::kGiftKind);
    EXPECT_EQ(ex_pUserGameInfo->ui.ee, bonus + settings().normaldungeonclearenergy);
    EXPECT_EQ(ex_pUserGameInfo->ui.deegc, 1);
    client().advance(2);
    waitForQueue("the take sent");

    // The next day: Pip's new gift, and a gift to Pip again. Only the server's clock jumps, so the client's
    // daily reset, which its timer would run at midnight, runs here.
    game().clock().advance(25 * 3600);
    ex_pUserGameInfo->applyDailyReset();
    list = reloadList();
    ASSERT_NE(list, nullptr);
    cell = cellOf(*list, pip);
    ASSERT_EQ(list->cells()[static_cast<size_t>(cell)].gift, rules::GiftState::Take);
    tapCellButton(*list, cell, FriendListRootLayer::kGiftKind);
    client().advance(2);
    ASSERT_EQ(list->cells()[static_cast<size_t>(cell)].gift, rules::GiftState::Give);
    tapCellButton(*list, cell, FriendListRootLayer::kGiftKind);
    client().advance(2);
    waitForQueue("the gifts sent");
    const xUserInfo shown = ex_pUserGameInfo->ui;

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, shown.dia);
    EXPECT_EQ(ex_pUserGameInfo->ui.ee, shown.ee);
    EXPECT_EQ(ex_pUserGameInfo->ui.deegc, shown.deegc);
    ASSERT_NE(relation(pip), nullptr);
    EXPECT_EQ(relation(pip)->state, rules::kFriendAccepted);
    EXPECT_EQ(relation(pip)->tda, 0);
}

TEST_F(FriendJourney, OneRequestAcceptedOneRefusedAndRequestsBlocked) {
    start("friend-journey-requests");
    ASSERT_NE(enterVillage(), nullptr);
    ASSERT_NE(openFriendList(), nullptr);
    // Two fixtures ask for friendship a few minutes after the first look at the list.
    waitForQueue("the list");
    game().clock().advance(11 * 60);
    ASSERT_NE(reloadList(), nullptr);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_099")));
    FriendReqRecvRootLayer* requests = client().waitForScreen<FriendReqRecvRootLayer>(5);
    ASSERT_NE(requests, nullptr);
    ASSERT_EQ(requests->cells().size(), 2u);
    const int32_t first = requests->cells()[0].userNo;
    const int32_t second = requests->cells()[1].userNo;

    tapCellButton(*requests, 0, FriendReqRecvRootLayer::kAcceptKind);
    ASSERT_TRUE(client().waitUntil([&] { return !requests->isAccepting(); }, kAnswerWait, "the acceptance"));
    ASSERT_EQ(requests->cells().size(), 1u);
    tapCellButton(*requests, 0, FriendReqRecvRootLayer::kRefuseKind);
    ASSERT_TRUE(confirmMessage());
    EXPECT_TRUE(requests->cells().empty());
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("friendreqrecvscene_002")));
    EXPECT_EQ(ex_pUserGameInfo->ui.blfs, 1);
    ASSERT_TRUE(client().tapImage("Common/common_close_button.png"));
    ASSERT_NE(client().waitForScreen<VillageRootLayer>(5), nullptr);
    waitForQueue("the refusal and the blocking sent");

    logIn();
    ASSERT_NE(relation(first), nullptr);
    EXPECT_EQ(relation(first)->state, rules::kFriendAccepted);
    ASSERT_NE(relation(second), nullptr);
    EXPECT_EQ(relation(second)->state, rules::kFriendRemoved);
    EXPECT_EQ(ex_pUserGameInfo->ui.blfs, 1);
}

TEST_F(FriendJourney, ARemovalIsRefusedBeforeItsPeriodAndAllowedAfterIt) {
    start("friend-journey-removal");
    const server::others::FixturePlayer& rowan = *game().fixtures().byMemberId("fx-rowan");
    const std::int64_t since = game().clock().now();
    editPlayer([&](server::PlayerRecord& player) {
        player.game.friendships.push_back({.uno = rowan.records.uno,
                                           .mbid = rowan.memberId,
                                           .nick = rowan.records.ui.um,
                                           .mhn = rowan.records.ui.mhn,
                                           .mhlv = rowan.records.ui.mhlv,
                                           .state = rules::kFriendAccepted,
                                           .tsd = static_cast<int32_t>(since)});
    });
    ASSERT_NE(enterVillage(), nullptr);
    FriendListRootLayer* list = openFriendList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cells().size(), 1u);
    tapCellButton(*list, 0, FriendListRootLayer::kDeleteKind);
    ASSERT_TRUE(confirmMessage());  // "not yet"
    EXPECT_EQ(relation(rowan.records.uno)->state, rules::kFriendAccepted);
    waitForQueue("the list");

    game().clock().advance(settings().frienddeletableperiodsecs);
    list = reloadList();
    ASSERT_NE(list, nullptr);
    tapCellButton(*list, 0, FriendListRootLayer::kDeleteKind);
    ASSERT_TRUE(confirmMessage("common_088"));
    EXPECT_TRUE(list->cells().empty());
    EXPECT_TRUE(list->showsEmptyList());
    waitForQueue("the removal sent");

    logIn();
    EXPECT_EQ(relation(rowan.records.uno)->state, rules::kFriendRemoved);
    EXPECT_EQ(rules::listedFriendCount(*ex_pUserGameInfo), 0);
}

TEST_F(FriendJourney, AnotherPlayersHeroesOnASlowAnswerAndBackToTheOpener) {
    start("friend-journey-detail");
    ASSERT_NE(enterVillage(), nullptr);
    const server::others::FixturePlayer& rowan = *game().fixtures().byMemberId("fx-rowan");
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 1500, .command = 5007});
    eng::Director::instance().replaceScene(
        scenes::build(
            scenes::FriendDetail{.fromScene = 33, .userNo = rowan.records.uno, .nickname = "Rowan", .arenaRank = 12}),
        0.2);
    FriendDetailInfoRootLayer* detail = client().waitForScreen<FriendDetailInfoRootLayer>(5);
    ASSERT_NE(detail, nullptr);
    client().advance(0.5);
    EXPECT_FALSE(detail->isReady());  // the circle turns while the answer is slow
    EXPECT_TRUE(detail->isLoading());
    ASSERT_TRUE(
        client().waitUntil([&] { return detail->isReady() && !detail->isLoading(); }, kAnswerWait, "the heroes"));
    ASSERT_EQ(detail->portraitCount(), 6);
    for (int hero = 0; hero < detail->portraitCount(); ++hero) {
        tapNode(*detail->button(FriendDetailInfoRootLayer::kFirstPortraitTag + hero)->sprite());
        EXPECT_EQ(detail->currentHero(), hero);
        for (int tab = 0; tab < 4; ++tab) {
            tapNode(*detail->button(FriendDetailInfoRootLayer::kFirstTabTag + tab)->sprite());
            EXPECT_EQ(detail->currentTab(), tab);
        }
    }
    tapNode(*detail->button(FriendDetailInfoRootLayer::kFirstPortraitTag)->sprite());
    tapNode(*detail->button(FriendDetailInfoRootLayer::kFirstTabTag)->sprite());
    tapNode(*detail->button(FriendDetailInfoRootLayer::kPetTag)->sprite());
    EXPECT_EQ(detail->currentTab(), FriendDetailInfoRootLayer::kPetTab);
    tapNode(*detail->button(FriendDetailInfoRootLayer::kFirstTabTag)->sprite());
    tapNode(*detail->button(FriendDetailInfoRootLayer::kBeastTag)->sprite());
    EXPECT_EQ(detail->currentTab(), FriendDetailInfoRootLayer::kBeastTab);
    ASSERT_TRUE(client().tapImage("Common/common_close_button.png"));
    client().advance(0.5);
    const XBaseLayer* back = driver::Client::currentScreen<XBaseLayer>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->sceneNo(), Scene::Stadium);
}

TEST_F(FriendJourney, TheFriendReturnEventGivesAFreeChestSellsOneAndARefusedOneRestarts) {
    start("veteran");  // far enough on for the event list
    editPlayer([](server::PlayerRecord& player) { player.game.ui.rb = 100; });
    logIn();
    FriendAwakeLayer* screen = openFriendReturn();
    ASSERT_NE(screen, nullptr);
    ButtonSet::Button* chestButton = screen->button(FriendAwakeLayer::kChestTag);
    EXPECT_TRUE(screen->emptyLabel()->isVisible());  // no messenger friend in this edition
    ASSERT_EQ(ex_pFriendReturnData->getOpenEnableRandomReward(), 1);

    // The free chest: gold, the first of the server's rewards.
    const auto openChest = [&](std::uint64_t draw) {
        game().controls().queueDraws({draw});
        tapNode(*chestButton->sprite());
        client().advance(0.2);
    };
    const auto takeReward = [&](const char* what) {
        ASSERT_TRUE(client().waitUntil([&] { return screen->chest().reward() != nullptr && !screen->chest().isBusy(); },
                                       kAnswerWait, what));
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_055")));
        client().advance(0.5);
        ASSERT_FALSE(screen->isChestOpen());
    };
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    openChest(0);
    ASSERT_TRUE(screen->isChestOpen());
    takeReward("the free chest");
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 5000);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 100);
    EXPECT_EQ(ex_pFriendReturnData->getOpenEnableRandomReward(), 0);

    // None is free now: one is bought, and it holds dia.
    const int32_t dia = ex_pUserGameInfo->ui.dia;
    openChest(55);
    ASSERT_TRUE(confirmMessage("common_109"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 70);
    takeReward("the bought chest");
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia + 10);
    waitForQueue("the chests");
    const xUserInfo shown = ex_pUserGameInfo->ui;

    // The server refuses the next: the rubies taken on the screen come back with the restart's login.
    game().controls().addFault({.kind = server::Fault::Kind::ResultCode, .value = 99, .command = 8053});
    openChest(0);
    ASSERT_TRUE(confirmMessage("common_109"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 40);
    ASSERT_TRUE(client().waitUntil([&] { return screen->messages().isOpen(); }, kAnswerWait, "the error"));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* running = driver::Client::currentScreen<XBaseLayer>();
            return running && running->sceneNo() == Scene::Update;
        },
        10, "the update gate"));
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 70);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, shown.gd);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, shown.dia);
}

// The potions of a chest are in the bag as soon as the chest shows them, as they are in the server's
// records: the journey ends agreeing without a login between.
TEST_F(FriendJourney, AChestOfPotionsIsInTheBagAtOnce) {
    start("veteran");
    logIn();
    FriendAwakeLayer* screen = openFriendReturn();
    ASSERT_NE(screen, nullptr);
    ButtonSet::Button* chestButton = screen->button(FriendAwakeLayer::kChestTag);
    ASSERT_EQ(ex_pFriendReturnData->getOpenEnableRandomReward(), 1);

    const int64_t potions = rules::ownedCount(*ex_pUserGameInfo, 20001);
    game().controls().queueDraws({40});  // the energy potions, the third of the server's rewards
    tapNode(*chestButton->sprite());
    ASSERT_TRUE(client().waitUntil([&] { return screen->chest().reward() != nullptr && !screen->chest().isBusy(); },
                                   kAnswerWait, "the chest"));
    EXPECT_EQ(screen->chest().countLabel()->string(), "+ 3");
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, 20001), potions + 3);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_055")));
    client().advance(0.5);
    waitForQueue("the chest");
}

TEST_F(FriendJourney, ARecommendationRewardIsTakenOnceAndKeptAfterTheNextLogin) {
    start("friend-journey-recommend");
    // A friend made counts as a recommendation.
    editPlayer([&](server::PlayerRecord& player) {
        player.game.friendships.push_back(
            {.uno = fixtureNo("fx-rowan"), .mbid = "fx-rowan", .nick = "Rowan", .mhlv = 60, .state = 2});
    });
    ASSERT_NE(enterVillage(), nullptr);
    const auto openEvent = [&]() -> FriendRecommandEventLayer* {
        eng::Director::instance().replaceScene(FriendRecommandEventLayer::scene());
        FriendRecommandEventLayer* event = client().waitForScreen<FriendRecommandEventLayer>(5);
        if (event == nullptr ||
            !client().waitUntil([&] { return event->hasRewards(); }, kAnswerWait, "the recommendation rewards")) {
            return nullptr;
        }
        return event;
    };
    FriendRecommandEventLayer* event = openEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->countLabel()->string(), "1");
    ASSERT_TRUE(event->takeButton(0)->isVisible());
    const xFriendGift gift = ex_pRecommandList->gifts[0];
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    tapNode(*event->takeButton(0)->sprite());
    client().advance(0.1);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + gift.cnt);
    ASSERT_TRUE(confirmMessage());
    waitForQueue("the reward taken");
    ASSERT_TRUE(client().tapImage("Common/common_close_button.png"));
    ASSERT_NE(client().waitForScreen<VillageRootLayer>(5), nullptr);

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + gift.cnt);
    event = openEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(ex_pRecommandList->gifts[0].st, rules::kFriendGiftTaken);
    EXPECT_FALSE(event->takeButton(0)->isVisible());
    EXPECT_EQ(event->amountLabel(0)->string(), ex_pLanguageDic->text("common_074"));
}

}  // namespace
}  // namespace friends::test
