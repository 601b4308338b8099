// The heaven ruins' fault sweep on the heaven exploration map: the veteran buys heaven fuel, opens the second
// ruin, raises the first, explores it and opens the rune slot's box, each request once for each way an answer
// can fail. The purchase, the opening and the upgrade are applied before they are sent, so only a lost answer
// and "rs" 2 go unnoticed; the exploration and the box read their answers. The player must get back to a working
// map or through an error message to the gate, and the server must hold each action once or not at all, as the
// client holds it after logging in again.
#include <string>

#include "AnswerFaults.h"
#include "HeavenJourneyFixture.h"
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

enum class Action { BuyFuel, OpenRuin, UpgradeRuin, Explore, OpenBox };

struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;      // applied before it is sent: a lost answer or "rs" 2 goes unnoticed
    bool readsResult;  // the map cannot go on without the answer's "rd"
};
constexpr Request kRequests[] = {
    {"BuyHeavenFuel", Action::BuyFuel, 6023, true, false},
    {"OpenHeavenRuin", Action::OpenRuin, 6020, true, false},
    {"UpgradeHeavenRuin", Action::UpgradeRuin, 6021, true, false},
    {"ExploreHeavenRuin", Action::Explore, 6022, false, true},
    {"OpenRuneBox", Action::OpenBox, 8061, false, true},
};

// What the server holds that the actions change.
struct Held {
    std::int32_t ruby = 0;
    std::int32_t fuel = 0;
    std::int32_t slot = 0;
    size_t ruins = 0;
    std::int32_t firstLevel = 0;
    std::int64_t gold = 0;
    bool operator==(const Held&) const = default;
};

class HeavenRuinFaultSweep : public heaven::test::HeavenJourneyFixture,
                             public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    Held server() {
        Held held;
        editPlayer([&](server::PlayerRecord& player) {
            const xOpendRuinsData* first = player.game.getOpenHeavenRuinsDataAtIndex(1);
            held = {.ruby = player.game.ui.rb,
                    .fuel = player.game.ui.rhfc,
                    .slot = player.game.ui.hbsrc,
                    .ruins = player.game.openedHeavenRuins.size(),
                    .firstLevel = first != nullptr ? first->lv : 0,
                    .gold = player.game.ui.gd};
        });
        return held;
    }
    bool press(ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }

    void act(Map& map, Action action) {
        switch (action) {
            case Action::BuyFuel:
                ASSERT_TRUE(press(map.button(Map::kFuelTag)));
                ASSERT_TRUE(client().tapLabel(text("fuelpopup_004")));
                break;
            case Action::OpenRuin:
                ASSERT_TRUE(press(map.button(Map::kLockTag + 2)));
                ASSERT_TRUE(client().tapLabel(text("ruinopenpopup_004")));
                ASSERT_TRUE(client().tapLabel(text("explorescene_005")));
                break;
            case Action::UpgradeRuin:
                ASSERT_TRUE(press(map.button(Map::kUpgradeTag)));
                ASSERT_TRUE(client().tapLabel(text("common_108")));
                break;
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
    game().controls().addFault(
        {.kind = fault.kind, .value = fault.value, .command = request.command, .times = fault.times});
    act(*map, request.action);
    if (HasFatalFailure()) {
        return;
    }
    // A working map: open to touches, the slot over it or the fuel window open.
    ASSERT_TRUE(client().waitUntil(
        [&] {
            Map* shown = driver::Client::currentScreen<Map>();
            return errorShown() || (shown != nullptr && !shown->isRequestPending() &&
                                    (shown->IsTouchEnable() || shown->windows().isOpen() || shown->slot() != nullptr ||
                                     shown->rewardWindow() != nullptr));
        },
        kAnswerWait, "the map again or an error"));
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || settle(); }, kAnswerWait, "the answer or an error"));
    client().advance(2);
    EXPECT_EQ(errorShown(), village::test::isTold(fault, request.applied, request.readsResult));
    if (errorShown()) {
        restartFromErrorMessage();
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    const bool applied = after != before;
    switch (request.action) {
        case Action::BuyFuel:
            EXPECT_EQ(after.fuel, before.fuel + (applied ? 1 : 0));
            break;
        case Action::OpenRuin:
            EXPECT_EQ(after.ruins, before.ruins + (applied ? 1 : 0));
            break;
        case Action::UpgradeRuin:
            EXPECT_EQ(after.firstLevel, before.firstLevel + (applied ? 1 : 0));
            break;
        case Action::Explore:
            // One point for one slot owed, or nothing.
            EXPECT_EQ(after.fuel, before.fuel - (applied ? 1 : 0));
            EXPECT_EQ(after.slot > 0, applied);
            break;
        case Action::OpenBox:
            // The box pays once: the slot is cashed in with its gold, or still owed without.
            EXPECT_EQ(after.slot == 0, after.gold > before.gold);
            break;
    }
    // What the client holds after a login is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.ruby);
    EXPECT_EQ(ex_pUserGameInfo->ui.rhfc, after.fuel);
    EXPECT_EQ(ex_pUserGameInfo->ui.hbsrc, after.slot);
    EXPECT_EQ(ex_pUserGameInfo->openedHeavenRuins.size(), after.ruins);
}

INSTANTIATE_TEST_SUITE_P(Requests, HeavenRuinFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("HeavenRuinFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
