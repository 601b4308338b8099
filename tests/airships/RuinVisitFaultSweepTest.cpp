// The fault sweep of the maps of other players' ruins: the veteran opens a free slot's search from the plunder
// dashboard, or a guild mate's ruins from the guild-help dashboard, with the list's answer failing in each way
// an answer can. The player must reach the map with its ruins or get through an error message to the gate; the
// search changes nothing the player holds, so the player after logging in again is the server's.
#include <string>
#include <vector>

#include "AnswerFaults.h"
#include "Common/scenes/AirshipArgs.h"
#include "JourneyFixture.h"
#include "RuinPlayFixture.h"
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "ruins/RuinVisitRootLayer.h"
#include "support/SweptRequests.h"

namespace airships::test {
namespace {

using village::test::AnswerFault;

constexpr std::int32_t kRuinList = 6031;

struct Request {
    const char* name;
    bool search;  // a plunder slot's search, else a guild mate's ruins
    std::int32_t command = kRuinList;
};
constexpr Request kRequests[] = {
    {"RuinSearch", true},
    {"MateRuins", false},
};

class AirshipsRuinVisitFaultSweep : public ruins::test::RuinPlay<village::test::VillageJourneyFixture>,
                                    public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    template <typename Layer>
    Layer* atRest(const std::function<bool(Layer&)>& ready) {
        Layer* layer = nullptr;
        client().waitUntil(
            [&] {
                layer = driver::Client::currentScreen<Layer>();
                return errorShown() || (layer != nullptr && layer->IsTouchEnable() && ready(*layer));
            },
            village::test::kAnswerWait, "the screen at rest or an error");
        return errorShown() ? nullptr : layer;
    }
};

TEST_P(AirshipsRuinVisitFaultSweep, EachFailureEndsInAMessageOrShowsTheRuins) {
    const auto& [request, fault] = GetParam();
    start(std::string(server::kVeteranMemberId));
    editPlayer([](server::PlayerRecord& player) { player.game.plunderRuinSlots.clear(); });
    logIn();
    eng::Director::instance().replaceScene(
        scenes::build(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0}), 0.2);
    PlunderDashBoardRootLayer* board =
        atRest<PlunderDashBoardRootLayer>([](PlunderDashBoardRootLayer& b) { return b.pager() != nullptr; });
    ASSERT_NE(board, nullptr);
    queueFoundSearches(fault);
    game().controls().addFault({.kind = fault.kind, .value = fault.value, .command = kRuinList, .times = fault.times});
    if (request.search) {
        tapNode(*board->button(PlunderDashBoardRootLayer::kSlotTag)->sprite());
    } else {
        tapNode(*board->button(PlunderDashBoardRootLayer::kHelpTabTag)->sprite());
        GuildHelpDashBoardRootLayer* help = atRest<GuildHelpDashBoardRootLayer>(
            [](GuildHelpDashBoardRootLayer& h) { return h.button(GuildHelpDashBoardRootLayer::kHelpTag) != nullptr; });
        ASSERT_NE(help, nullptr);
        tapNode(*help->button(GuildHelpDashBoardRootLayer::kHelpTag)->sprite());
    }
    client().advance(0.3);
    RuinVisitRootLayer* map = atRest<RuinVisitRootLayer>([](RuinVisitRootLayer& m) { return m.shown() != nullptr; });
    expectVisitOutcome(fault, map);
}

INSTANTIATE_TEST_SUITE_P(Requests, AirshipsRuinVisitFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("AirshipsRuinVisitFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace airships::test
