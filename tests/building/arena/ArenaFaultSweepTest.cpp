// The arena's fault sweep: a fighter enters the arena, claims a season's reward, fights, buys a ticket and
// reads the ranking, each once for each way an answer can fail. The player must get back to a screen that
// works (the arena or the ranking goes on, or an error message leads through the update gate), and the server
// must hold the reward, the fight and the ticket once or not at all, as the client holds them after logging in
// again.
#include <string>
#include <tuple>

#include "ArenaDriving.h"
#include "HeroJourneyFixture.h"
#include "building/arena/StadiumRankingScene.h"
#include "data/rules/Arena.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "support/SweptRequests.h"

namespace {

using FaultCase = hero::test::AnswerFault;
using hero::test::kAnswerWait;

// Selects both how act() makes the request and which of the server's values the test compares
// afterwards.
enum class Action { Enter, Claim, Fight, Ticket, Ranking };

using Request = hero::test::SweptRequest<Action>;
// Enter and Claim use the same command, 2002. Only the moment at which the fault is set tells them
// apart, which is why the test sets it before the arena opens for one and after the list has
// arrived for the other.
constexpr Request kRequests[] = {
    {"Enter", Action::Enter, 2002, false, true},      {"Claim", Action::Claim, 2002, false, true},
    {"Fight", Action::Fight, 2003, false, true},      {"Ticket", Action::Ticket, 2009, true, false},
    {"Ranking", Action::Ranking, 2012, false, false},
};

// Enough for one fight and one purchase: a fight takes the tickets from 2 to 1, a purchase takes
// them to 3 and the rubies from 100 to 90.
constexpr int kTickets = 2;
constexpr int kRubies = 100;
// The rank given to the fighter before the season ends; the expected reward is looked up with the
// same number.
constexpr std::int32_t kRank = 12000;

// What the server holds that the arena changes.
struct Held {
    // Taken before and after the action, so the checks compare differences and do not depend on
    // the values the player started with.
    std::int64_t gold = 0;
    std::int32_t rb = 0, honour = 0, tickets = 0, rank = 0, fights = 0;
};

class ArenaFaultSweep : public village::test::ArenaDriving<hero::test::HeroHubJourney>,
                        public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    // Reads the server's own record through editPlayer without changing it. The fights are the sum
    // of two counters, so a fight shows up whichever of them it raised.
    Held server() {
        Held held;
        editPlayer([&](server::PlayerRecord& player) {
            const xStadiumRecordData& record = player.game.stadiumRecord;
            held = {.gold = player.game.ui.gd,
                    .rb = player.game.ui.rb,
                    .honour = player.game.ui.hr,
                    .tickets = player.game.ui.drctc,
                    .rank = record.rk,
                    .fights = record.wc + record.lc};
        });
        return held;
    }
    void fault(const Request& request, const FaultCase& fault) { addFault(request.command, fault); }

    // Makes the request by the arena's own buttons; true once its answer (or an error) has come.
    bool act(StadiumRootLayer& arena, Action action) {
        // Each wait also ends on an error message, so a failed answer does not run into the time
        // limit. False means that neither the expected result nor an error came, or that a fight
        // did not lead back to the arena.
        switch (action) {
            case Action::Enter:
                // Nothing is touched here, because opening the arena has already sent the request.
                return client().waitUntil([&] { return errorShown() || arena.isDataReady(); }, kAnswerWait,
                                          "the opponents or an error");
            case Action::Claim:
                tapNode(*arena.button(StadiumRootLayer::kRewardTag)->sprite());
                return client().waitUntil([&] { return errorShown() || arena.rewardPopup() != nullptr; }, kAnswerWait,
                                          "the reward or an error");
            case Action::Fight: {
                startFight(arena, 0);
                combat::CombatRootLayer* battle = nullptr;
                const bool met = client().waitUntil(
                    [&] {
                        // Assigned before the error is looked at, so battle is up to date
                        // whichever of the two ends the wait.
                        battle = driver::Client::currentScreen<combat::CombatRootLayer>();
                        return errorShown() || battle != nullptr;
                    },
                    kAnswerWait, "the battle or an error");
                // If the wait succeeded without a battle, an error was shown and there is nothing
                // to finish. Otherwise the battle must be played through its card pick and back to
                // the arena.
                return met && (battle == nullptr || finishFight(*battle) != nullptr);
            }
            case Action::Ticket:
                tapNode(*arena.button(StadiumRootLayer::kTicketTag)->sprite());
                client().advance(0.2);
                EXPECT_EQ(openMessage(arena), "Buy an arena ticket for 10 ruby?");
                EXPECT_TRUE(client().tapLabel("OK"));
                // A purchase opens no new screen to wait for, so an empty request queue marks its
                // end.
                return client().waitUntil([&] { return errorShown() || queueEmpty(); }, kAnswerWait,
                                          "the purchase's answer or an error");
            case Action::Ranking:
                tapNode(*arena.button(StadiumRootLayer::kRankingTag)->sprite());
                return client().waitUntil(
                    [&] {
                        const StadiumRankingScene* ranking = driver::Client::currentScreen<StadiumRankingScene>();
                        return errorShown() || (ranking != nullptr && ranking->isDataReady());
                    },
                    kAnswerWait, "the ranking or an error");
        }
        return false;
    }
};

