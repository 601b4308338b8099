// The hero screens' fault sweep: strengthening, ending its cool-down, selling, changing a weapon, breaking a
// dragon stone, teaching, reading the heroes' combat values, crafting, plating, raising an emblem, and a
// dragon stone's opening, refining and strengthening, each made by the veteran once for each way an answer can
// fail. The player must get back to a screen that works (the screen goes on, hero detail asks
// again with its retry button, or an error message leads through the update gate), and the server must hold
// the action applied once or not at all, never twice.
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "HeroJourneyFixture.h"
#include "data/rules/DragonStones.h"
#include "data/rules/EquipmentSlots.h"
#include "data/rules/HeroTeaching.h"
#include "data/rules/Strengthen.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"
#include "hero/BagRootLayer.h"
#include "hero/DragonStonePopup.h"
#include "hero/DragonStoneRootLayer.h"
#include "hero/EmblemMakeRootLayer.h"
#include "hero/EmblemRootLayer.h"
#include "hero/EquipMakeRootLayer.h"
#include "hero/HeroDetailRootLayer.h"
#include "hero/HeroTeachRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "hero/PlatingRootLayer.h"
#include "hero/StrengthenRootLayer.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "support/SweptRequests.h"

namespace {

using Kind = server::Fault::Kind;

// Each value has a case in act(), which makes the request, and one in expectOnceOrNone(), which
// judges the result. Neither switch has a default, so a value added here without both cases would
// send nothing or compare nothing without a complaint; it also needs a row in kRequests.
enum class Action {
    Strengthen,
    Recover,
    Sell,
    ChangeWeapon,
    Break,
    Teach,
    Detail,
    Craft,
    Plate,
    Emblem,
    OpenProperty,
    Refine,
    StrengthenStone
};

// One row of the sweep. The command is the number the fault is attached to, so it must be the one
// that act() makes the screen send for this action. The two flags go to isTold(), which decides
// whether the player should see an error.
struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;              // applied before it is sent: its answer only reports a failure
    bool needsResult = false;  // the screen reads the answer's "rd": an empty one is a failure
};
// Rows with four values leave needsResult false; just the three stone actions that open, refine
// and strengthen set it. A wrong flag here shows up as a mismatch between the error expected and
// the error on show, not as a wrong server state.
constexpr Request kRequests[] = {
    {"Strengthen", Action::Strengthen, 4006, true},
    {"Recover", Action::Recover, 1206, true},
    {"Sell", Action::Sell, 4003, true},
    {"ChangeWeapon", Action::ChangeWeapon, 4017, true},
    {"Break", Action::Break, 4024, false},
    {"Teach", Action::Teach, 5008, true},
    {"Detail", Action::Detail, 2010, false},
    {"Craft", Action::Craft, 4010, true},
    {"Plate", Action::Plate, 4026, true},
    {"Emblem", Action::Emblem, 4016, true},
    {"OpenProperty", Action::OpenProperty, 4025, false, true},
    {"Refine", Action::Refine, 4022, false, true},
    {"StrengthenStone", Action::StrengthenStone, 4023, false, true},
};
using FaultCase = hero::test::AnswerFault;

constexpr std::int32_t kStack = 20001;  // 120 pieces, sold 50 at a time
constexpr std::int32_t kStone = 61001;
constexpr std::int32_t kDaggers = 10003;  // changed into the bow
constexpr std::int32_t kTicket = 20007;
constexpr std::int32_t kIlse = 22;  // the third hero, who wears the steel helm
constexpr std::int32_t kSteelHelm = 10016, kRunedHelm = 10026;
constexpr std::int32_t kHelmScroll = 30012;
constexpr std::int32_t kPlatingMaterial = 20157;
constexpr std::int32_t kPowerScroll = 40000;
constexpr std::int32_t kRefineStone = 20076;
// An own item number, 61001 * 1000 = 61001000, where kStone is the template number. Looking the
// stone up by this number finds that one piece, whether it lies in the bag or is worn.
constexpr std::int32_t kStoneNo = kStone * 1000;

// Gives 0 for an item the player does not own, so a last scroll that was used up compares as a
// plain 1 to 0.
std::int32_t countOf(const xUserGameInfo& game, std::int32_t templateNo) {
    const xOwnItem* item = game.getOwnItemAtItemNo(templateNo);
    return item ? item->cnt : 0;
}

