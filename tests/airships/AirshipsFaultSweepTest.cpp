// The shipyard's fault sweep: the veteran raises the airship with the materials it holds and remodels it for
// ruby, each request once for each way an answer can fail. Both are applied before they are sent, so the
// player must be told of every failure but a lost answer and "rs" 2 and get back to a working screen, and the
// server must hold the change once or not at all, as the client holds it after logging in again.
#include <string>

#include "AirshipsJourneyFixture.h"
#include "AnswerFaults.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/AirshipUpgradeLayer.h"
#include "airships/RemodelRootLayer.h"
#include "data/text/TextDictionary.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "support/SweptRequests.h"

namespace airships::test {
namespace {

using village::test::AnswerFault;

enum class Action { Upgrade, Remodel };

struct Request {
    const char* name;
    Action action;
    std::int32_t command;
};
constexpr Request kRequests[] = {
    {"AirshipUpgrade", Action::Upgrade, 6003},
    {"AirshipRemodel", Action::Remodel, 6007},
};

// What the server holds that the actions change.
struct Held {
    std::int32_t level = 0;
    std::int32_t look = 0;
    std::int32_t ruby = 0;
    size_t items = 0;
    bool operator==(const Held&) const = default;
};

class AirshipsFaultSweep : public AirshipsJourneyFixture,
                           public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            held = {.level = player.game.ui.aslv,
                    .look = player.game.ui.asrlv,
                    .ruby = player.game.ui.rb,
                    .items = player.game.ownItems.size()};
        }));
        return held;
    }
};

TEST_P(AirshipsFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start(std::string(server::kVeteranMemberId));
    AirshipShipyardRootLayer* yard = shipyardAtRest();
    ASSERT_NE(yard, nullptr);
    const Held before = server();
    addFault(request.command, fault);
    if (request.action == Action::Upgrade) {
        ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kUpgradeTag)));
        ASSERT_NE(yard->upgradePopup(), nullptr);
        ASSERT_TRUE(press(yard->upgradePopup()->button(AirshipUpgradeLayer::kUpgradeTag)));
    } else {
        ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kRemodelTag)));
        ASSERT_NE(yard->remodelPopup(), nullptr);
        ASSERT_GT(yard->remodelPopup()->rubyPrice(), 0);
        ASSERT_TRUE(press(yard->remodelPopup()->button(RemodelRootLayer::kMainTag)));
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("airshipshipyardscene_004")));
    }
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || settle(); }, village::test::kAnswerWait,
                                   "the answer or an error"));
    client().advance(3);
    EXPECT_EQ(errorShown(), village::test::isTold(fault, true, false));
    if (errorShown()) {
        restartFromErrorMessage();
    } else {
        ASSERT_EQ(driver::Client::currentScreen<AirshipShipyardRootLayer>(), yard);
        EXPECT_TRUE(yard->IsTouchEnable());
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    const bool applied = after != before;
    if (request.action == Action::Upgrade) {
        EXPECT_EQ(after.level, before.level + (applied ? 1 : 0));
        EXPECT_EQ(after.look, before.look);
    } else {
        EXPECT_EQ(after.look, before.look + (applied ? 1 : 0));
        EXPECT_EQ(after.ruby < before.ruby, applied);
    }
    // What the client holds after a login is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.aslv, after.level);
    EXPECT_EQ(ex_pUserGameInfo->ui.asrlv, after.look);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.ruby);
    EXPECT_EQ(ex_pUserGameInfo->ownItems.size(), after.items);
}

INSTANTIATE_TEST_SUITE_P(Requests, AirshipsFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("AirshipsFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace airships::test
