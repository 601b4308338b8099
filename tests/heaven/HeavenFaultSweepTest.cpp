// The heaven tower's fault sweep: each request of the tower (the battle the door sends, the harvest, the day's
// reset, the rapid break) made by the veteran once for each way an answer can fail. The player must get back
// to a screen that works (the tower goes on, or an error message leads through the update gate), and the
// server must hold the action applied once or not at all, never twice.
#include <ostream>
#include <string>

#include "AnswerFaults.h"
#include "HeavenJourneyFixture.h"
#include "support/SweptRequests.h"

namespace {

using heaven::test::kAnswerWait;
using village::test::AnswerFault;
using village::test::kAnswerFaults;

enum class Action { Battle, Harvest, Reset, RapidBreak };

struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;      // applied before it is sent: its answer only reports a failure
    bool readsResult;  // a success must carry its reward
};
constexpr Request kRequests[] = {
    {"Battle", Action::Battle, 2035, false, true},
    {"Harvest", Action::Harvest, 2036, false, true},
    {"Reset", Action::Reset, 2037, true, false},
    {"RapidBreak", Action::RapidBreak, 2038, false, true},
};

// What the server holds that the tower's actions change.
struct Held {
    std::int32_t lchdn = 0, lrhdn = 0, dhdic = 0, sps = 0;
    std::int64_t gold = 0;
};

class HeavenFaultSweep : public heaven::test::HeavenJourneyFixture,
                         public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    Held server() {
        Held held;
        editPlayer([&](server::PlayerRecord& player) {
            const xUserInfo& ui = player.game.ui;
            held = {.lchdn = ui.lchdn, .lrhdn = ui.lrhdn, .dhdic = ui.dhdic, .sps = ui.sps, .gold = ui.gd};
        });
        return held;
    }
    static bool queueEmpty() {
        const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
        return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
    }

    // Makes the request by the tower's own buttons: the climb at 10305 below a record of 12318, so that the
    // battle is on 12319 (after a sweep of the rest it could not be reached), the harvest on 10306.
    void act(FloorRunRootLayer& tower, Action action) {
        switch (action) {
            case Action::Battle:
                tapFloor(tower, 12319);
                tapButton(tower, FloorRunRootLayer::kCombatTag);
                break;
            case Action::Harvest:
                tapFloor(tower, 10306);
                tapButton(tower, FloorRunRootLayer::kRewardTag);
                break;
            case Action::Reset:
                tapButton(tower, FloorRunRootLayer::kResetTag);
                confirm();
                break;
            case Action::RapidBreak:
                tapButton(tower, FloorRunRootLayer::kRapidBreakTag);
                confirm();
                break;
        }
    }

    // Once, or not at all.
    static void expectOnceOrNone(Action action, const Held& before, const Held& after) {
        switch (action) {
            case Action::Battle:
                EXPECT_TRUE(after.lchdn == before.lchdn || after.lchdn == 12319) << after.lchdn;
                break;
            case Action::Harvest:
                EXPECT_TRUE(after.lrhdn == before.lrhdn || after.lrhdn == 10306) << after.lrhdn;
                EXPECT_EQ(after.sps, before.sps + (after.lrhdn == 10306 ? 1 : 0));
                break;
            case Action::Reset:
                EXPECT_TRUE(after.dhdic == before.dhdic || after.dhdic == 1) << after.dhdic;
                EXPECT_EQ(after.lrhdn, after.dhdic == 1 ? 0 : before.lrhdn);
                break;
            case Action::RapidBreak:
                EXPECT_TRUE(after.lrhdn == before.lrhdn || after.lrhdn == 12318) << after.lrhdn;
                EXPECT_EQ(after.gold > before.gold, after.lrhdn == 12318);
                break;
        }
    }
};

TEST_P(HeavenFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    startVeteran();
    // A battle goes from the climb's end: the next floor is then 12319, never cleared.
    setClimb(12318, request.action == Action::Battle ? 12318 : 10305);
    logIn();
    FloorRunRootLayer* tower = enterTower();
    ASSERT_NE(tower, nullptr);
    const Held before = server();
    addFault(request.command, fault);
    act(*tower, request.action);
    if (HasFatalFailure()) {
        return;
    }
    if (request.action == Action::Battle) {
        // A battle that went through is played out; the door reports a failure itself.
        client().waitUntil(
            [&] { return errorShown() || driver::Client::currentScreen<combat::CombatRootLayer>() != nullptr; },
            kAnswerWait, "the battle or an error");
        if (!errorShown()) {
            ASSERT_TRUE(playBattle());
        }
    }
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || (queueEmpty() && towerAtRest(0.1) != nullptr); },
                                   kAnswerWait, "the tower at rest or an error"));
    const bool told = village::test::isTold(fault, request.applied, request.readsResult);
    EXPECT_EQ(errorShown(), told);
    if (errorShown()) {
        restartFromErrorMessage();
    }
    ASSERT_TRUE(settle());
    expectOnceOrNone(request.action, before, server());
    // What the client holds after a login is what the server kept.
    logIn();
    const Held held = server();
    EXPECT_EQ(ex_pUserGameInfo->ui.lchdn, held.lchdn);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, held.lrhdn);
    EXPECT_EQ(ex_pUserGameInfo->ui.dhdic, held.dhdic);
}

INSTANTIATE_TEST_SUITE_P(Requests, HeavenFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("HeavenFaultSweep", kRequests),
                                            ::testing::ValuesIn(kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
