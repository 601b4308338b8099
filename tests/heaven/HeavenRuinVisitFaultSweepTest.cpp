// The fault sweep of the heaven maps of other players' ruins: the veteran opens a free heaven slot's search, or a
// guild mate's heaven ruins, as the heaven dashboards open them, with the list's answer failing in each way an
// answer can. The player must reach the map with its ruins or get through an error message to the gate; the
// list changes nothing the player holds, so the player after logging in again is the server's.
#include <string>
#include <vector>

#include "AnswerFaults.h"
#include "Common/scenes/HeavenArgs.h"
#include "HeavenJourneyFixture.h"
#include "RuinPlayFixture.h"
#include "data/state/ResultRecords.h"
#include "localserver/TestControls.h"
#include "ruins/RuinVisitRootLayer.h"

namespace {

using heaven::test::kAnswerWait;
using village::test::AnswerFault;

struct VisitRequest {
    const char* name;
    bool search;  // a heaven plunder slot's search, else a guild mate's heaven ruins
};
constexpr VisitRequest kVisitRequests[] = {
    {"HeavenRuinSearch", true},
    {"MateHeavenRuins", false},
};
constexpr std::int32_t kHeavenRuinList = 6035;
constexpr std::int32_t kIsolde = 900005;  // of the veteran's guild

class HeavenRuinVisitFaultSweep : public ruins::test::RuinPlay<heaven::test::HeavenJourneyFixture>,
                                  public ::testing::WithParamInterface<std::tuple<VisitRequest, AnswerFault>> {};

TEST_P(HeavenRuinVisitFaultSweep, EachFailureEndsInAMessageOrShowsTheRuins) {
    const auto& [request, fault] = GetParam();
    startVeteran();
    editPlayer([](server::PlayerRecord& player) {
        player.game.heavenPlunderRuinSlots = {xHeavenPlunderRuinInfoData{{.prn = 1, .ps = 0}}};
    });
    logIn();
    ASSERT_NE(enterVillage(), nullptr);
    queueFoundSearches(fault);
    game().controls().addFault(
        {.kind = fault.kind, .value = fault.value, .command = kHeavenRuinList, .times = fault.times});
    if (request.search) {
        eng::Director::instance().replaceScene(scenes::build(scenes::HeavenRuinPlunder{.fromScene = 93, .slotNo = 1}),
                                               0.2);
    } else {
        eng::Director::instance().replaceScene(scenes::build(scenes::HeavenRuinHelp{.memberUserNo = kIsolde}), 0.2);
    }
    RuinVisitRootLayer* map = nullptr;
    client().waitUntil(
        [&] {
            map = driver::Client::currentScreen<RuinVisitRootLayer>();
            return errorShown() || (map != nullptr && map->IsTouchEnable() && map->shown() != nullptr);
        },
        kAnswerWait, "the map at rest or an error");
    expectVisitOutcome(fault, map);
}

INSTANTIATE_TEST_SUITE_P(Requests, HeavenRuinVisitFaultSweep,
                         ::testing::Combine(::testing::ValuesIn(kVisitRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<VisitRequest>);

}  // namespace