// What the server holds that an action changes.
struct Held {
    std::int64_t gold = 0;
    std::int32_t dia = 0, tries = 0;
    // Set to -1 when there is no hero or no weapon, which keeps that apart from a weapon at level
    // 0.
    std::int32_t weaponLevel = 0;  // of the first hero's weapon
    std::int32_t stack = 0;
    bool stone = false;
    bool daggers = false;
    std::int32_t tickets = 0;
    std::int32_t taught = 0;  // the teacher's teach flag
    std::int32_t ruby = 0;
    std::int32_t helm = 0, helmPlating = 0;  // Ilse's helm: its item number and plating level
    std::int32_t helmScrolls = 0, platingMaterials = 0;
    std::int32_t powerEmblem = 0, powerScrolls = 0;  // of the main hero
    std::int32_t stoneLevel = 0, stoneSecond = 0;    // the stone's level and second property's type
    std::int32_t refineStones = 0;

    // Compares all the fields, so a field added to Held is covered at once by the Detail check,
    // which allows no change at all.
    bool operator==(const Held&) const = default;

    // Used on the server's record and on the client's own state alike, so that both sides of the
    // last comparison are derived in the same way. Whatever is missing leaves a default behind
    // instead of failing here.
    static Held of(const xUserGameInfo& game) {
        Held held{.gold = game.ui.gd, .dia = game.ui.dia, .tries = game.ui.rstc};
        const xOwnItem* weapon = game.ownHeroes.empty() ? nullptr : game.getOwnItemAtOwnerItemNo(game.ownHeroes[0].eqw);
        held.weaponLevel = weapon ? weapon->de : -1;
        const xOwnItem* stack = game.getOwnItemAtItemNo(kStack);
        held.stack = stack ? stack->cnt : 0;
        held.stone = game.getOwnItemAtItemNo(kStone) != nullptr;
        held.daggers = game.getOwnItemAtItemNo(kDaggers) != nullptr;
        held.tickets = countOf(game, kTicket);
        held.ruby = game.ui.rb;
        const xOwnHero* ilse = game.getOwnHeroAtHeroNo(kIlse);
        // Goes from the hero to the item she wears, not by template number, because crafting
        // changes the template. Without the hero or her helm both fields stay 0, and the Craft
        // check then fails on its expected steel helm.
        if (const xOwnItem* helm = ilse ? game.getOwnItemAtOwnerItemNo(ilse->eqh) : nullptr) {
            held.helm = helm->in;
            held.helmPlating = helm->plv;
        }
        held.helmScrolls = countOf(game, kHelmScroll);
        held.platingMaterials = countOf(game, kPlatingMaterial);
        held.powerEmblem = game.ownHeroes.empty() ? -1 : game.ownHeroes.front().pel;
        held.powerScrolls = countOf(game, kPowerScroll);
        if (const xOwnItem* stone = game.getOwnItemAtOwnerItemNo(kStoneNo)) {
            held.stoneLevel = stone->dslv;
            held.stoneSecond = stone->dsp2t;
        }
        held.refineStones = countOf(game, kRefineStone);
        // The teacher is taken to be the first hero in the list whose number is in the hired
        // range. The break keeps a later hired hero from overwriting the flag; with no hired hero
        // it stays 0.
        for (const xOwnHero& hero : game.ownHeroes) {
            if (hero.hn >= rules::kFirstHiredHeroNo) {
                held.taught = hero.tc;
                break;
            }
        }
        return held;
    }
};

