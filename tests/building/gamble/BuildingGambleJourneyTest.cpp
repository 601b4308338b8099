// Journeys through the dice gamble with the real client and a real local server: a redraw, a box's detail,
// dice that win and lose, the reward taken after a refused first try, and a period that ends on screen with
// its reward still waiting. Each ends by logging in again and finding what the server kept, or with the
// client's records agreeing with the server's.
#include "JourneyFixture.h"
#include "building/gamble/GambleRootLayer.h"
#include "data/rules/Gamble.h"
#include "data/state/ResultRecords.h"
#include "hero/BagRootLayer.h"
#include "localserver/TestControls.h"
#include "network/ServerClock.h"

namespace village::test {
namespace {

class SoulGambleJourney : public VillageJourneyFixture {
  protected:
    void startGambler(const std::string& member) {
        start(member);
        editPlayer([](server::PlayerRecord& player) {
            xUserInfo& ui = player.game.ui;
            ui.ofn = 40;
            ui.gd = 20000;
            ui.rb = 100;
            ui.osc = static_cast<int32_t>(player.game.slotItems.size()) + 20;
        });
        logIn();
    }
    GambleRootLayer* openGambleFromVillage() {
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(1);
        village->leaveTo(scenes::Gamble{.fromScene = 6});
        GambleRootLayer* gamble = client().waitForScreen<GambleRootLayer>();
        EXPECT_NE(gamble, nullptr);
        if (gamble == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(client().waitUntil([&] { return !gamble->isWaiting(); }, kAnswerWait, "the gamble's state"));
        client().advance(1);
        // The event's notice comes first on an entry from the village.
        if (gamble->notice() != nullptr) {
            tapNode(*gamble->notice()->buttons().find(XBaseImageNoticeLayer::kCloseTag)->sprite());
            client().advance(0.3);
        }
        EXPECT_EQ(gamble->notice(), nullptr);
        return gamble;
    }
    std::string openMessage(XBaseLayer& screen) {
        return screen.messages().isOpen() ? screen.messages().current()->text : std::string();
    }
    // A normal roll with the dice the server is told to throw; the first asks first.
    void roll(GambleRootLayer& gamble, uint64_t die1, uint64_t die2) {
        game().controls().queueDraws({die1 - 1, die2 - 1});
        const bool asks = ex_pGambleData->curidx == -1;
        tapNode(*gamble.button(GambleRootLayer::kNormalRollTag)->sprite());
        client().advance(0.2);
        if (asks) {
            EXPECT_EQ(openMessage(gamble), "A lost roll can cost a box. Roll the dice?");
            ASSERT_TRUE(client().tapLabel("Roll"));
        }
        EXPECT_TRUE(client().waitUntil([&] { return !gamble.isRolling(); }, 20, "the roll"));
        client().advance(0.6);
    }
    void take(GambleRootLayer& gamble) {
        tapNode(*gamble.button(GambleRootLayer::kTakeTag)->sprite());
        client().advance(0.2);
        EXPECT_EQ(openMessage(gamble), "Take the reward of the boxes won? The round ends.");
        ASSERT_TRUE(client().tapLabel("Take"));
    }
    // Closes the reward's notice; the board is built again in the place of `old`.
    GambleRootLayer* boardAfterReward(const GambleRootLayer* old, const char* what) {
        EXPECT_TRUE(client().tapLabel("OK"));
        GambleRootLayer* next = nullptr;
        const bool built = client().waitUntil(
            [&] {
                next = driver::Client::currentScreen<GambleRootLayer>();
                return next != nullptr && next != old && !next->isWaiting();
            },
            kAnswerWait, what);
        EXPECT_TRUE(built);
        client().advance(1);
        return built ? next : nullptr;
    }
    // What the client shows, to be found again after a login.
    struct Shown {
        xUserInfo ui;
        std::vector<xOwnItem> items;
        size_t heroes = 0;
    };
    static Shown shownRecords() {
        return {ex_pUserGameInfo->ui, ex_pUserGameInfo->ownItems, ex_pUserGameInfo->ownHeroes.size()};
    }
    static void expectKept(const Shown& shown) {
        const xUserInfo& kept = ex_pUserGameInfo->ui;
        EXPECT_EQ(kept.gd, shown.ui.gd);
        EXPECT_EQ(kept.rb, shown.ui.rb);
        EXPECT_EQ(kept.dia, shown.ui.dia);
        EXPECT_EQ(kept.ssc, shown.ui.ssc);
        EXPECT_EQ(ex_pUserGameInfo->ownHeroes.size(), shown.heroes);
        ASSERT_EQ(ex_pUserGameInfo->ownItems.size(), shown.items.size());
        for (size_t i = 0; i < shown.items.size(); ++i) {
            EXPECT_EQ(ex_pUserGameInfo->ownItems[i].on, shown.items[i].on);
            EXPECT_EQ(ex_pUserGameInfo->ownItems[i].cnt, shown.items[i].cnt);
        }
    }
    void expectServerRecords() {
        const Shown shown = shownRecords();
        logIn();
        expectKept(shown);
    }
};

TEST_F(SoulGambleJourney, RedrawInspectWinLoseAndTakeTheRewardAfterARefusedTry) {
    startGambler("dice-player");
    GambleRootLayer* gamble = openGambleFromVillage();
    ASSERT_NE(gamble, nullptr);
    EXPECT_EQ(gamble->shownInfo(), "Roll the target or more to win the next box.");
    EXPECT_EQ(ex_pGambleData->curidx, -1);

    // New boxes for 5 ruby, drawn in the order of the server's list: equipment, potions, a scroll, a stone, a
    // soul and a hero.
    game().controls().queueDraws({0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(gamble->strip()->redrawButton()->isVisible());
    tapNode(*gamble->strip()->redrawButton()->sprite());
    client().advance(0.2);
    EXPECT_EQ(openMessage(*gamble), "Draw new boxes for 5 Ruby?");
    ASSERT_TRUE(client().tapLabel("Refresh"));
    EXPECT_TRUE(client().waitUntil([&] { return !gamble->isWaiting(); }, kAnswerWait, "the new boxes"));
    client().advance(1);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 95);
    EXPECT_EQ(ex_pGambleData->rewards[0].pn, 10001);

    // The first box's detail.
    tapNode(*gamble->strip()->boxSprite(1));
    client().advance(0.3);
    ASSERT_TRUE(gamble->rewardInfo()->isOpen());
    EXPECT_EQ(gamble->rewardInfo()->textLabel(0)->string(), "Count: 3");
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);
    EXPECT_FALSE(gamble->rewardInfo()->isOpen());

    // Win, win, lose: one box kept.
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    roll(*gamble, 6, 6);
    EXPECT_EQ(ex_pGambleData->curidx, 0);
    EXPECT_TRUE(gamble->resultLabel(0) != nullptr);
    roll(*gamble, 5, 6);
    EXPECT_EQ(ex_pGambleData->curidx, 1);
    roll(*gamble, 1, 1);
    EXPECT_EQ(ex_pGambleData->curidx, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold - 3 * ex_pGambleData->dcp);
    EXPECT_EQ(gamble->takeLabel()->string(), "Boxes won: 1");

    // The server refuses the first try: the restart, and the login shows the server's records, the rolls paid
    // and no reward.
    const Shown shown = shownRecords();
    game().controls().addFault({.kind = server::Fault::Kind::ResultCode, .value = 99, .command = 8033});
    take(*gamble);
    ASSERT_TRUE(client().waitUntil([&] { return gamble->messages().isOpen(); }, kAnswerWait, "the error"));
    ASSERT_TRUE(client().tapLabel("OK"));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::Update;
        },
        10, "the update gate"));
    // The start-up runs on through its own login, which forgets the board, before the test's login.
    restAfterStartUp();
    loadContent();
    logIn();
    expectKept(shown);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(10001), nullptr);

    // The board is the server's: the box still won and its reward waiting.
    gamble = openGambleFromVillage();
    ASSERT_NE(gamble, nullptr);
    EXPECT_EQ(ex_pGambleData->curidx, 0);
    EXPECT_EQ(ex_pGambleData->rewards[0].pn, 10001);
    EXPECT_EQ(gamble->takeLabel()->string(), "Boxes won: 1");
    EXPECT_TRUE(gamble->button(GambleRootLayer::kTakeTag)->isVisible());

    // Taken now, inside the period: the board closes and stays closed when the period ends on screen, with
    // nothing left to take.
    take(*gamble);
    ASSERT_TRUE(client().waitUntil([&] { return gamble->messages().isOpen(); }, kAnswerWait, "the reward"));
    EXPECT_EQ(openMessage(*gamble), "You took your reward!");
    EXPECT_NE(ex_pUserGameInfo->getOwnItemAtItemNo(10001), nullptr);
    GambleRootLayer* closed = boardAfterReward(gamble, "the board again");
    ASSERT_NE(closed, nullptr);
    const std::string closedText = "The gamble is closed. Come back for the next round!";
    EXPECT_EQ(closed->shownInfo(), closedText);
    const int64_t left = int64_t{ex_pUserGameInfo->ui.gbet} - time_error_adjustment();
    game().clock().advance(left + 5);
    client().frame(static_cast<double>(left) + 5);
    client().advance(1);
    EXPECT_EQ(closed->shownInfo(), closedText);
    EXPECT_FALSE(closed->button(GambleRootLayer::kTakeTag)->isVisible());
    expectServerRecords();
}

