// The hero screens' fault sweep: strengthening, ending its cool-down, selling, changing a weapon, breaking a
// dragon stone, teaching and reading the heroes' combat values, each made by the veteran once for each way an
// answer can fail. The player must get back to a screen that works (the screen goes on, hero detail asks
// again with its retry button, or an error message leads through the update gate), and the server must hold
// the action applied once or not at all, never twice.
#include <ostream>
#include <string>

#include "HeroJourneyFixture.h"
#include "data/rules/HeroTeaching.h"
#include "data/rules/Strengthen.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"
#include "hero/BagRootLayer.h"
#include "hero/HeroDetailRootLayer.h"
#include "hero/HeroTeachRootLayer.h"
#include "hero/StrengthenRootLayer.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"

namespace {

using Kind = server::Fault::Kind;

enum class Action { Strengthen, Recover, Sell, ChangeWeapon, Break, Teach, Detail };

struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;  // applied before it is sent: its answer only reports a failure
};
constexpr Request kRequests[] = {
    {"Strengthen", Action::Strengthen, 4006, true},
    {"Recover", Action::Recover, 1206, true},
    {"Sell", Action::Sell, 4003, true},
    {"ChangeWeapon", Action::ChangeWeapon, 4017, true},
    {"Break", Action::Break, 4024, false},
    {"Teach", Action::Teach, 5008, true},
    {"Detail", Action::Detail, 2010, false},
};

struct FaultCase {
    const char* name;
    Kind kind;
    std::int64_t value;
    int times = 1;
};
constexpr FaultCase kFaults[] = {
    {"DroppedAfterApplying", Kind::DropAfterApplying, 0},
    {"Http500Twice", Kind::HttpStatus, 500, 2},
    {"Garbage", Kind::Garbage, 0},
    {"EmptyRd", Kind::EmptyResult, 0},
    {"Rs2", Kind::ServerResult, 2},
    {"Rs1001", Kind::ServerResult, 1001},
    {"NonZeroRc", Kind::ResultCode, 99},
};

constexpr std::int32_t kStack = 20001;  // 120 pieces, sold 50 at a time
constexpr std::int32_t kStone = 61001;
constexpr std::int32_t kDaggers = 10003;  // changed into the bow
constexpr std::int32_t kTicket = 20007;

// What the server holds that an action changes.
struct Held {
    std::int64_t gold = 0;
    std::int32_t dia = 0, tries = 0;
    std::int32_t weaponLevel = 0;  // of the first hero's weapon
    std::int32_t stack = 0;
    bool stone = false;
    bool daggers = false;
    std::int32_t tickets = 0;
    std::int32_t taught = 0;  // the teacher's teach flag

    bool operator==(const Held&) const = default;

    static Held of(const xUserGameInfo& game) {
        Held held{.gold = game.ui.gd, .dia = game.ui.dia, .tries = game.ui.rstc};
        const xOwnItem* weapon = game.ownHeroes.empty() ? nullptr : game.getOwnItemAtOwnerItemNo(game.ownHeroes[0].eqw);
        held.weaponLevel = weapon ? weapon->de : -1;
        const xOwnItem* stack = game.getOwnItemAtItemNo(kStack);
        held.stack = stack ? stack->cnt : 0;
        held.stone = game.getOwnItemAtItemNo(kStone) != nullptr;
        held.daggers = game.getOwnItemAtItemNo(kDaggers) != nullptr;
        const xOwnItem* ticket = game.getOwnItemAtItemNo(kTicket);
        held.tickets = ticket ? ticket->cnt : 0;
        for (const xOwnHero& hero : game.ownHeroes) {
            if (hero.hn >= rules::kFirstHiredHeroNo) {
                held.taught = hero.tc;
                break;
            }
        }
        return held;
    }
};

