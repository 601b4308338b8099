// Journeys through the arena with the real client and a real local server: a won fight that takes a rank and
// a ticket, tickets bought and then the daily reset on screen, a refresh into its cool-down and both ranking tabs; and
// a season that ends on screen, its reward claimed over a slow answer, then a claim whose answer fails. Each ends by
// logging in again and finding what the screen showed.
#include "ArenaDriving.h"
#include "building/arena/StadiumRankingScene.h"
#include "building/arena/StadiumRootLayer.h"
#include "data/rules/Arena.h"
#include "localserver/TestControls.h"
#include "network/ServerClock.h"

namespace village::test {
namespace {

class ArenaJourney : public ArenaDriving<VillageJourneyFixture> {
  protected:
    struct Kept {
        int32_t rank, tickets, bought, wins, rubies;
        int64_t gold;
    };
    Kept kept() const {
        const xUserInfo& ui = ex_pUserGameInfo->ui;
        return {ex_pStadiumVsUserListArray->record.rk, ui.drctc, ui.dctbc,
                ex_pStadiumVsUserListArray->record.wc, ui.rb,    ui.gd};
    }
};

TEST_F(ArenaJourney, AWinTakesTheRankTicketsAcrossTheResetACooledRefreshAndBothRankings) {
    startFighter("arena-winner", 2, 100);
    game().controls().setFightOutcome(true);
    StadiumRootLayer* arena = openArenaFromVillage();
    ASSERT_NE(arena, nullptr);
    const int32_t ownRank = ex_pStadiumVsUserListArray->record.rk;
    const int32_t otherRank = ex_pStadiumVsUserListArray->opponents.at(0).rank;
    ASSERT_LT(otherRank, ownRank);
    // No cool-down on the first list after login.
    EXPECT_EQ(arena->refreshCountdown()->getTimeString(), "Refresh");

    arena = fight(*arena, 0);
    ASSERT_NE(arena, nullptr);
    // Back from the win: the ranks swapped and the rank change shows as a rise; one ticket fewer.
    ASSERT_NE(arena->rankChange(), nullptr);
    EXPECT_TRUE(arena->rankChange()->rises());
    EXPECT_EQ(ex_pUserGameInfo->ui.drctc, 1);
    EXPECT_EQ(ex_pStadiumVsUserListArray->record.rk, otherRank);
    client().pressBack();
    client().advance(0.6);
    EXPECT_EQ(arena->rankChange(), nullptr);

    // Two tickets for 10 and 20 rubies.
    for (int price : {10, 20}) {
        tapNode(*arena->button(StadiumRootLayer::kTicketTag)->sprite());
        client().advance(0.2);
        EXPECT_EQ(openMessage(*arena), "Buy an arena ticket for " + std::to_string(price) + " ruby?");
        ASSERT_TRUE(client().tapLabel("OK"));
        client().advance(0.6);
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.drctc, 3);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 70);
    EXPECT_EQ(arena->ticketLabel()->string(), "3");
    ASSERT_TRUE(client().waitUntil(
        [&] {
            return game().controls().requests().size() > 0 &&
                   XBaseHttpClientFile::sharedHttpClientFile()->queuedTasks() == 0;
        },
        kAnswerWait, "the purchases"));

    // Midnight passes on both clocks with the arena open: the tickets are full again, the day's purchases
    // forgotten, and the label says so; at the most the ticket button asks nothing.
    const auto reset = static_cast<int32_t>(time_error_adjustment() + 5);
    editPlayer([reset](server::PlayerRecord& player) { player.game.ui.nsrt = reset; });
    ex_pUserGameInfo->ui.nsrt = reset;
    GameApplication::shared()->registerResetTime();
    game().clock().advance(6);
    client().advance(6);
    const int32_t most = rules::arenaTicketMax(*ex_pUserGameInfo, *ex_pTemplateData);
    ASSERT_GT(most, 3);
    EXPECT_EQ(ex_pUserGameInfo->ui.drctc, most);
    EXPECT_EQ(ex_pUserGameInfo->ui.dctbc, 0);
    EXPECT_EQ(arena->ticketLabel()->string(), std::to_string(most));
    tapNode(*arena->button(StadiumRootLayer::kTicketTag)->sprite());
    client().advance(0.2);
    EXPECT_EQ(openMessage(*arena), "");

    // A refresh, then another inside its cool-down.
    tapNode(*arena->button(StadiumRootLayer::kRefreshTag)->sprite());
    client().advance(0.2);
    EXPECT_EQ(openMessage(*arena), "Find new opponents?");
    ASSERT_TRUE(client().tapLabel("Refresh"));
    ASSERT_TRUE(client().waitUntil([&] { return arena->isDataReady(); }, kAnswerWait, "the new opponents"));
    client().advance(1.2);
    EXPECT_TRUE(arena->refreshCountdown()->isTimeRunning());
    tapNode(*arena->button(StadiumRootLayer::kRefreshTag)->sprite());
    client().advance(0.2);
    EXPECT_EQ(openMessage(*arena).rfind("New opponents in ", 0), 0u) << openMessage(*arena);
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);