TEST_F(SoulGambleJourney, AFullBagSendsThePlayerToTheBagAndBack) {
    startGambler("full-bag-player");
    editPlayer([](server::PlayerRecord& player) {
        player.game.ownItemsChanged();
        player.game.ui.osc = static_cast<int32_t>(player.game.slotItems.size());
    });
    logIn();
    // The period's boxes in the order of the server's list: the sword first.
    game().controls().queueDraws({0, 0, 0, 0, 0, 0});
    GambleRootLayer* gamble = openGambleFromVillage();
    ASSERT_NE(gamble, nullptr);
    ASSERT_EQ(ex_pGambleData->rewards[0].pn, 10001);
    roll(*gamble, 6, 6);
    ASSERT_EQ(ex_pGambleData->curidx, 0);
    take(*gamble);
    client().advance(0.2);
    EXPECT_EQ(openMessage(*gamble), "Your bag is full. Open the bag to make room?");
    ASSERT_TRUE(client().tapLabel("OK"));
    ASSERT_NE(client().waitForScreen<BagRootLayer>(), nullptr);
    client().advance(0.5);
    ASSERT_TRUE(client().tapImage("Common/common_close_button.png"));
    gamble = client().waitForScreen<GambleRootLayer>();
    ASSERT_NE(gamble, nullptr);
    EXPECT_TRUE(client().waitUntil([&] { return !gamble->isWaiting(); }, kAnswerWait, "the gamble's state"));
    // Back on the same board, the box still won and nothing taken.
    EXPECT_EQ(ex_pGambleData->curidx, 0);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(10001), nullptr);
    expectServerRecords();
}

