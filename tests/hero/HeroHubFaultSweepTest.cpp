// The hub's fault sweep: the veteran's third hero takes off its helm (an equipment change, applied before it is
// sent) once for each way an answer can fail. The player must get back to a screen that works (the hub goes on,
// or an error message leads through the update gate), and the server must hold the change once or not at all,
// as the client holds it after logging in again.
#include <string>

#include "HeroJourneyFixture.h"
#include "data/protocol/HeroCommands.h"
#include "data/rules/EquipmentSlots.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "support/SweptRequests.h"

namespace {

using Kind = server::Fault::Kind;

class HeroHubFaultSweep : public hero::test::HeroHubJourney,
                          public ::testing::WithParamInterface<hero::test::AnswerFault> {
  protected:
    // The helm the server keeps on the hero.
    std::int32_t serverHelm(std::int32_t heroNo) {
        std::int32_t helm = -1;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            if (const xOwnHero* hero = player.game.getOwnHeroAtHeroNo(heroNo)) {
                helm = hero->eqh;
            }
        }));
        return helm;
    }
};

TEST_P(HeroHubFaultSweep, ATakeOffEndsInAMessageOrGoesOnAndIsKeptOnceAtMost) {
    const hero::test::AnswerFault fault = GetParam();
    start();
    ASSERT_GE(ex_pUserGameInfo->ownHeroes.size(), 3U);
    const xOwnHero third = ex_pUserGameInfo->ownHeroes[2];
    ASSERT_NE(third.eqh, 0);
    eng::Director::instance().replaceScene(
        scenes::build(scenes::Inventory{.heroNo = third.hn, .slotType = rules::kSlotHelmet}), 0.2);
    InventoryRootLayer* hub = client().waitForScreen<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    client().advance(0.5);
    ASSERT_EQ(serverHelm(third.hn), third.eqh);

    addFault(protocol::kEquipHero, fault);
    ButtonSet::Button* takeOff = hub->button(InventoryRootLayer::kCentreTakeOffTag);
    if (takeOff == nullptr || !takeOff->isVisible()) {
        takeOff = hub->button(InventoryRootLayer::kTakeOffTag);
    }
    ASSERT_TRUE(takeOff != nullptr && takeOff->isVisible());
    tapNode(*takeOff->sprite());
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answer or an error"));
    client().advance(0.5);

    // The change is the client's already: the player hears of every failure but a lost answer that the resend
    // finds, an "rs" 2 and an empty "rd"; those are the ones the server kept.
    const bool told = fault.kind != Kind::DropAfterApplying && fault.kind != Kind::EmptyResult &&
                      !(fault.kind == Kind::ServerResult && fault.value == 2);
    EXPECT_EQ(errorShown(), told);
    if (errorShown()) {
        restartFromErrorMessage();
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(serverHelm(third.hn), told ? third.eqh : 0);
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->getOwnHeroAtHeroNo(third.hn)->eqh, serverHelm(third.hn));
}

INSTANTIATE_TEST_SUITE_P(Faults, HeroHubFaultSweep,
                         testing_support::sweptRequest("HeroHubFaultSweep", protocol::kEquipHero,
                                                       ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         [](const ::testing::TestParamInfo<hero::test::AnswerFault>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
