// The ruins' fault sweep on the exploration map: the veteran buys fuel, opens the fourth ruin, raises the second
// and retakes the occupied second ruin in a plain battle, each request once for each way an answer can fail.
// The purchase, the opening and the upgrade are applied before they are sent, so only a lost answer and "rs" 2
// go unnoticed; the retake's battle is the door's, which reads its answer. The player must get back to a working
// map or through an error message to the gate, and the server must hold each action once or not at all, as the
// client holds it after logging in again.
#include <string>

#include "AirshipsJourneyFixture.h"
#include "AnswerFaults.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/ExploreRootLayer.h"
#include "combat/CombatRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/ServerClock.h"
#include "ruins/RuinMapWindows.h"
#include "support/SweptRequests.h"

namespace airships::test {
namespace {

using village::test::AnswerFault;
using village::test::kAnswerWait;

using Action = ruins::test::RuinAction;
using Request = ruins::test::RuinRequest;
constexpr Request kRequests[] = {
    {"BuyFuel", Action::BuyFuel, 6011, true, false},
    {"OpenRuin", Action::OpenRuin, 6001, true, false},
    {"UpgradeRuin", Action::UpgradeRuin, 6002, true, false},
    {"RetakeRuin", Action::Retake, 2061, false, true},
};

// What the server holds that the actions change: the realm's, with ruin 2, and the fuel bought today.
struct Held {
    ruins::test::HeldRuins realm;
    std::int32_t purchases = 0;
    bool operator==(const Held&) const = default;
};

class AirshipsRuinsFaultSweep : public AirshipsJourneyFixture,
                                public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    Held server() {
        Held held{.realm = serverRuins(rules::airshipRuins(), 2)};
        editPlayer([&](server::PlayerRecord& player) { held.purchases = player.game.ui.dfbc; });
        return held;
    }

    void act(ExploreRootLayer& map, Action action) {
        if (action != Action::Retake) {
            playRuinWindow(map, action, 4);
            return;
        }
        ASSERT_TRUE(press(map.button(ExploreRootLayer::kRuinTag + 2)));
        ASSERT_TRUE(client().tapLabel(text("common_234")));
        ASSERT_TRUE(client().tapLabel(text("common_119")));
    }
};

TEST_P(AirshipsRuinsFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start(std::string(server::kVeteranMemberId));
    AirshipShipyardRootLayer* yard = shipyardAtRest();
    ASSERT_NE(yard, nullptr);
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kExploreTag)));
    ExploreRootLayer* map = client().waitForScreen<ExploreRootLayer>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return map->IsTouchEnable(); }, kAnswerWait, "the map open to touches"));
    const Held before = server();
    addFault(request.command, fault);
    act(*map, request.action);
    if (HasFatalFailure()) {
        return;
    }
    if (request.action == Action::Retake) {
        // A battle that went through is played out, back to the map; the door reports a failure itself.
        combat::CombatRootLayer* battle = nullptr;
        client().waitUntil(
            [&] {
                battle = driver::Client::currentScreen<combat::CombatRootLayer>();
                return errorShown() || battle != nullptr;
            },
            kAnswerWait, "the battle or an error");
        if (!errorShown()) {
            ASSERT_NE(battle, nullptr);
            ASSERT_TRUE(playRuinBattle(*battle));
        }
    }
    // The purchase's window stays open on the map; the other windows have closed.
    expectMapOutcome<ExploreRootLayer>(
        village::test::isTold(fault, request.applied, request.readsResult),
        [](ExploreRootLayer& shown) { return shown.IsTouchEnable() || shown.windows().isOpen(); });
    if (HasFatalFailure()) {
        return;
    }
    const Held after = server();
    const bool applied = after != before;
    expectRuinWindowOnceAtMost(request.action, before.realm, after.realm, applied);
    if (request.action == Action::BuyFuel) {
        EXPECT_EQ(after.purchases, before.purchases + (applied ? 1 : 0));
    } else if (request.action == Action::Retake) {
        // A plain attack costs nothing; a won one frees the ruin.
        EXPECT_EQ(after.realm.ruby, before.realm.ruby);
        EXPECT_TRUE(after.realm.occupier == before.realm.occupier || after.realm.occupier == -1);
    }
    // What the client holds after a login is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.realm.ruby);
    EXPECT_EQ(ex_pUserGameInfo->ui.rafc, after.realm.fuel);
    EXPECT_EQ(ex_pUserGameInfo->openedRuins.size(), after.realm.ruins);
}

INSTANTIATE_TEST_SUITE_P(Requests, AirshipsRuinsFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("AirshipsRuinsFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace airships::test