class HeroFaultSweep : public hero::test::HeroHubJourney,
                       public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) { held = Held::of(player.game); }));
        return held;
    }
    template <class Layer, class Args>
    Layer* open(const Args& args) {
        eng::Director::instance().replaceScene(scenes::build(args), 0);
        Layer* layer = client().waitForScreen<Layer>();
        client().advance(0.5);
        return layer;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static bool queueEmpty() {
        const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
        return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
    }
    static const Message* shown() {
        XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        return screen ? screen->messages().current() : nullptr;
    }
    // An error of the answer ladder is on show (the plain texts: the sample's debug mode is off).
    static bool errorShown() {
        const Message* message = shown();
        for (const char* key : {"xbasenetwork_001", "xbasenetwork_003", "xbasenetwork_004"}) {
            if (message != nullptr && message->text == ex_pLocalLanguageDic->text(key)) {
                return true;
            }
        }
        return false;
    }
    bool chooseBox(BagRootLayer& bag, std::int32_t templateNo) {
        const xOwnItem* item = ex_pUserGameInfo->getOwnItemAtItemNo(templateNo);
        const auto& slots = ex_pUserGameInfo->slotItems;
        for (size_t index = 0; item != nullptr && index < slots.size(); ++index) {
            if (slots[index].on == item->on && bag.boxFrame(static_cast<int>(index)) != nullptr) {
                tapNode(*bag.boxFrame(static_cast<int>(index)));
                client().advance(0.3);
                return bag.selectedIndex() == static_cast<int>(index);
            }
        }
        return false;
    }

    // Makes the request by the screens' own buttons.
    void act(Action action) {
        switch (action) {
            case Action::Strengthen:
            case Action::Recover: {
                ASSERT_NE((open<StrengthenRootLayer>(scenes::Strengthen{.originScene = 11})), nullptr);
                ASSERT_TRUE(client().tapLabel(text("common_031")));
                if (action == Action::Recover) {
                    ASSERT_TRUE(client().tapLabel(text("common_150")));
                }
                break;
            }
            case Action::ChangeWeapon: {
                BagRootLayer* bag = open<BagRootLayer>(scenes::Bag{.fromScene = 0, .selectTag = 0});
                ASSERT_NE(bag, nullptr);
                ASSERT_TRUE(chooseBox(*bag, kDaggers));
                ASSERT_TRUE(client().tapLabel(text("common_077")));
                ASSERT_TRUE(client().tapImage("Item/item_10001.png"));
                ASSERT_TRUE(client().tapLabel(text("common_077")));
                break;
            }
            case Action::Detail:
                ASSERT_NE((open<HeroDetailRootLayer>(scenes::HeroDetail{})), nullptr);
                break;
            case Action::Sell:
            case Action::Break: {
                BagRootLayer* bag = open<BagRootLayer>(scenes::Bag{.fromScene = 0, .selectTag = 0});
                ASSERT_NE(bag, nullptr);
                ASSERT_TRUE(chooseBox(*bag, action == Action::Sell ? kStack : kStone));
                const std::string label = text(action == Action::Sell ? "common_171" : "common_081");
                ASSERT_TRUE(client().tapLabel(label));
                ASSERT_TRUE(client().tapLabel(action == Action::Sell ? text("bagscene_007") : label));
                // The sale is sent when the gold has risen.
                client().advance(1);
                break;
            }
            case Action::Teach: {
                const std::vector<std::int32_t> hired = rules::studentCandidates(*ex_pUserGameInfo, 0);
                ASSERT_FALSE(hired.empty());
                HeroTeachRootLayer* teach = open<HeroTeachRootLayer>(scenes::HeroTeach{.heroNo = hired.front()});
                ASSERT_NE(teach, nullptr);
                ASSERT_TRUE(client().tapLabel(text("common_112")));
                ASSERT_TRUE(client().waitUntil([&] { return teach->picker() != nullptr; }, 5, "the picker"));
                ASSERT_TRUE(client().tapLabel(text("common_112")));
                ASSERT_TRUE(client().waitUntil([&] { return teach->studentNo() != 0; }, 5, "the student"));
                ASSERT_TRUE(client().tapImage("Hero/heroteach_teach_button.png"));
                ASSERT_TRUE(client().tapLabel(text("common_000")));
                break;
            }
        }
    }

    // Once, or not at all: the server's state after the fault against the one before.
    static void expectOnceOrNone(Action action, const Held& before, const Held& after, const SettingTemplate& setting,
                                 std::int32_t maxTries) {
        switch (action) {
            case Action::Strengthen: {
                const bool applied = after.weaponLevel != before.weaponLevel;
                EXPECT_EQ(after.weaponLevel, before.weaponLevel + (applied ? 1 : 0));
                EXPECT_EQ(after.tries, before.tries - (applied ? 1 : 0));
                EXPECT_EQ(after.gold < before.gold, applied);
                break;
            }
            case Action::Recover: {
                const bool applied = after.dia != before.dia;
                EXPECT_EQ(after.dia, before.dia - (applied ? setting.stfullrecoverydia : 0));
                EXPECT_EQ(after.tries, applied ? maxTries : before.tries);
                break;
            }
            case Action::Sell: {
                const bool applied = after.stack != before.stack;
                EXPECT_EQ(after.stack, before.stack - (applied ? 50 : 0));
                EXPECT_EQ(after.gold > before.gold, applied);
                break;
            }
            case Action::Break: {
                const bool applied = !after.stone;
                EXPECT_TRUE(before.stone);
                EXPECT_EQ(after.gold > before.gold, applied);
                break;
            }
            case Action::ChangeWeapon: {
                const bool applied = !after.daggers;
                EXPECT_TRUE(before.daggers);
                EXPECT_EQ(after.tickets, before.tickets - (applied ? 1 : 0));
                break;
            }
            case Action::Teach: {
                const bool applied = after.taught != before.taught;
                EXPECT_EQ(after.taught, applied ? 1 : 0);
                EXPECT_EQ(after.gold < before.gold, applied);
                break;
            }
            case Action::Detail:
                EXPECT_TRUE(after == before);
                break;
        }
    }
};