// The order matters: the player and the season are prepared, the fault is set, the request is
// made, the screen is checked, and only then are the server's values compared with those from
// before.
TEST_P(ArenaFaultSweep, EachFailureEndsInAMessageOrGoesOnAndCountsOnceAtMost) {
    const auto& [request, answerFault] = GetParam();
    startFighter("arena-sweeper", kTickets, kRubies);
    game().controls().setFightOutcome(true);
    const bool claim = request.action == Action::Claim;
    if (claim) {
        // The season ends a few seconds after the first list.
        const auto end = static_cast<std::int32_t>(game().clock().now() + 3);
        // Written before the arena opens, so that the list it loads already carries this rank and
        // end time.
        editPlayer([end](server::PlayerRecord& player) {
            player.game.stadiumRecord.rk = kRank;
            player.game.stadiumRecord.et = end;
        });
    }
    const bool entering = request.action == Action::Enter;
    if (entering) {
        fault(request, answerFault);
    }
    const Held before = server();
    // When entering is what fails, the opponents may not arrive, so the helper must not wait for
    // them; act() does, and accepts an error too.
    StadiumRootLayer* arena = openArenaFromVillage(!entering);
    ASSERT_NE(arena, nullptr);
    if (claim) {
        // The client and the server's clock are both moved by 4 seconds, past the end set 3
        // seconds ahead.
        client().advance(4);
        game().clock().advance(4);
        ASSERT_TRUE(arena->isSeasonOver());
    }
    if (!entering) {
        // Set only after the list has loaded; earlier, a claim's fault would hit the list, which
        // uses the same command.
        fault(request, answerFault);
    }
    ASSERT_TRUE(act(*arena, request.action));
    client().advance(0.6);

    const bool told = hero::test::isTold(answerFault, request.applied, request.needsRecord);
    // Checked in both directions: a message that is missing fails just as one that was not
    // expected.
    EXPECT_EQ(errorShown(), told) << client().describeScreen();
    if (errorShown()) {
        restartFromErrorMessage();
    } else {
        // The arena, or the ranking, goes on.
        const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->sceneNo(), request.action == Action::Ranking ? Scene::StadiumRanking : Scene::Stadium);
    }
    ASSERT_TRUE(settle());

    // Once or not at all.
    const Held after = server();
    switch (request.action) {
        case Action::Claim: {
            const rules::SeasonReward reward = rules::seasonReward(kRank);
            // The change in gold decides which outcome is checked, and ruby and honour must then
            // agree with it. A reward given in part or twice fails.
            const bool given = after.gold != before.gold;
            EXPECT_EQ(after.gold, before.gold + (given ? reward.gold : 0));
            EXPECT_EQ(after.rb, before.rb + (given ? reward.ruby : 0));
            EXPECT_EQ(after.honour, before.honour + (given ? reward.honor : 0));
            break;
        }
        case Action::Fight: {
            const bool fought = after.fights != before.fights;
            EXPECT_EQ(after.fights, before.fights + (fought ? 1 : 0));
            EXPECT_EQ(after.tickets, before.tickets - (fought ? 1 : 0));
            break;
        }
        case Action::Ticket: {
            // Either 2 tickets and 100 rubies stay, or they become 3 and 90. Four tickets, or a
            // ticket without its price, fails.
            const bool bought = after.tickets != before.tickets;
            EXPECT_EQ(after.tickets, before.tickets + (bought ? 1 : 0));
            EXPECT_EQ(after.rb, before.rb - (bought ? 10 : 0));
            break;
        }
        // These two only read, so neither tickets nor gold may move, whatever happened to the
        // answer.
        case Action::Enter:
        case Action::Ranking:
            EXPECT_EQ(after.tickets, before.tickets);
            EXPECT_EQ(after.gold, before.gold);
            break;
    }

    // What the client holds after a login is what the server kept.
    logIn();
    // Compared with the values after the fault, not before it, since either outcome is allowed as
    // long as both sides hold the same one.
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, after.gold);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.rb);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, after.honour);
    EXPECT_EQ(ex_pUserGameInfo->ui.drctc, after.tickets);
    EXPECT_EQ(ex_pUserGameInfo->stadiumRecord.rk, after.rank);
}

// Runs each swept request with each kind of fault, as a separate test with its own name.
INSTANTIATE_TEST_SUITE_P(Requests, ArenaFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("ArenaFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         hero::test::faultCaseName<Request>);

}  // namespace
