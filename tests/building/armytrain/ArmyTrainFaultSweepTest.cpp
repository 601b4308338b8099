// The army training ground's fault sweep: the veteran trains with the trainer, ends the trainer's rest for dia
// and buys a ticket, each once for each way an answer can fail. The player must get back to a screen that works
// (the ground goes on, or an error message leads through the update gate), and the server must hold the action
// once or not at all, as the client holds it after logging in again.
#include <string>

#include "HeroJourneyFixture.h"
#include "building/armytrain/ArmyTrainRootLayer.h"
#include "data/rules/Friends.h"
#include "data/state/UserGameInfo.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "support/SweptRequests.h"

namespace {

using Kind = server::Fault::Kind;
using FaultCase = hero::test::AnswerFault;

enum class Action { Train, Refresh, TicketBuy };

struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;  // applied by the client before it is sent: its answer only reports a failure
};
constexpr Request kRequests[] = {
    {"Train", Action::Train, 2005, false},
    {"Refresh", Action::Refresh, 2013, true},
    {"TicketBuy", Action::TicketBuy, 2014, true},
};

// What the server holds that the actions change.
struct Held {
    std::int32_t tickets = 0, bought = 0, rb = 0, dia = 0, trainerRest = 0;
    std::int64_t experience = 0;
};

class ArmyTrainFaultSweep : public hero::test::HeroHubJourney,
                            public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            const xFriendShipData* trainer = player.game.getFriendShipDataAtUserNo(rules::kBuiltInFriend);
            held = {.tickets = player.game.ui.ratc,
                    .bought = player.game.ui.dttbc,
                    .rb = player.game.ui.rb,
                    .dia = player.game.ui.dia,
                    .trainerRest = trainer ? trainer->atcrt : -1,
                    .experience = player.game.ownHeroes.front().xp};
        }));
        return held;
    }
    void tapVisible(ButtonSet::Button* button) {
        ASSERT_TRUE(button != nullptr && button->isVisible());
        tapNode(*button->sprite());
        client().advance(0.2);
    }
    void act(ArmyTrainRootLayer& ground, Action action) {
        switch (action) {
            case Action::Train:
                tapVisible(ground.slotButton(0, 0));
                tapVisible(ground.button(ArmyTrainRootLayer::kTrainTag));
                break;
            case Action::Refresh:
                tapVisible(ground.slotButton(0, 3));
                EXPECT_TRUE(client().tapLabel("Refresh"));
                client().advance(0.2);
                break;
            case Action::TicketBuy:
                tapVisible(ground.button(ArmyTrainRootLayer::kTicketTag));
                EXPECT_TRUE(client().tapLabel("Buy"));
                client().advance(0.2);
                break;
        }
    }
    static void expectOnceOrNone(Action action, const Held& before, const Held& after) {
        switch (action) {
            case Action::Train: {
                const bool applied = after.tickets != before.tickets;
                EXPECT_EQ(after.tickets, before.tickets - (applied ? 1 : 0));
                EXPECT_EQ(after.experience > before.experience, applied);
                break;
            }
            case Action::Refresh: {
                const bool applied = after.dia != before.dia;
                EXPECT_EQ(after.dia, before.dia - (applied ? 5 : 0));
                EXPECT_EQ(after.trainerRest == 0, applied);
                break;
            }
            case Action::TicketBuy: {
                const bool applied = after.tickets != before.tickets;
                EXPECT_EQ(after.tickets, before.tickets + (applied ? 1 : 0));
                EXPECT_EQ(after.bought, before.bought + (applied ? 1 : 0));
                EXPECT_EQ(after.rb, before.rb - (applied ? 10 : 0));
                break;
            }
        }
    }
};

TEST_P(ArmyTrainFaultSweep, EachFailureEndsInAMessageOrGoesOnAndActsOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start();
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.ratc = 5;
        player.game.ui.atrt = 0;
        player.game.ui.dttbc = 0;
        if (xFriendShipData* trainer = player.game.getFriendShipDataAtUserNo(rules::kBuiltInFriend)) {
            trainer->atcrt = 2'000'000'000;  // resting, so that it can be refreshed
        }
    });
    logIn();
    ex_pTemplateData->tutorialGroup = 0;
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    client().advance(0.5);
    village->buildings().buildTouched(VillageBuildings::ArmyTrain);
    ArmyTrainRootLayer* ground = client().waitForScreen<ArmyTrainRootLayer>();
    ASSERT_NE(ground, nullptr);
    client().tap(at({400, 240}));
    client().advance(0.2);
    if (request.action == Action::Train) {
        // Trained with today no more: the trainer rests no longer.
        ASSERT_TRUE(game().editPlayer(member_, [](server::PlayerRecord& player) {
            player.game.getFriendShipDataAtUserNo(rules::kBuiltInFriend)->atcrt = 0;
        }));
        ex_pUserGameInfo->getFriendShipDataAtUserNo(rules::kBuiltInFriend)->atcrt = 0;
        eng::Director::instance().replaceScene(scenes::build(scenes::ArmyTrain{.fromScene = 38}));
        client().advance(0.5);
        ground = client().waitForScreen<ArmyTrainRootLayer>();
        ASSERT_NE(ground, nullptr);
    }
    const Held before = server();
    addFault(request.command, fault);
    act(*ground, request.action);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(2);
    // Which failures the player is told of: every one but a lost answer sent again and "rs" 2 or an empty "rd"
    // of an action applied before it was sent.
    const bool told = fault.kind == Kind::DropAfterApplying                  ? false
                      : fault.kind == Kind::ServerResult && fault.value == 2 ? !request.applied
                      : fault.kind == Kind::EmptyResult                      ? !request.applied
                                                                             : true;
    EXPECT_EQ(errorShown(), told);
    if (request.action == Action::Train && fault.kind == Kind::ServerResult && fault.value == 2) {
        // The training's own answer takes "rs" 2 for a server failure, and says so in that failure's words.
        const Message* shown = driver::Client::currentScreen<XBaseLayer>()->messages().current();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text, ex_pLocalLanguageDic->text("xbasenetwork_004"));
    }
    if (errorShown()) {
        restartFromErrorMessage();
    } else {
        ASSERT_EQ(driver::Client::currentScreen<ArmyTrainRootLayer>(), ground);
        client().advance(3);
        EXPECT_FALSE(ground->isTraining());
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    expectOnceOrNone(request.action, before, after);

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.ratc, after.tickets);
    EXPECT_EQ(ex_pUserGameInfo->ui.dttbc, after.bought);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.rb);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, after.dia);
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes.front().xp, after.experience);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Request, FaultCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Requests, ArmyTrainFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("ArmyTrainFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         caseName);

}  // namespace