// A won box waits on the client as on the server, though the roll's answer does not say so: after the period
// the building still leads to it. A loss that gives the box back opens the board again. The journey ends
// agreeing without a state read between.
TEST_F(SoulGambleJourney, AWonBoxWaitsAsOnTheServerUntilALossGivesItBack) {
    startGambler("winning-player");
    GambleRootLayer* gamble = openGambleFromVillage();
    ASSERT_NE(gamble, nullptr);
    const xUserInfo& user = ex_pUserGameInfo->ui;
    roll(*gamble, 6, 6);
    ASSERT_EQ(ex_pGambleData->curidx, 0);
    EXPECT_EQ(user.gbrw, rules::kGambleWaiting);
    EXPECT_TRUE(rules::gambleBuildingShown(user, int64_t{user.gbet} + 5));
    EXPECT_TRUE(testing_support::clientAgreesWithServer(game()));
    roll(*gamble, 1, 1);
    ASSERT_EQ(ex_pGambleData->curidx, -1);
    EXPECT_EQ(user.gbrw, rules::kGambleOpen);
}

TEST_F(SoulGambleJourney, APeriodEndsOnScreenAndItsRewardCanStillBeTaken) {
    startGambler("late-player");
    GambleRootLayer* gamble = openGambleFromVillage();
    ASSERT_NE(gamble, nullptr);
    roll(*gamble, 6, 6);
    ASSERT_EQ(ex_pGambleData->curidx, 0);

    // The period runs out while the board is shown.
    const int64_t left = int64_t{ex_pUserGameInfo->ui.gbet} - time_error_adjustment();
    game().clock().advance(left + 5);
    client().frame(static_cast<double>(left) + 5);
    client().advance(1);
    EXPECT_EQ(gamble->shownInfo(), "Your reward is waiting. Take it!");
    EXPECT_FALSE(gamble->button(GambleRootLayer::kNormalRollTag)->isVisible());
    EXPECT_FALSE(gamble->countdown()->isVisible());
    ASSERT_TRUE(gamble->button(GambleRootLayer::kTakeTag)->isVisible());

    // Taken after the end: the reward comes, and the new period's board is built again.
    const rules::GambleRoom room = rules::gambleRoom(*ex_pUserGameInfo, *ex_pGambleData);
    EXPECT_EQ(room, rules::GambleRoom::Enough);
    take(*gamble);
    ASSERT_TRUE(client().waitUntil([&] { return gamble->messages().isOpen(); }, kAnswerWait, "the reward"));
    GambleRootLayer* next = boardAfterReward(gamble, "the next period");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(ex_pGambleData->curidx, -1);
    EXPECT_EQ(next->shownInfo(), "Roll the target or more to win the next box.");
    expectServerRecords();
}

}  // namespace
}  // namespace village::test
