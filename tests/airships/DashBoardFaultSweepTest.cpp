// The dashboards' fault sweep: the veteran opens the plunder dashboard of either realm (which asks for the
// slots), claims a finished slot, and opens the guild-help tab (which asks for the members), each request once
// for each way an answer can fail. The player must get back to a working dashboard or through an error message to the
// gate, and the server must hold the claim once or not at all, as the client holds it after logging in again.
#include <string>

#include "AnswerFaults.h"
#include "Common/scenes/AirshipArgs.h"
#include "JourneyFixture.h"
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "data/text/TextDictionary.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "support/SweptRequests.h"

namespace airships::test {
namespace {

using village::test::AnswerFault;

// The kind decides when the failure is armed: for Slots before the dashboard opens, for the other
// two once it is at rest and just before the tap that sends the request.
enum class Action { Slots, Claim, HelpList };

// One request to sweep. The failure is set on the command number, readsResult goes into the
// decision whether the player is told, and heaven picks the realm and stays false where a row
// leaves it out.
struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool readsResult;
    bool heaven = false;
};
constexpr Request kRequests[] = {
    {"PlunderRuinSlots", Action::Slots, 6032, false},
    {"PlunderRuinReward", Action::Claim, 8071, true},
    {"RuinHelpList", Action::HelpList, 6034, false},
    {"HeavenPlunderRuinSlots", Action::Slots, 6036, false, true},
    {"HeavenPlunderRuinReward", Action::Claim, 8072, true, true},
    {"HeavenRuinHelpList", Action::HelpList, 6038, false, true},
};

class AirshipsDashBoardFaultSweep : public village::test::VillageJourneyFixture,
                                    public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    // Reads the gold on the server's side through the edit call without changing it. Should the
    // edit fail, the expectation is reported and 0 is returned.
    std::int64_t serverGold() {
        std::int64_t gold = 0;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) { gold = player.game.ui.gd; }));
        return gold;
    }
    // The dashboard once its list is shown, or null when an error is.
    template <typename Layer>
    Layer* atRest() {
        // The pointer is looked up again on each poll, because the screen may change while
        // waiting. It is tested for null before the touch state and the spinner are read.
        Layer* layer = nullptr;
        client().waitUntil(
            [&] {
                layer = driver::Client::currentScreen<Layer>();
                return errorShown() || (layer != nullptr && layer->IsTouchEnable() && settle() &&
                                        layer->spinner().isDataReady() && !layer->spinner().isShown());
            },
            village::test::kAnswerWait, "the dashboard at rest or an error");
        client().advance(1);
        // An error may still appear in the extra second, so it is checked again here and wins over
        // a layer that was already found.
        return errorShown() ? nullptr : layer;
    }
};

TEST_P(AirshipsDashBoardFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start(std::string(server::kVeteranMemberId));
    const auto now = static_cast<std::int32_t>(game().clock().now());
    const xPlunderRuinInfoData done{
        .prn = 1, .prun = 900004, .prnick = "Rowan", .prrn = 2, .prlv = 1, .rgd = 900, .ps = 2, .pt = now - 10};
    // The slot is written on the server before the login, so that the client receives it with the
    // player's data.
    editPlayer([&, &request = request](server::PlayerRecord& player) {
        if (request.heaven) {
            xHeavenPlunderRuinInfoData heaven;
            // The other realm's slot type derives from the plain one, so only the shared part is
            // copied and its own fields keep their defaults.
            static_cast<xPlunderRuinInfoData&>(heaven) = done;
            player.game.heavenPlunderRuinSlots = {heaven};
        } else {
            player.game.plunderRuinSlots = {done};
        }
    });
    logIn();
    // The explicit this is needed: the local lambda has the same name as the fixture's method, and
    // a bare call would refer to the lambda itself.
    const auto addFault = [&, &fault = fault, &request = request] { this->addFault(request.command, fault); };
    // Opening the dashboard already asks for the slots, so this failure has to be in place before
    // the scene is replaced.
    if (request.action == Action::Slots) {
        addFault();
    }
    eng::Director::instance().replaceScene(
        request.heaven ? scenes::build(scenes::HeavenPlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0})
                       : scenes::build(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0}),
        0.2);
    PlunderDashBoardRootLayer* board = atRest<PlunderDashBoardRootLayer>();
    // Taken after opening and before the claim, so that the difference at the end can only come
    // from the claim.
    const std::int64_t before = serverGold();
    if (request.action != Action::Slots) {
        ASSERT_NE(board, nullptr);
        addFault();
        const int tag = request.action == Action::Claim ? PlunderDashBoardRootLayer::kSlotTag
                                                        : PlunderDashBoardRootLayer::kHelpTabTag;
        ASSERT_NE(board->button(tag), nullptr);
        tapNode(*board->button(tag)->sprite());
        client().advance(0.3);
        client().waitUntil([&] { return errorShown() || settle(); }, village::test::kAnswerWait,
                           "the answer or an error");
        client().advance(1);
        // The reward popup is waited for only when no error is shown, since after an error it may
        // never come.
        if (request.action == Action::Claim && !errorShown()) {
            client().waitUntil([&] { return board->rewardPopup() != nullptr; }, village::test::kAnswerWait,
                               "the reward");
        }
    }
    client().advance(1);
    EXPECT_EQ(errorShown(), village::test::isTold(fault, false, request.readsResult));
    if (errorShown()) {
        restartFromErrorMessage();
    } else if (request.action == Action::Claim) {
        ASSERT_NE(board->rewardPopup(), nullptr);
        // Closing the popup and finding the dashboard at rest again shows that the player can go
        // on from here.
        board->rewardPopup()->closeButtonTouched(0);
        EXPECT_NE(atRest<PlunderDashBoardRootLayer>(), nullptr);
    }
    // Requests still under way must finish before the server's gold is read, or a late claim would
    // be missed.
    ASSERT_TRUE(settle());
    const std::int64_t after = serverGold();
    if (request.action == Action::Claim) {
        // Both outcomes are allowed after a failure, as it may strike before or after the server
        // applied the claim. A claim applied twice would give before + 1800 and fail.
        EXPECT_TRUE(after == before || after == before + 900) << before << " " << after;
    } else {
        EXPECT_EQ(after, before);
    }
    // The new login makes the client take the player's data afresh, so the last check compares it
    // with what the server really holds.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, after);
}

// Crosses the requests that sweptRequests returns with every failure in kAnswerFaults, so each
// pair runs as a test of its own.
INSTANTIATE_TEST_SUITE_P(Requests, AirshipsDashBoardFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("AirshipsDashBoardFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace airships::test
