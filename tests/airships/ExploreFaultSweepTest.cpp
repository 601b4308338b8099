// The exploration map's fault sweep: the veteran opens the map from the shipyard (which asks for the own ruins),
// explores a ruin, and ends a ruin's wait for ruby, each request once for each way an answer can fail. The
// player must get back to a working map or through an error message to the gate, and the server must hold each
// action once or not at all, as the client holds it after logging in again.
#include <string>

#include "AirshipsJourneyFixture.h"
#include "AnswerFaults.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/ExploreResultLayer.h"
#include "airships/ExploreRootLayer.h"
#include "airships/ExploreSelectLayer.h"
#include "data/text/TextDictionary.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/ServerClock.h"
#include "support/SweptRequests.h"

namespace airships::test {
namespace {

using village::test::AnswerFault;

enum class ExploreAction { RuinList, Explore, WaitReset };

using ExploreRequest = ruins::test::SweepRequest<ExploreAction>;
constexpr ExploreRequest kExploreRequests[] = {
    {"RuinList", ExploreAction::RuinList, 6031, false, false},
    {"ExploreRuin", ExploreAction::Explore, 6004, false, true},
    {"ExploreWaitReset", ExploreAction::WaitReset, 6010, true, false},
};

// What the server holds that the actions change.
struct Held {
    std::int32_t ruby = 0;
    std::int64_t gold = 0;
    std::int32_t fuel = 0;
    std::int32_t wait = 0;  // the ruin's explore-again time
    bool operator==(const Held&) const = default;
};

constexpr std::int32_t kWaiting = 2'000'000'000;  // long after the test's clock

class AirshipsExploreFaultSweep : public AirshipsJourneyFixture,
                                  public ::testing::WithParamInterface<std::tuple<ExploreRequest, AnswerFault>> {
  protected:
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            const xOpendRuinsData* ruin = player.game.getOpenRuinsDataAtIndex(1);
            held = {.ruby = player.game.ui.rb,
                    .gold = player.game.ui.gd,
                    .fuel = player.game.ui.rafc,
                    .wait = ruin != nullptr ? ruin->ert : -1};
        }));
        return held;
    }
};

TEST_P(AirshipsExploreFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    ex_nExploreHeroNo = 0;
    start(std::string(server::kVeteranMemberId));
    editPlayer([&](server::PlayerRecord& player) {
        player.game.openedRuins = {
            {.rn = 1, .lv = 1, .ert = request.action == ExploreAction::WaitReset ? kWaiting : 0}};
    });
    logIn();
    AirshipShipyardRootLayer* yard = shipyardAtRest();
    ASSERT_NE(yard, nullptr);
    const Held before = server();
    addFault(request.command, fault);
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kExploreTag)));
    ExploreRootLayer* map = client().waitForScreen<ExploreRootLayer>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || settle(); }, village::test::kAnswerWait,
                                   "the ruin list or an error"));
    client().advance(1);
    if (request.action != ExploreAction::RuinList && !errorShown()) {
        ASSERT_TRUE(map->IsTouchEnable());
        ASSERT_TRUE(press(map->button(ExploreRootLayer::kRuinTag + 1)));
        if (request.action == ExploreAction::Explore) {
            ASSERT_TRUE(map->selectLayer().isOpen());
            ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_112")));
            ASSERT_TRUE(press(map->selectLayer().infoPage()->buttons().find(ExploreSelectInfoLayer::kExploreTag)));
        } else {
            ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
        }
        ASSERT_TRUE(client().waitUntil([&] { return errorShown() || settle(); }, village::test::kAnswerWait,
                                       "the answer or an error"));
        client().advance(3);
    }
    EXPECT_EQ(errorShown(), village::test::isTold(fault, request.applied, request.readsResult));
    if (errorShown()) {
        restartFromErrorMessage();
    } else if (request.action == ExploreAction::Explore) {
        // The ship comes back with the result; closing it opens the map again.
        ASSERT_TRUE(
            client().waitUntil([&] { return map->resultLayer().isOpen(); }, village::test::kAnswerWait, "the result"));
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
        EXPECT_TRUE(map->IsTouchEnable());
    } else {
        ASSERT_EQ(driver::Client::currentScreen<ExploreRootLayer>(), map);
        EXPECT_TRUE(map->IsTouchEnable());
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    const bool applied = after != before;
    switch (request.action) {
        case ExploreAction::RuinList:
            EXPECT_FALSE(applied);
            break;
        case ExploreAction::Explore:
            EXPECT_EQ(after.gold > before.gold, applied);
            EXPECT_EQ(after.wait > 0, applied);
            break;
        case ExploreAction::WaitReset:
            EXPECT_EQ(after.wait, applied ? 0 : kWaiting);
            EXPECT_EQ(after.ruby < before.ruby, applied);
            break;
    }
    // What the client holds after a login is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.ruby);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, after.gold);
    EXPECT_EQ(ex_pUserGameInfo->ui.rafc, after.fuel);
}

INSTANTIATE_TEST_SUITE_P(Requests, AirshipsExploreFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("AirshipsExploreFaultSweep",
                                                                           kExploreRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<ExploreRequest>);

}  // namespace
}  // namespace airships::test
