// The plunder scene's fault sweep: the veteran opens the scene from the shipyard (which asks for the targets),
// pays for a refresh, starts a convoy, claims an arrived one and deletes a defence record, each request once for
// each way an answer can fail. The player must get back to a working scene or through an error message to the
// gate, and the server must hold each action once or not at all, as the client holds it after logging in again.
#include <string>

#include "AnswerFaults.h"
#include "Common/scenes/AirshipArgs.h"
#include "JourneyFixture.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/plunder/ConvoyLayer.h"
#include "airships/plunder/PlunderRootLayer.h"
#include "airships/plunder/RevengeListLayer.h"
#include "data/text/TextDictionary.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "support/SweptRequests.h"

namespace airships::test {
namespace {

using village::test::AnswerFault;

// Targets is the request the scene sends by itself as it opens; the others follow from a button in
// the open scene.
enum class Action { Targets, PaidRefresh, ConvoyStart, ConvoyFinish, DeleteDefense };

// The two flags go to isTold() together with the fault and decide whether the player is expected
// to see an error message.
struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;      // applied before it is sent and posted for its errors only
    bool readsResult;  // the scene cannot go on without the answer's "rd"
};
// Two rows share command 2006, so it is the action and not the command that tells which of the two
// requests is to fail.
constexpr Request kRequests[] = {
    {"PlunderTargets", Action::Targets, 2006, false, true},
    {"PlunderPaidRefresh", Action::PaidRefresh, 2006, false, true},
    {"ConvoyStart", Action::ConvoyStart, 6008, true, false},
    {"ConvoyFinish", Action::ConvoyFinish, 6009, false, true},
    {"DeletePlunderDefense", Action::DeleteDefense, 2011, true, false},
};

// What the server holds that the actions change.
struct Held {
    std::int32_t ruby = 0;
    std::int64_t gold = 0;
    std::int32_t convoys = 0;
    std::int32_t convoyEnd = 0;
    size_t defenses = 0;
    // Compares member by member. The test relies on this to call an action applied if anything
    // here changed, and to compare the client with the server at the end.
    bool operator==(const Held&) const = default;
};

class AirshipsPlunderFaultSweep : public village::test::VillageJourneyFixture,
                                  public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    // Copies the values out of the server's own record; the edit is used only to reach it. If the
    // member is not found, the expectation fails and the zeros of Held come back.
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            const xUserInfo& ui = player.game.ui;
            held = {.ruby = ui.rb,
                    .gold = ui.gd,
                    .convoys = ui.dcc,
                    .convoyEnd = ui.cft,
                    .defenses = player.game.plunderDefenses.size()};
        }));
        return held;
    }
    // A missing or hidden button gives false instead of a tap that reaches nothing, so the
    // caller's assertion stops at the step that went wrong.
    bool press(const ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
    // An error counts as an end just as a settled client does, since a fault may lead to either.
    // The error is looked for first, so settle() is not called once one is up.
    bool answeredOrTold() {
        return client().waitUntil([&] { return errorShown() || settle(); }, village::test::kAnswerWait,
                                  "the answer or an error");
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
};

TEST_P(AirshipsPlunderFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start(std::string(server::kVeteranMemberId));
    const auto now = static_cast<std::int32_t>(game().clock().now());
    // The record is edited before the login, so the client receives these values with it. One
    // defence record makes the delete a plain 1 to 0; cft lies a second in the past for the
    // finish, and is 0 otherwise so that a convoy can start.
    editPlayer([&](server::PlayerRecord& player) {
        player.game.plunderDefenses = {{.pdn = 1, .pun = 900008, .pnick = "Halvard", .pmhn = 1, .pmhlv = 52, .vs = 1}};
        player.game.ui.cft = request.action == Action::ConvoyFinish ? now - 1 : 0;
    });
    logIn();
    eng::Director::instance().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}),
                                           0.2);
    AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
    ASSERT_NE(yard, nullptr);
    client().advance(0.8);
    // The lambda hides the fixture's method of the same name, which is why the call inside goes
    // through this->.
    const auto addFault = [&, &fault = fault, &request = request] { this->addFault(request.command, fault); };
    if (request.action == Action::Targets) {
        // Opening the scene asks for the targets, so this fault has to be in place before the tap
        // on the transport button.
        addFault();
    }
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kTransportTag)));
    PlunderRootLayer* scene = client().waitForScreen<PlunderRootLayer>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(answeredOrTold());
    client().advance(1.2);
    // Taken once the scene is open and answered, so that nothing the opening itself does is
    // counted as the action's effect.
    const Held before = server();
    if (request.action != Action::Targets && !errorShown()) {
        ASSERT_TRUE(scene->IsTouchEnable());
        // Added only now, because the opening already sent a 2006 of its own; set earlier, the
        // fault would hit that one and not the paid refresh.
        addFault();
        switch (request.action) {
            case Action::PaidRefresh:
                ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRefreshTag)));
                ASSERT_TRUE(client().tapLabel(text("common_000")));
                break;
            case Action::ConvoyStart:
                ASSERT_TRUE(press(scene->button(PlunderRootLayer::kConvoyTag)));
                ASSERT_TRUE(client().tapLabel(text("convoylayer_003")));
                break;
            case Action::ConvoyFinish:
                ASSERT_TRUE(press(scene->button(PlunderRootLayer::kArrivalTag)));
                break;
            case Action::DeleteDefense: {
                ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRevengeTag)));
                ASSERT_NE(scene->revengeList(), nullptr);
                ASSERT_TRUE(press(scene->revengeList()->button(RevengeListLayer::kDeleteTag)));
                break;
            }
            // The condition above keeps Targets out of this switch; the case is there so that
            // every action is listed.
            case Action::Targets:
                break;
        }
        ASSERT_TRUE(answeredOrTold());
        client().advance(1.2);
    }
    EXPECT_EQ(errorShown(), village::test::isTold(fault, request.applied, request.readsResult));
    if (errorShown()) {
        restartFromErrorMessage();
    } else {
        // Without an error the very same scene must still be running, not one built anew.
        ASSERT_EQ(driver::Client::currentScreen<PlunderRootLayer>(), scene);
        if (request.action == Action::ConvoyFinish) {
            // An open result popup or revenge list would stand in the way of the touch check
            // below, so each is closed first.
            ASSERT_TRUE(scene->convoyResultPopup().isOpen());
            ASSERT_TRUE(client().tapLabel(text("common_000")));
            client().advance(0.5);
        } else if (request.action == Action::DeleteDefense) {
            scene->revengeList()->closeButtonTouched(0);
        }
        EXPECT_TRUE(scene->IsTouchEnable());
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    // Any difference counts as applied. The cases below then pin its direction and size: a convoy
    // start, for example, may raise the count by one and no more, so a request applied twice
    // fails.
    const bool applied = after != before;
    switch (request.action) {
        case Action::Targets:
            EXPECT_FALSE(applied);
            break;
        case Action::PaidRefresh:
            EXPECT_EQ(after.ruby < before.ruby, applied);
            break;
        case Action::ConvoyStart:
            EXPECT_EQ(after.convoys, before.convoys + (applied ? 1 : 0));
            break;
        case Action::ConvoyFinish:
            // The convoy's end was set to a second ago, so 0 can only come from the finish, and
            // the gold must have grown in exactly the same runs.
            EXPECT_EQ(after.convoyEnd == 0, applied);
            EXPECT_EQ(after.gold > before.gold, applied);
            break;
        case Action::DeleteDefense:
            // From the one record edited in at the start, the delete leaves none or has not
            // happened.
            EXPECT_EQ(after.defenses, applied ? 0u : 1u);
            break;
    }
    // What the client holds after a login is what the server kept.
    logIn();
    const xUserInfo& ui = ex_pUserGameInfo->ui;
    EXPECT_EQ((Held{.ruby = ui.rb,
                    .gold = ui.gd,
                    .convoys = ui.dcc,
                    .convoyEnd = ui.cft,
                    .defenses = ex_pUserGameInfo->plunderDefenses.size()}),
              after);
}

// Runs every chosen request with every way of failing. The suite's name is passed as text as well
// and has to match the fixture's.
INSTANTIATE_TEST_SUITE_P(Requests, AirshipsPlunderFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("AirshipsPlunderFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace airships::test
