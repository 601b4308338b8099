// The six-soul summon's fault sweep: the veteran opens the screen (its status), summons (paid before it is sent)
// and makes a grade-6 soul (its souls given up before it is sent), each once for each way an answer can fail.
// The player must get back to a screen that works (the screen goes on, or an error message leads through the
// update gate), the server must hold the summon or the make once or not at all, and the client must hold
// after logging in again what the server kept.
#include <algorithm>
#include <string>

#include "HeroJourneyFixture.h"
#include "building/soulshop/SixDegreeSummonSoulRootLayer.h"
#include "building/soulshop/SixSoulAbsorberPopup.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "support/SweptRequests.h"
#include "village/VillageRootLayer.h"

namespace {

using FaultCase = hero::test::AnswerFault;

constexpr std::int32_t kKind = 90049;  // made from 90033 and 90044
constexpr std::int32_t kFirstSoul = 90033999;
constexpr std::int32_t kSecondSoul = 90044999;

enum class Action { Open, Summon, Make };

struct Request {
    const char* name;
    Action action;
    std::int32_t command;
};
constexpr Request kRequests[] = {
    {"Status", Action::Open, 4027},
    {"Summon", Action::Summon, 4028},
    {"Make", Action::Make, 4029},
};

// What the server holds that the actions change.
struct Held {
    std::int32_t soulStones = 0;
    bool recipeSouls = false;
    bool madeSoul = false;
    std::int32_t cores = 0;
};

bool unworn(const xUserGameInfo& game, std::int32_t ownItemNo) {
    return std::any_of(game.slotDisks.begin(), game.slotDisks.end(),
                       [&](const xSlotItem& disk) { return disk.on == ownItemNo; });
}

class SixSoulFaultSweep : public hero::test::HeroHubJourney,
                          public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            held = {.soulStones = player.game.ui.ssc,
                    .recipeSouls = unworn(player.game, kFirstSoul) && unworn(player.game, kSecondSoul),
                    .madeSoul = unworn(player.game, kKind * 1000),
                    .cores = player.serverOnly.sixSouls ? player.serverOnly.sixSouls->mac[0] : 0};
        }));
        return held;
    }
    SixDegreeSummonSoulRootLayer* openSixSoul() {
        VillageRootLayer* village = enterVillage();
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(1);
        village->leaveTo(scenes::SixDegreeSummonSoul{});
        return client().waitForScreen<SixDegreeSummonSoulRootLayer>();
    }
    bool waitIdle(const SixDegreeSummonSoulRootLayer& six) {
        return client().waitUntil([&] { return six.IsTouchEnable() || errorShown(); }, hero::test::kAnswerWait,
                                  "the six-soul screen");
    }
};

TEST_P(SixSoulFaultSweep, EachFailureEndsInAMessageOrGoesOnAndActsOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start();
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.ssc = 200;
        player.game.ownItems.push_back({.on = kFirstSoul, .in = 90033, .cnt = 1, .de = 4});
        player.game.ownItems.push_back({.on = kSecondSoul, .in = 90044, .cnt = 1, .de = 5});
        player.game.slotDisks.push_back({.on = kFirstSoul, .cnt = 1});
        player.game.slotDisks.push_back({.on = kSecondSoul, .cnt = 1});
        player.game.ownItemsChanged();
        player.serverOnly.sixSouls = x6SummonSoulStatus{.maxlucky = 100, .nssc = 30, .nrb = 100};
        player.serverOnly.sixSouls->mac[0] = 1;
    });
    logIn();
    *ex_p6SummonSoulStatus = {};
    const Held before = server();
    if (request.action == Action::Open) {
        addFault(request.command, fault);
    }
    SixDegreeSummonSoulRootLayer* six = openSixSoul();
    ASSERT_NE(six, nullptr);
    ASSERT_TRUE(waitIdle(*six));
    if (request.action != Action::Open) {
        ASSERT_FALSE(errorShown());
        addFault(request.command, fault);
        if (request.action == Action::Summon) {
            game().controls().queueDraws({90, 5});  // a failure that raises luck by 15
            six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);
        } else {
            six->kindTouched(kKind);
            ASSERT_NE(six->makePopup(), nullptr);
            six->makePopup()->makeButtonTouched(SixSoulAbsorberPopup::kMakeTag);
        }
    }
    client().advance(0.5);  // the make goes out once the souls have gathered
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(3);
    // The screen's own answers are all read, and none is applied before it is sent.
    EXPECT_EQ(errorShown(), hero::test::isTold(fault, false, true));
    if (errorShown()) {
        restartFromErrorMessage();
    } else {
        // The screen goes on, built anew after the summon or the make's popup.
        six = driver::Client::currentScreen<SixDegreeSummonSoulRootLayer>();
        ASSERT_NE(six, nullptr);
        if (SixSoulAbsorberPopup* popup = six->makePopup()) {
            popup->closeButtonTouched(SixSoulAbsorberPopup::kDoneTag);
        }
        SixDegreeSummonSoulRootLayer* now = nullptr;
        ASSERT_TRUE(client().waitUntil(
            [&] {
                now = driver::Client::currentScreen<SixDegreeSummonSoulRootLayer>();
                return now != nullptr && now->IsTouchEnable();
            },
            hero::test::kAnswerWait, "the screen going on"));
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    switch (request.action) {
        case Action::Open:
            EXPECT_EQ(after.soulStones, before.soulStones);
            EXPECT_EQ(after.cores, before.cores);
            break;
        case Action::Summon: {
            const bool applied = after.soulStones != before.soulStones;
            EXPECT_EQ(after.soulStones, before.soulStones - (applied ? 30 : 0));
            break;
        }
        case Action::Make: {
            EXPECT_NE(after.madeSoul, after.recipeSouls) << "made once, or the souls kept";
            EXPECT_EQ(after.cores, before.cores - (after.madeSoul ? 1 : 0));
            break;
        }
    }
    // After a login the client holds what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.ssc, after.soulStones);
    EXPECT_EQ(unworn(*ex_pUserGameInfo, kKind * 1000), after.madeSoul);
    EXPECT_EQ(unworn(*ex_pUserGameInfo, kFirstSoul) && unworn(*ex_pUserGameInfo, kSecondSoul), after.recipeSouls);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Request, FaultCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Requests, SixSoulFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("SixSoulFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         caseName);

}  // namespace