    // The ranking from the top, then from the own group.
    tapNode(*arena->button(StadiumRootLayer::kRankingTag)->sprite());
    StadiumRankingScene* ranking = client().waitForScreen<StadiumRankingScene>();
    ASSERT_NE(ranking, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return ranking->isDataReady(); }, kAnswerWait, "the ranking"));
    EXPECT_EQ(ranking->startRank(), 1);
    EXPECT_EQ(ranking->ranking()->m_arrRanking.size(), 30u);
    tapNode(*ranking->button(StadiumRankingScene::kSecondTabTag)->sprite());
    client().advance(0.1);
    StadiumRankingScene* group = client().waitForScreen<StadiumRankingScene>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group, ranking);
    ASSERT_TRUE(client().waitUntil([&] { return group->isDataReady(); }, kAnswerWait, "the group's ranking"));
    EXPECT_FALSE(group->isFirstTab());
    EXPECT_EQ(group->startRank(), otherRank / 5000 + 1);
    tapNode(*group->button(StadiumRankingScene::kCloseTag)->sprite());
    arena = client().waitForScreen<StadiumRootLayer>();
    ASSERT_NE(arena, nullptr);

    // Log in again: the server kept the rank, the win, the rubies paid and the tickets of the new day.
    const Kept shown = kept();
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.drctc, shown.tickets);
    EXPECT_EQ(ex_pUserGameInfo->ui.dctbc, shown.bought);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, shown.rubies);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, shown.gold);
    EXPECT_EQ(ex_pUserGameInfo->stadiumRecord.rk, shown.rank);
    EXPECT_EQ(ex_pUserGameInfo->stadiumRecord.wc, shown.wins);
}

TEST_F(ArenaJourney, TheSeasonEndsOnScreenItsRewardComesSlowlyAndAFailedClaimRestarts) {
    startFighter("arena-season", 1, 0);
    // The first list starts the season; it ends a few seconds later.
    StadiumRootLayer* arena = openArenaFromVillage();
    ASSERT_NE(arena, nullptr);
    const int64_t end = time_error_adjustment() + 4;
    editPlayer([end](server::PlayerRecord& player) { player.game.stadiumRecord.et = static_cast<int32_t>(end); });
    ex_pStadiumVsUserListArray->record.et = static_cast<int32_t>(end);
    tapNode(*arena->button(StadiumRootLayer::kCloseTag)->sprite());
    ASSERT_NE(client().waitForScreen<VillageRootLayer>(), nullptr);
    client().advance(0.5);
    client().waitForScreen<VillageRootLayer>()->buildings().buildTouched(VillageBuildings::Arena);
    arena = client().waitForScreen<StadiumRootLayer>();
    ASSERT_NE(arena, nullptr);
    EXPECT_FALSE(arena->isSeasonOver());
    client().advance(5);
    game().clock().advance(6);  // the server's clock runs on its own
    EXPECT_TRUE(arena->isSeasonOver());
    EXPECT_TRUE(arena->seasonOverLabel()->isVisible());
    EXPECT_TRUE(arena->button(StadiumRootLayer::kRewardTag)->isVisible());

    // The claim's answer comes two seconds late; the popup adds the reward once.
    const int64_t goldBefore = ex_pUserGameInfo->ui.gd;
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 2000, .command = 2002});
    tapNode(*arena->button(StadiumRootLayer::kRewardTag)->sprite());
    client().advance(0.2);
    EXPECT_FALSE(arena->isDataReady());
    ASSERT_TRUE(client().waitUntil([&] { return arena->rewardPopup() != nullptr; }, kAnswerWait, "the reward"));
    const int32_t gold = ex_pStadiumVsUserListArray->rgd;
    EXPECT_GT(gold, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, goldBefore + gold);
    EXPECT_EQ(arena->rewardPopup()->amounts()[0]->string(), "+" + std::to_string(gold));
    client().advance(0.5);
    ASSERT_TRUE(client().tapLabel("OK")) << client().describeScreen();
    client().advance(0.3);
    EXPECT_EQ(arena->rewardPopup(), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, goldBefore + gold);
    EXPECT_FALSE(arena->isSeasonOver());
    const int64_t shownGold = ex_pUserGameInfo->ui.gd;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, shownGold);

    // A second season's end, whose claim is answered with "rs" 2: the error, and the restart at the gate.
    ex_pStadiumVsUserListArray->record.et = static_cast<int32_t>(time_error_adjustment() - 1);
    arena->refreshReceiveDataUISetting();
    ASSERT_TRUE(arena->button(StadiumRootLayer::kRewardTag)->isVisible());
    game().controls().addFault({.kind = server::Fault::Kind::ServerResult, .value = 2, .command = 2002});
    tapNode(*arena->button(StadiumRootLayer::kRewardTag)->sprite());
    ASSERT_TRUE(client().waitUntil([&] { return arena->messages().isOpen(); }, kAnswerWait, "the error"));
    EXPECT_EQ(arena->rewardPopup(), nullptr);
    client().tapLabel(arena->messages().current()->button);
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() != Scene::Stadium;
        },
        10, "the restart"));
    EXPECT_NE(driver::Client::currentScreen<XBaseLayer>()->sceneNo(), Scene::Village);
}

}  // namespace
}  // namespace village::test