TEST_P(HeroFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start();
    if (request.action == Action::Recover) {
        // The day's tries used up, the cool-down still running.
        editPlayer([&](server::PlayerRecord& player) {
            player.game.ui.rstc = 0;
            player.game.ui.strt = static_cast<std::int32_t>(game().clock().now() + 600);
        });
        logIn();
    }
    const Held before = server();
    game().controls().addFault(
        {.kind = fault.kind, .value = fault.value, .command = request.command, .times = fault.times});
    act(request.action);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(0.5);
    // The stone's result is read when no error took its place.
    if (!errorShown() && shown() != nullptr) {
        ASSERT_TRUE(client().tapLabel(text("common_000")));
    }
    // Which failures the player is told of: every one but a lost answer sent again, "rs" 2 of an applied
    // action, and an empty "rd", which none of these needs.
    const bool told = fault.kind == Kind::DropAfterApplying                  ? false
                      : fault.kind == Kind::ServerResult && fault.value == 2 ? !request.applied
                      : fault.kind == Kind::EmptyResult                      ? false
                                                                             : true;
    EXPECT_EQ(errorShown(), told);
    // Hero detail offers a lost answer again: its retry button sends the same request. A lost answer then
    // comes; an "rs" 2 is the server's answer to that packet, which it gives again, and the close mark ends it.
    bool toGate = errorShown();
    if (errorShown() && shown()->button == text("herodetailscene_007")) {
        client().advance(0.5);  // the message grows in before its button takes a touch
        ASSERT_TRUE(client().tapLabel(text("herodetailscene_007")));
        client().advance(1);
        ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                       "the answer sent again"));
        client().advance(0.5);
        const bool again = fault.kind == Kind::ServerResult && fault.value == 2;
        EXPECT_EQ(errorShown(), again);
        if (errorShown()) {
            client().pressBack();
        } else {
            const auto* detail = driver::Client::currentScreen<HeroDetailRootLayer>();
            ASSERT_NE(detail, nullptr);
            EXPECT_TRUE(detail->hasAnswer());
        }
        toGate = again;
    } else if (errorShown()) {
        ASSERT_TRUE(client().tapLabel(text("common_000")));
    }
    if (toGate) {
        ASSERT_TRUE(client().waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Update;
            },
            10, "the update gate"));
        restAfterStartUp();
        testing_support::loadSampleContent();
        logIn();
    }
    ASSERT_TRUE(settle());
    const Held after = server();
    expectOnceOrNone(request.action, before, after, ex_pTemplateData->setting(),
                     rules::strengthenMaxTries(*ex_pTemplateData, ex_pUserGameInfo->ui.vde));
    // What the client holds after a login is what the server kept.
    logIn();
    const Held held = Held::of(*ex_pUserGameInfo);
    EXPECT_EQ(held.gold, after.gold);
    EXPECT_EQ(held.weaponLevel, after.weaponLevel);
    EXPECT_EQ(held.stack, after.stack);
    EXPECT_EQ(held.taught, after.taught);
    EXPECT_EQ(held.daggers, after.daggers);
    EXPECT_EQ(held.tickets, after.tickets);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Request, FaultCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Requests, HeroFaultSweep,
                         ::testing::Combine(::testing::ValuesIn(kRequests), ::testing::ValuesIn(kFaults)), caseName);

}  // namespace
