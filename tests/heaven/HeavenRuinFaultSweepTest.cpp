// The heaven ruins' fault sweep on the heaven exploration map: the veteran buys heaven fuel, opens the second
// ruin, raises the first, explores it and opens the rune slot's box, each request once for each way an answer
// can fail. The purchase, the opening and the upgrade are applied before they are sent, so only a lost answer
// and "rs" 2 go unnoticed; the exploration and the box read their answers. The player must get back to a working
// map or through an error message to the gate, and the server must hold each action once or not at all, as the
// client holds it after logging in again.
#include <string>

#include "AnswerFaults.h"
#include "HeavenJourneyFixture.h"
#include "RuinPlayFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "heaven/explore/HeavenExploreRootLayer.h"
#include "heaven/explore/RollingSlotLayer.h"
#include "localserver/TestControls.h"
#include "ruins/RuinMapWindows.h"
#include "support/SweptRequests.h"

namespace {

using heaven::test::kAnswerWait;
using village::test::AnswerFault;
using Map = HeavenExploreRootLayer;

using Action = ruins::test::RuinAction;
using Request = ruins::test::RuinRequest;
constexpr Request kRequests[] = {
    {"BuyHeavenFuel", Action::BuyFuel, 6023, true, false},
    {"OpenHeavenRuin", Action::OpenRuin, 6020, true, false},
    {"UpgradeHeavenRuin", Action::UpgradeRuin, 6021, true, false},
    {"ExploreHeavenRuin", Action::Explore, 6022, false, true},
    {"OpenRuneBox", Action::OpenBox, 8061, false, true},
};

// What the server holds that the actions change: the realm's, with ruin 1, the slot owed and the gold.
struct Held {
    ruins::test::HeldRuins realm;
    std::int32_t slot = 0;
    std::int64_t gold = 0;
    bool operator==(const Held&) const = default;
};

class HeavenRuinFaultSweep : public ruins::test::RuinPlay<heaven::test::HeavenJourneyFixture>,
                             public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    Held server() {
        Held held{.realm = serverRuins(rules::heavenRuins(), 1)};
        editPlayer([&](server::PlayerRecord& player) {
            held.slot = player.game.ui.hbsrc;
            held.gold = player.game.ui.gd;
        });
        return held;
    }

    void act(Map& map, Action action) {
        switch (action) {
            case Action::Explore:
                ASSERT_TRUE(press(map.button(Map::kRuinTag + 1)));
                ASSERT_TRUE(press(map.button(Map::kExploreTag)));
                break;
            case Action::OpenBox: {
                ASSERT_NE(map.slot(), nullptr);
                RollingSlotLayer& slot = *map.slot();
                ASSERT_TRUE(
                    client().waitUntil([&] { return !slot.isWaiting() && slot.frame()->currentSection() == "normal"; },
                                       20, "the reels at rest"));
                ButtonSet::Button* box = slot.buttons().find(RollingSlotLayer::kOpenBoxTag);
                ASSERT_NE(box, nullptr);
                tapNode(*box->sprite());
                client().advance(0.3);
                break;
            }
            default:
                playRuinWindow(map, action, 2);
                break;
        }
    }
};

TEST_P(HeavenRuinFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    startVeteran();
    // Ruin 1 open and free, three fuel points; a box owed for the box's row.
    editPlayer([&](server::PlayerRecord& player) {
        xOpendRuinsData first;
        first.rn = 1;
        first.lv = 1;
        first.ert = 0;
        player.game.openedHeavenRuins = {first};
        player.game.ui.rhfc = 3;
        player.game.ui.hfurt = 0;
        player.game.ui.hbsrc = request.action == Action::OpenBox ? 4 : 0;
    });
    logIn();
    HeavenMainRootLayer* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    tapBuilding(*hub, HeavenMainRootLayer::kExploreTag);
    Map* map = client().waitForScreen<Map>(kAnswerWait);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return map->IsTouchEnable() || map->slot() != nullptr; }, kAnswerWait,
                                   "the map open to touches"));
    const Held before = server();
    addFault(request.command, fault);
    act(*map, request.action);
    if (HasFatalFailure()) {
        return;
    }
    // A working map: open to touches, the slot over it or the fuel window open.
    expectMapOutcome<Map>(village::test::isTold(fault, request.applied, request.readsResult), [](Map& shown) {
        return !shown.isRequestPending() && (shown.IsTouchEnable() || shown.windows().isOpen() ||
                                             shown.slot() != nullptr || shown.rewardWindow() != nullptr);
    });
    if (HasFatalFailure()) {
        return;
    }
    const Held after = server();
    const bool applied = after != before;
    expectRuinWindowOnceAtMost(request.action, before.realm, after.realm, applied);
    if (request.action == Action::Explore) {
        // One point for one slot owed, or nothing.
        EXPECT_EQ(after.realm.fuel, before.realm.fuel - (applied ? 1 : 0));
        EXPECT_EQ(after.slot > 0, applied);
    } else if (request.action == Action::OpenBox) {
        // The box pays once: the slot is cashed in with its gold, or still owed without.
        EXPECT_EQ(after.slot == 0, after.gold > before.gold);
    }
    // What the client holds after a login is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.realm.ruby);
    EXPECT_EQ(ex_pUserGameInfo->ui.rhfc, after.realm.fuel);
    EXPECT_EQ(ex_pUserGameInfo->ui.hbsrc, after.slot);
    EXPECT_EQ(ex_pUserGameInfo->openedHeavenRuins.size(), after.realm.ruins);
}

INSTANTIATE_TEST_SUITE_P(Requests, HeavenRuinFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("HeavenRuinFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