// One case is a request paired with a fault. The server's record is prepared and loaded by a
// login, a Held is taken, the fault is set, act() drives the screens, the error path is followed
// to its end, and a second Held is compared with the first.
class HeroFaultSweep : public hero::test::HeroHubJourney,
                       public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    // Reads through editPlayer() with a function that only copies out. EXPECT_TRUE is used because
    // the ASSERT macros cannot return from a function that gives back a value; should the edit
    // fail, the caller gets a Held of defaults.
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) { held = Held::of(player.game); }));
        return held;
    }
    // Layer has to be named by the caller while Args is deduced from the scene arguments. The half
    // second after the screen appears lets it run a little before the first tap. The caller must
    // check the result for null.
    template <class Layer, class Args>
    Layer* open(const Args& args) {
        eng::Director::instance().replaceScene(scenes::build(args), 0);
        Layer* layer = client().waitForScreen<Layer>();
        client().advance(0.5);
        return layer;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    // Both counts matter: a request can have left the queue while its answer is still to be
    // handled, and the screen has not reacted until then.
    static bool queueEmpty() {
        const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
        return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
    }
    // Null means either no screen or no message on it. Code that reads through the result must
    // have checked it, or have seen errorShown() return true, which needs a message.
    static const Message* shown() {
        XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        return screen ? screen->messages().current() : nullptr;
    }
    // An error of the answer ladder is on show (the plain texts: the sample's debug mode is off).
    static bool errorShown() {
        // An error is recognised by its text alone, against the local dictionary and not the one
        // text() reads. Another message, such as the result of a stone action, gives false, and
        // the test relies on this to tell the two apart.
        const Message* message = shown();
        for (const char* key : {"xbasenetwork_001", "xbasenetwork_003", "xbasenetwork_004"}) {
            if (message != nullptr && message->text == ex_pLocalLanguageDic->text(key)) {
                return true;
            }
        }
        return false;
    }
    // The box of the first own item of that template, on whichever page it lies.
    bool chooseTemplate(BagRootLayer& bag, std::int32_t templateNo) {
        const xOwnItem* item = ex_pUserGameInfo->getOwnItemAtItemNo(templateNo);
        return item != nullptr && chooseItem(bag, item->on);
    }

    // Refuses a missing or hidden button, so that an ASSERT_TRUE around it fails at the step that
    // went wrong. The touch goes to the button's sprite and not straight to a handler, as a
    // player's would.
    bool press(ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        return true;
    }
    // The stone tab with the veteran's stone of kind 1 worn in the main hero's first slot.
    DragonStoneRootLayer* openWornStone() {
        // If the stone is still in the bag it is fitted first. The tab is then replaced by a new
        // one, so the old pointer must be dropped for what rebuilt() returns. Waiting for the
        // queue keeps the fitting's own traffic apart from the request under test.
        DragonStoneRootLayer* tab = open<DragonStoneRootLayer>(scenes::DragonStone{});
        if (tab != nullptr && tab->chosenSlot().state == rules::DragonStoneSlotState::StoneInBag) {
            if (!client().tapLabel(text("common_130"))) {
                return nullptr;
            }
            tab = rebuilt(tab);
            client().waitUntil(queueEmpty, hero::test::kAnswerWait, "the stone fitted");
            client().advance(0.5);
        }
        // The slot is checked again at the end, so null covers each way the preparation can fail
        // and callers need a single assertion.
        return tab != nullptr && tab->chosenSlot().state == rules::DragonStoneSlotState::Equipped ? tab : nullptr;
    }
    // What each making action needs, given in the server's record before the screen opens.
    void giveWhatItNeeds(Action action) {
        // Adds one entry per template with the own number in * 1000, for example 30012000 for the
        // helm scroll. ownItemsChanged() comes once, after the last entry, so that what is derived
        // from the list sees them all.
        auto give = [](xUserGameInfo& game, std::initializer_list<std::pair<std::int32_t, std::int32_t>> items) {
            for (const auto& [in, count] : items) {
                game.ownItems.push_back({.on = in * 1000, .in = in, .cnt = count});
            }
            game.ownItemsChanged();
        };
        switch (action) {
            case Action::Craft:
                // The steel helm at +7 and the runed helm's scroll and materials.
                editPlayer([&](server::PlayerRecord& player) {
                    xUserGameInfo& game = player.game;
                    game.getOwnItemAtOwnerItemNo(game.getOwnHeroAtHeroNo(kIlse)->eqh)->de = 7;
                    give(game, {{kHelmScroll, 1}, {20035, 6}, {20041, 4}, {20047, 2}});
                });
                break;
            case Action::Plate:
                // The runed helm in place of the steel one, and the first plating materials.
                editPlayer([&](server::PlayerRecord& player) {
                    xUserGameInfo& game = player.game;
                    xOwnHero& ilse = *game.getOwnHeroAtHeroNo(kIlse);
                    xOwnItem& helm = *game.getOwnItemAtOwnerItemNo(ilse.eqh);
                    helm.in = kRunedHelm;
                    // The own number is built from the template, here 10026 * 1000 + 1 = 10026001,
                    // so it changes together with it. The hero's eqh must follow, or the lookup
                    // from hero to helm would find nothing. The helm reference is finished with
                    // before give() makes the list grow.
                    helm.on = kRunedHelm * 1000 + 1;
                    helm.de = 2;
                    ilse.eqh = helm.on;
                    give(game, {{kPlatingMaterial, 1}, {20011, 2}});
                });
                break;
            case Action::Emblem:
                // The power emblem at 5, its scroll and materials.
                editPlayer([&](server::PlayerRecord& player) {
                    player.game.ownHeroes.front().pel = 5;
                    give(player.game, {{kPowerScroll, 1}, {20011, 2}, {20014, 1}});
                });
                break;
            // The remaining actions work on the record as it stands, so they return before the
            // login below.
            default:
                return;
        }
        // The edits above touch the server's record alone; the client has to log in again before
        // its screens can show them.
        logIn();
    }

    // Makes the request by the screens' own buttons.
    void act(Action action) {
        // The ASSERT macros leave this function only, not the test, so the caller must look at
        // HasFatalFailure() afterwards.
        switch (action) {
            case Action::Strengthen:
            case Action::Recover: {
                ASSERT_NE((open<StrengthenRootLayer>(scenes::Strengthen{.originScene = 11})), nullptr);
                ASSERT_TRUE(client().tapLabel(text("common_031")));
                // Both actions begin with the same tap. For Recover the test has set the tries to
                // 0 and left the cool-down running, so the tap leads to an offer that common_150
                // accepts.
                if (action == Action::Recover) {
                    ASSERT_TRUE(client().tapLabel(text("common_150")));
                }
                break;
            }
            case Action::ChangeWeapon: {
                BagRootLayer* bag = open<BagRootLayer>(scenes::Bag{.fromScene = 0, .selectTag = 0});
                ASSERT_NE(bag, nullptr);
                ASSERT_TRUE(chooseTemplate(*bag, kDaggers));
                // The same label is tapped twice: first on the chosen daggers, then, once the
                // bow's picture has been picked, to confirm the change.
                ASSERT_TRUE(client().tapLabel(text("common_077")));
                ASSERT_TRUE(client().tapImage("Item/item_10001.png"));
                ASSERT_TRUE(client().tapLabel(text("common_077")));
                break;
            }
            case Action::Detail:
                // Opening the screen is the whole action, since it asks for the combat values by
                // itself.
                ASSERT_NE((open<HeroDetailRootLayer>(scenes::HeroDetail{})), nullptr);
                break;
            case Action::Sell:
            case Action::Break: {
                BagRootLayer* bag = open<BagRootLayer>(scenes::Bag{.fromScene = 0, .selectTag = 0});
                ASSERT_NE(bag, nullptr);
                ASSERT_TRUE(chooseTemplate(*bag, action == Action::Sell ? kStack : kStone));
                const std::string label = text(action == Action::Sell ? "common_171" : "common_081");
                ASSERT_TRUE(client().tapLabel(label));
                // The sale is confirmed under a label of its own, while breaking a stone repeats
                // the label of the first tap.
                ASSERT_TRUE(client().tapLabel(action == Action::Sell ? text("bagscene_007") : label));
                // The sale is sent when the gold has risen.
                client().advance(1);
                break;
            }
            case Action::Craft:
            case Action::Plate: {
                auto* hub = open<InventoryRootLayer>(scenes::Inventory{.heroNo = kIlse,
                                                                       .slotType = rules::kSlotHelmet,
                                                                       .openMake = action == Action::Craft,
                                                                       .openPlating = action == Action::Plate});
                ASSERT_NE(hub, nullptr);
                RecipePopupLayer* popup = hub->recipePopup();
                // The hub holds either popup as a RecipePopupLayer, so the cast proves that the
                // right one opened. The Ready state shows that the items given beforehand are
                // enough; in another state the main button would not start the work.
                if (action == Action::Craft) {
                    auto* craft = dynamic_cast<EquipMakeRootLayer*>(popup);
                    ASSERT_NE(craft, nullptr);
                    ASSERT_EQ(craft->state(), EquipMakeRootLayer::MakeState::Ready);
                } else {
                    auto* plating = dynamic_cast<PlatingRootLayer*>(popup);
                    ASSERT_NE(plating, nullptr);
                    ASSERT_EQ(plating->state(), PlatingRootLayer::PlatingState::Ready);
                }
                ASSERT_TRUE(press(popup->button(RecipePopupLayer::kMainTag)));
                // The request goes once the animation has run.
                ASSERT_TRUE(client().waitUntil([&] { return !popup->isBusy(); }, hero::test::kAnswerWait, "the craft"));
                break;
            }
            case Action::Emblem: {
                auto* tab = open<EmblemRootLayer>(
                    scenes::Emblem{.heroNo = ex_pUserGameInfo->ownHeroes.front().hn, .openUpgrade = true});
                ASSERT_NE(tab, nullptr);
                ASSERT_NE(tab->popup(), nullptr);
                ASSERT_EQ(tab->popup()->state(), EmblemMakeRootLayer::UpgradeState::Ready);
                EmblemMakeRootLayer* popup = tab->popup();
                ASSERT_TRUE(press(popup->button(RecipePopupLayer::kMainTag)));
                ASSERT_TRUE(
                    client().waitUntil([&] { return !popup->isBusy(); }, hero::test::kAnswerWait, "the upgrade"));
                break;
            }
            case Action::OpenProperty:
            case Action::Refine: {
                DragonStoneRootLayer* tab = openWornStone();
                ASSERT_NE(tab, nullptr);
                ASSERT_TRUE(client().tapLabel(text("common_138")));
                ASSERT_NE(tab->popup(), nullptr);
                client().advance(0.5);
                // The tab and its popup both carry common_138: the first tap opened the popup, and
                // for Refine the next one starts the refining. Opening a property instead presses
                // the second property's button, index 1 from 0, and confirms; that is the property
                // Held keeps in stoneSecond.
                if (action == Action::OpenProperty) {
                    ASSERT_TRUE(press(tab->popup()->button(DragonStonePopup::kPropertyTagBase + 1)));
                    ASSERT_TRUE(client().tapLabel(text("common_000")));
                } else {
                    ASSERT_TRUE(client().tapLabel(text("common_138")));
                }
                break;
            }
            case Action::StrengthenStone: {
                DragonStoneRootLayer* tab = openWornStone();
                ASSERT_NE(tab, nullptr);
                // The popup is opened by a direct call; the tap that sends the request still goes
                // through the screen.
                tab->visibleDragonStoneLayerPopup(false, 0, 0, 0);
                ASSERT_NE(tab->popup(), nullptr);
                client().advance(0.5);
                // With both draws a success, a command run twice would lift the stone by two
                // levels, say from 3 to 5, and the check accepts 3 or 4 only. A chance failure of
                // the second run could hide the repeat.
                game().controls().queueDraws({0, 0});  // a success, should the command run twice
                ASSERT_TRUE(client().tapLabel(text("common_031")));
                break;
            }
            case Action::Teach: {
                const std::vector<std::int32_t> hired = rules::studentCandidates(*ex_pUserGameInfo, 0);
                ASSERT_FALSE(hired.empty());
                HeroTeachRootLayer* teach = open<HeroTeachRootLayer>(scenes::HeroTeach{.heroNo = hired.front()});
                ASSERT_NE(teach, nullptr);
                // The first tap opens the picker and the second, on the same label, chooses a
                // student in it. Each is followed by a wait on the screen's own state, because a
                // tap made too early would miss its target.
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
        // Each changing action takes one field as the sign that it was applied and then demands
        // that the others agree. From weapon level 3 with 5 tries, level 3 with 5 and level 4 with
        // 4 both pass; level 5 with 3 is a double application and level 4 with 5 a half one, and
        // both fail.
        switch (action) {
            case Action::Strengthen: {
                const bool applied = after.weaponLevel != before.weaponLevel;
                EXPECT_EQ(after.weaponLevel, before.weaponLevel + (applied ? 1 : 0));
                EXPECT_EQ(after.tries, before.tries - (applied ? 1 : 0));
                // Only the direction of the gold is compared, so that the check does not depend on
                // the price of the level.
                EXPECT_EQ(after.gold < before.gold, applied);
                break;
            }
            case Action::Recover: {
                const bool applied = after.dia != before.dia;
                // A second application would take the price twice and fail here; the tries could
                // not reveal it, since they are set to the maximum and not added to.
                EXPECT_EQ(after.dia, before.dia - (applied ? setting.stfullrecoverydia : 0));
                EXPECT_EQ(after.tries, applied ? maxTries : before.tries);
                break;
            }
            case Action::Sell: {
                const bool applied = after.stack != before.stack;
                // A single sale takes 120 to 70. A repeated one would leave 20, which is neither
                // of the two values allowed.
                EXPECT_EQ(after.stack, before.stack - (applied ? 50 : 0));
                EXPECT_EQ(after.gold > before.gold, applied);
                break;
            }
            case Action::Break: {
                const bool applied = !after.stone;
                // The stone must have been there at the start, or its absence afterwards would be
                // read as a successful break.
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
                // The flag must end as 1 or 0 and not merely differ, so a teacher who had already
                // taught before the action fails the check.
                EXPECT_EQ(after.taught, applied ? 1 : 0);
                EXPECT_EQ(after.gold < before.gold, applied);
                break;
            }
            case Action::Detail:
                EXPECT_TRUE(after == before);
                break;
            case Action::Craft: {
                const bool applied = after.helm != before.helm;
                EXPECT_EQ(before.helm, kSteelHelm);
                EXPECT_EQ(after.helm, applied ? kRunedHelm : kSteelHelm);
                EXPECT_EQ(after.helmScrolls, before.helmScrolls - (applied ? 1 : 0));
                break;
            }
            case Action::Plate: {
                const bool applied = after.helmPlating != before.helmPlating;
                EXPECT_EQ(after.helmPlating, before.helmPlating + (applied ? 1 : 0));
                EXPECT_EQ(after.platingMaterials, before.platingMaterials - (applied ? 1 : 0));
                break;
            }
            case Action::Emblem: {
                const bool applied = after.powerEmblem != before.powerEmblem;
                EXPECT_EQ(after.powerEmblem, before.powerEmblem + (applied ? 1 : 0));
                EXPECT_EQ(after.powerScrolls, before.powerScrolls - (applied ? 1 : 0));
                break;
            }
            case Action::OpenProperty: {
                const bool applied = after.stoneSecond != 0;
                EXPECT_EQ(before.stoneSecond, 0);
                // The row is found by 1000 plus the level held before the action, 1003 for level
                // 3, since the price belongs to the level at which the property was opened.
                const DragonStoneTemplate* row = ex_pTemplateData->find<DragonStoneTemplate>(1000 + before.stoneLevel);
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(after.ruby, before.ruby - (applied ? row->openruby : 0));
                break;
            }
            case Action::Refine: {
                const DragonStoneTemplate* row = ex_pTemplateData->find<DragonStoneTemplate>(1000 + before.stoneLevel);
                ASSERT_NE(row, nullptr);
                const std::optional<rules::RefineCost> cost = rules::refineCost(*row, 0);
                ASSERT_TRUE(cost.has_value());
                // The spent stones show that the refining ran. The gold must then have fallen by
                // exactly one price, so two runs fail on both counts.
                const bool applied = after.refineStones != before.refineStones;
                EXPECT_EQ(after.refineStones, before.refineStones - (applied ? cost->stones : 0));
                EXPECT_EQ(after.gold, before.gold - (applied ? cost->gold : 0));
                break;
            }
            case Action::StrengthenStone: {
                const DragonStoneTemplate* row = ex_pTemplateData->find<DragonStoneTemplate>(1000 + before.stoneLevel);
                ASSERT_NE(row, nullptr);
                const bool applied = after.stoneLevel != before.stoneLevel;
                EXPECT_EQ(after.stoneLevel, before.stoneLevel + (applied ? 1 : 0));
                // Stones may be gone only when the level rose. This holds because act() queued
                // successful draws, so a try lost by chance cannot take stones and leave the level
                // as it was.
                EXPECT_EQ(after.refineStones, before.refineStones - (applied ? row->strengthenneeditemcnt : 0));
                break;
            }
        }
    }
    // The screen on show takes a touch again: no popup of it waits for an answer.
    static bool goesOn() {
        // These three screens keep their popups behind different accessors, so each is asked in
        // turn. For another screen it is enough that one is on show.
        if (const auto* hub = driver::Client::currentScreen<InventoryRootLayer>()) {
            return hub->recipePopup() == nullptr || !hub->recipePopup()->isBusy();
        }
        if (const auto* tab = driver::Client::currentScreen<EmblemRootLayer>()) {
            return tab->popup() == nullptr || !tab->popup()->isBusy();
        }
        if (const auto* tab = driver::Client::currentScreen<DragonStoneRootLayer>()) {
            return tab->popup() == nullptr || !tab->popup()->isBusy();
        }
        return driver::Client::currentScreen<XBaseLayer>() != nullptr;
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
    giveWhatItNeeds(request.action);
    // The state is taken after the preparation and its login, and the fault is set after that, so
    // neither the given items nor the preparing traffic counts as part of the action.
    const Held before = server();
    addFault(request.command, fault);
    act(request.action);
    // A failed step in act() means that the request may not have been sent, and the checks below
    // would then only add misleading failures.
    if (HasFatalFailure()) {
        return;
    }
    // Either condition ends the wait: an error can come up while requests are still in the queue,
    // and a request that goes through empties the queue without a message.
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(0.5);
    // The stone's result is read when no error took its place.
    if (!errorShown() && shown() != nullptr) {
        ASSERT_TRUE(client().tapLabel(text("common_000")));
    }
    const bool told = hero::test::isTold(fault, request.applied, request.needsResult);
    // Compared in both directions: a failure kept from the player is as wrong as an error shown
    // for a fault the screen should pass over.
    EXPECT_EQ(errorShown(), told);
    if (!errorShown()) {
        EXPECT_TRUE(client().waitUntil(goesOn, 10, "the screen taking a touch again"));
    }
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
            // A retry that worked must leave the screen with its values, not merely without an
            // error.
            EXPECT_TRUE(detail->hasAnswer());
        }
        toGate = again;
    } else if (errorShown()) {
        ASSERT_TRUE(client().tapLabel(text("common_000")));
    }
    if (toGate) {
        // Passing the gate starts the program over, so the sample content is loaded and the player
        // logged in again before the tables and the player's state are read below.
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
    // The server is read only once things have settled; a request still on its way could change
    // the record after the comparison.
    ASSERT_TRUE(settle());
    const Held after = server();
    expectOnceOrNone(request.action, before, after, ex_pTemplateData->setting(),
                     rules::strengthenMaxTries(*ex_pTemplateData, ex_pUserGameInfo->ui.vde));
    // What the client holds after a login is what the server kept.
    logIn();
    // The login has replaced what the client applied ahead of the answer, so a difference here
    // means that the two sides disagree about the outcome.
    const Held held = Held::of(*ex_pUserGameInfo);
    EXPECT_EQ(held.gold, after.gold);
    EXPECT_EQ(held.weaponLevel, after.weaponLevel);
    EXPECT_EQ(held.stack, after.stack);
    EXPECT_EQ(held.taught, after.taught);
    EXPECT_EQ(held.daggers, after.daggers);
    EXPECT_EQ(held.tickets, after.tickets);
    EXPECT_EQ(held.ruby, after.ruby);
    EXPECT_EQ(std::tie(held.helm, held.helmPlating, held.helmScrolls, held.platingMaterials),
              std::tie(after.helm, after.helmPlating, after.helmScrolls, after.platingMaterials));
    EXPECT_EQ(std::tie(held.powerEmblem, held.powerScrolls), std::tie(after.powerEmblem, after.powerScrolls));
    EXPECT_EQ(std::tie(held.stoneLevel, held.stoneSecond, held.refineStones),
              std::tie(after.stoneLevel, after.stoneSecond, after.refineStones));
}

// Combine pairs each request it is given with each of the faults, so a new kind of fault reaches
// all of them without further code here.
INSTANTIATE_TEST_SUITE_P(Requests, HeroFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("HeroFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         hero::test::faultCaseName<Request>);

}  // namespace
