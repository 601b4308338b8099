// The ruins' fault sweep on the exploration map: the veteran buys fuel, opens the fourth ruin, raises the second
// and retakes the occupied second ruin in a plain battle, each request once for each way an answer can fail.
// The purchase, the opening and the upgrade are applied before they are sent, so only a lost answer and "rs" 2
// go unnoticed; the retake's battle is the door's, which reads its answer. The player must get back to a working
// map or through an error message to the gate, and the server must hold each action once or not at all, as the
// client holds it after logging in again.
#include <algorithm>
#include <string>

#include "AirshipsJourneyFixture.h"
#include "AnswerFaults.h"
#include "Common/scenes/AirshipArgs.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/ExploreRootLayer.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "data/rules/BattleRules.h"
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

enum class Action { BuyFuel, OpenRuin, UpgradeRuin, Retake };

struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;      // applied before it is sent: a lost answer or "rs" 2 goes unnoticed
    bool readsResult;  // the screen cannot go on without the answer's "rd"
};
constexpr Request kRequests[] = {
    {"BuyFuel", Action::BuyFuel, 6011, true, false},
    {"OpenRuin", Action::OpenRuin, 6001, true, false},
    {"UpgradeRuin", Action::UpgradeRuin, 6002, true, false},
    {"RetakeRuin", Action::Retake, 2061, false, true},
};

// What the server holds that the actions change.
struct Held {
    std::int32_t ruby = 0;
    std::int32_t fuel = 0;
    std::int32_t purchases = 0;
    size_t ruins = 0;
    std::int32_t secondLevel = 0;
    std::int32_t secondOccupier = 0;
    bool operator==(const Held&) const = default;
};

class AirshipsRuinsFaultSweep : public AirshipsJourneyFixture,
                                public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            const xOpendRuinsData* second = player.game.getOpenRuinsDataAtIndex(2);
            held = {.ruby = player.game.ui.rb,
                    .fuel = player.game.ui.rafc,
                    .purchases = player.game.ui.dfbc,
                    .ruins = player.game.openedRuins.size(),
                    .secondLevel = second != nullptr ? second->lv : 0,
                    .secondOccupier = second != nullptr ? second->pun : 0};
        }));
        return held;
    }

    void act(ExploreRootLayer& map, Action action) {
        switch (action) {
            case Action::BuyFuel:
                ASSERT_TRUE(press(map.button(ExploreRootLayer::kFuelTag)));
                ASSERT_TRUE(client().tapLabel(text("fuelpopup_004")));
                break;
            case Action::OpenRuin:
                ASSERT_TRUE(press(map.button(ExploreRootLayer::kLockTag + 4)));
                ASSERT_TRUE(client().tapLabel(
                    text(map.windows().ruinOpen().rubyCost() < 1 ? "ruinopenpopup_005" : "ruinopenpopup_004")));
                if (map.messages().isOpen()) {
                    ASSERT_TRUE(client().tapLabel(text("explorescene_005")));
                }
                break;
            case Action::UpgradeRuin:
                ASSERT_TRUE(press(map.button(ExploreRootLayer::kUpgradeTag)));
                ASSERT_TRUE(client().tapLabel(text("common_108")));
                break;
            case Action::Retake:
                ASSERT_TRUE(press(map.button(ExploreRootLayer::kRuinTag + 2)));
                ASSERT_TRUE(client().tapLabel(text("common_234")));
                ASSERT_TRUE(client().tapLabel(text("common_119")));
                break;
        }
    }
    bool playBattle(combat::CombatRootLayer& battle) {
        const auto rest = [&battle] {
            XBaseRewardPopup* window = battle.rewardWindow();
            const auto& pieces = window->children();
            return !window->isBusy() && std::all_of(pieces.begin(), pieces.end(), [](const auto& piece) {
                return piece->numberOfRunningActions() == 0;
            });
        };
        // The ruin's fight is long: it is skipped as soon as it may be.
        bool skipped = false;
        const auto shown = [&] {
            if (!skipped && !battle.isRewardShown() && battle.skipPermission() == rules::SkipPermission::Allowed) {
                battle.skipButtonTouched(0);
                skipped = true;
            }
            return battle.isRewardShown() && rest();
        };
        if (!client().waitUntil(shown, 120, "the reward window")) {
            return false;
        }
        tapNode(*battle.rewardWindow()->buttons().find(XBaseRewardPopup::kHeroButton)->sprite());
        client().waitUntil(rest, 20, "the heroes' window");
        tapNode(*battle.rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton)->sprite());
        return true;
    }
};

TEST_P(AirshipsRuinsFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start(std::string(server::kVeteranMemberId));
    eng::Director::instance().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}),
                                           0.2);
    AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
    ASSERT_NE(yard, nullptr);
    client().advance(0.8);
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kExploreTag)));
    ExploreRootLayer* map = client().waitForScreen<ExploreRootLayer>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return map->IsTouchEnable(); }, kAnswerWait, "the map open to touches"));
    const Held before = server();
    game().controls().addFault(
        {.kind = fault.kind, .value = fault.value, .command = request.command, .times = fault.times});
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
            ASSERT_TRUE(playBattle(*battle));
        }
    }
    // The purchase's window stays open on the map; the other windows have closed.
    ASSERT_TRUE(client().waitUntil(
        [&] {
            ExploreRootLayer* shown = driver::Client::currentScreen<ExploreRootLayer>();
            return errorShown() || (shown != nullptr && (shown->IsTouchEnable() || shown->windows().isOpen()));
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
            EXPECT_EQ(after.purchases, before.purchases + (applied ? 1 : 0));
            EXPECT_EQ(after.fuel, before.fuel + (applied ? 1 : 0));
            break;
        case Action::OpenRuin:
            EXPECT_EQ(after.ruins, before.ruins + (applied ? 1 : 0));
            break;
        case Action::UpgradeRuin:
            EXPECT_EQ(after.secondLevel, before.secondLevel + (applied ? 1 : 0));
            break;
        case Action::Retake:
            // A plain attack costs nothing; a won one frees the ruin.
            EXPECT_EQ(after.ruby, before.ruby);
            EXPECT_TRUE(after.secondOccupier == before.secondOccupier || after.secondOccupier == -1);
            break;
    }
    // What the client holds after a login is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.ruby);
    EXPECT_EQ(ex_pUserGameInfo->ui.rafc, after.fuel);
    EXPECT_EQ(ex_pUserGameInfo->openedRuins.size(), after.ruins);
}

INSTANTIATE_TEST_SUITE_P(Requests, AirshipsRuinsFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("AirshipsRuinsFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace airships::test
