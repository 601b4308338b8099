// The divine beasts' fault sweep: each request of the beast screens (summon, equip, strengthen, a slot opened
// and rerolled, an item put in, a divine item made) made by the veteran once for each way an answer can fail.
// The player must get back to a screen that works (the screen goes on, or an error message leads through the
// update gate), and the server must hold the action applied once or not at all, never twice.
#include <string>

#include "DivineJourney.h"
#include "data/rules/DivineBeasts.h"
#include "divinebeast/DivineAnimalStrengthenRootLayer.h"
#include "divinebeast/DivineEquipHeroPopup.h"
#include "divinebeast/DivineItemMakeRootLayer.h"
#include "divinebeast/DivineItemSelectPopup.h"
#include "divinebeast/DivineThingsChangePopup.h"
#include "divinebeast/DivineThingsRootLayer.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "support/SweptRequests.h"

namespace {

using Temple = DivineAnimalDegreeRootLayer;
using StrengthenScreen = DivineAnimalStrengthenRootLayer;
using Things = DivineThingsRootLayer;
using Factory = DivineItemMakeRootLayer;

// One value for each request in the sweep. act() and expectOnceOrNone() both switch on it without
// a default, so a new value needs a case in both, or it would be sent or checked by nothing.
enum class Action { Summon, Equip, Strengthen, OpenSlot, Reroll, PutIn, Make };

using Request = hero::test::SweptRequest<Action>;
// Each row gives the test's name, the action, the command number the fault is attached to, and two
// flags that help decide whether the player should see an error. OpenSlot and Reroll, whose
// answers bring a drawn attribute, have these flags the other way round from the rest.
constexpr Request kRequests[] = {
    {"Summon", Action::Summon, 5031, true, false},
    {"Equip", Action::Equip, 5032, true, false},
    {"Strengthen", Action::Strengthen, 5035, true, false},
    {"OpenSlot", Action::OpenSlot, 5033, false, true},
    {"Reroll", Action::Reroll, 5034, false, true},
    {"PutIn", Action::PutIn, 5036, true, false},
    {"Make", Action::Make, 4040, true, false},
};

using FaultCase = hero::test::AnswerFault;

// What the server holds that an action changes.
struct Held {
    // Beast 1001, still to be summoned, and beast 1002, which the other beast actions work on.
    xOwnDivineBeastData first, second;
    // The carrier is the number of the hero who has beast 1002, or 0 when nobody has it.
    std::int32_t carrier = 0, sps = 0;
    std::array<std::int32_t, 10> stock{};

    // Copies the values, so a snapshot taken before the action does not move with the player. The
    // player must hold both beasts, since the lookups are dereferenced at once.
    static Held of(const xUserGameInfo& game) {
        const xOwnHero* carrier = nullptr;
        for (const xOwnHero& hero : game.ownHeroes) {
            carrier = hero.db == 1002 ? &hero : carrier;
        }
        return {.first = *game.getDivineBeastOwnBeastNo(1001),
                .second = *game.getDivineBeastOwnBeastNo(1002),
                .carrier = carrier != nullptr ? carrier->hn : 0,
                .sps = game.ui.sps,
                .stock = game.divineItemStock};
    }
};

// Each test gets a pair of one request and one way for its answer to fail.
class DivineBeastFaultSweep : public divinebeast::test::DivineJourney,
                              public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    // Reads the saved player through the edit call with an edit that changes nothing and only
    // copies out. The call's result is checked with EXPECT because this function returns a value.
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) { held = Held::of(player.game); }));
        return held;
    }
    // The second beast summoned, with its first slot opened.
    void prepare() {
        // Equipping, strengthening and the slot actions need a summoned beast. The first slot is
        // opened for Reroll and PutIn, while the second stays closed for OpenSlot.
        editPlayer([](server::PlayerRecord& player) {
            xOwnDivineBeastData& beast = *player.game.getDivineBeastOwnBeastNo(1002);
            beast.lv = 1;
            beast.propType[0] = 7;
            beast.propValue[0] = 200;
        });
        // Comes after the edit, so the client loads the prepared state and not the one before it.
        logIn();
    }

    // Goes through the real screens up to the tap that sends the request. A failed ASSERT only
    // leaves this function, so the caller has to check for it.
    void act(Action action) {
        switch (action) {
            case Action::Summon: {
                Temple* temple = open<Temple>(scenes::DivineAnimalDegree{.degree = 1, .page = 0, .summonPosition = -1});
                ASSERT_NE(temple, nullptr);
                // A button's tag is the beast's number added to a base for the kind of button, so
                // this is the summon button of beast 1001.
                ASSERT_TRUE(tapButton(temple->button(1001 + Temple::kSummonTag)));
                break;
            }
            case Action::Equip: {
                Temple* temple = open<Temple>(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1});
                ASSERT_NE(temple, nullptr);
                ASSERT_TRUE(tapButton(temple->button(1002 + Temple::kHeroSlotTag)));
                ASSERT_NE(temple->heroPicker(), nullptr);
                // Tapping the slot only opens the picker; its main button sends the request.
                ASSERT_TRUE(tapButton(temple->heroPicker()->button(DivineEquipHeroPopup::kMainTag)));
                break;
            }
            case Action::Strengthen: {
                StrengthenScreen* screen = open<StrengthenScreen>(scenes::DivineAnimalStrengthen{.ownBeastNo = 1002});
                ASSERT_NE(screen, nullptr);
                ASSERT_TRUE(tapButton(screen->button(StrengthenScreen::kStrengthenTag)));
                // The request goes out when the effect has played.
                ASSERT_NE(next<StrengthenScreen>(screen), nullptr);
                break;
            }
            case Action::OpenSlot: {
                // Index 1 is the second slot, which prepare() left closed.
                Things* screen = open<Things>(scenes::DivineThings{.beastNo = 1002, .slotIndex = 1});
                ASSERT_NE(screen, nullptr);
                ASSERT_TRUE(tapButton(screen->button(Things::kOpenTag)));
                break;
            }
            case Action::Reroll: {
                Things* screen = open<Things>(scenes::DivineThings{.beastNo = 1002, .slotIndex = 0});
                ASSERT_NE(screen, nullptr);
                ASSERT_TRUE(tapButton(screen->button(Things::kRerollTag)));
                // The reroll has to be confirmed in a popup, and the tap there is the one that
                // sends.
                ASSERT_NE(screen->rerollPopup(), nullptr);
                ASSERT_TRUE(tapButton(screen->rerollPopup()->button(DivineThingsChangePopup::kRerollTag)));
                break;
            }
            case Action::PutIn: {
                Things* screen = open<Things>(scenes::DivineThings{.beastNo = 1002, .slotIndex = 0});
                ASSERT_NE(screen, nullptr);
                ASSERT_TRUE(tapButton(screen->button(Things::kPutInTag)));
                ASSERT_NE(screen->itemPicker(), nullptr);
                // Chooses kind 1 by calling the picker's handler directly. expectOnceOrNone()
                // looks for that same 1 in the slot.
                screen->itemPicker()->matterialItemTouched(1);
                ASSERT_TRUE(tapButton(screen->itemPicker()->button(DivineItemSelectPopup::kMainTag)));
                break;
            }
            case Action::Make: {
                Factory* factory = open<Factory>(scenes::DivineItemMake{.fromScene = 74});
                ASSERT_NE(factory, nullptr);
                ASSERT_TRUE(tapButton(factory->button(Factory::kSelectTag)));
                ASSERT_NE(factory->picker(), nullptr);
                // Confirms the picker with the kind it already offers. The later check expects
                // kind 1, made from five of kind 0. Nothing is sent until the make button below is
                // tapped.
                ASSERT_TRUE(tapButton(factory->picker()->button(DivineItemSelectPopup::kMainTag)));
                ASSERT_TRUE(tapButton(factory->button(Factory::kMakeTag)));
                break;
            }
        }
    }

    // Once, or not at all: the server's state after the fault against the one before.
    static void expectOnceOrNone(Action action, const Held& before, const Held& after) {
        // Most cases work out from one value whether the action took effect, then demand that the
        // price matches exactly. A price without its effect fails, and so does a price taken
        // twice.
        switch (action) {
            case Action::Summon:
                EXPECT_TRUE(after.first.lv == before.first.lv || after.first.lv == 1);
                // Level 1 must go with exactly 20 pieces fewer, and an unchanged level with none.
                // A loss of 40 would mean the summon was charged twice.
                EXPECT_EQ(after.first.dbpc, before.first.dbpc - (after.first.lv == 1 ? 20 : 0));
                break;
            case Action::Equip:
                // The beast may stay where it was or be with some hero; what must not happen is
                // that it loses its carrier.
                EXPECT_TRUE(after.carrier == before.carrier || after.carrier != 0) << after.carrier;
                break;
            case Action::Strengthen: {
                // Applied twice, the level would rise by 2 and 6 stones would go; only one level
                // for 3 stones passes.
                const bool applied = after.second.stlv != before.second.stlv;
                EXPECT_EQ(after.second.stlv, before.second.stlv + (applied ? 1 : 0));
                EXPECT_EQ(after.sps, before.sps - (applied ? 3 : 0));
                break;
            }
            case Action::OpenSlot:
                // The attribute is drawn, so no exact value can be expected. Type 0 means the slot
                // is still closed, and another type must be one the rules know.
                EXPECT_TRUE(after.second.propType[1] == 0 ||
                            rules::beastAttribute(after.second.propType[1]) != nullptr);
                break;
            case Action::Reroll: {
                // The stones decide here, not the attribute, because a draw may give the same
                // attribute again. Ten fewer or none passes, twenty fails.
                const bool applied = after.sps != before.sps;
                EXPECT_EQ(after.sps, before.sps - (applied ? 10 : 0));
                break;
            }
            case Action::PutIn:
                // Putting the same item in twice leaves the same 1, so only the slot's content is
                // checked: empty or kind 1.
                EXPECT_TRUE(after.second.di[0] == 0 || after.second.di[0] == 1) << after.second.di[0];
                break;
            case Action::Make: {
                // One more of kind 1 must go with five fewer of kind 0.
                const bool applied = after.stock[1] != before.stock[1];
                EXPECT_EQ(after.stock[1], before.stock[1] + (applied ? 1 : 0));
                EXPECT_EQ(after.stock[0], before.stock[0] - (applied ? 5 : 0));
                break;
            }
        }
    }
};

TEST_P(DivineBeastFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start();
    prepare();
    // Taken after the preparation and before the fault is set, so every later difference comes
    // from the action or its repeats.
    const Held before = server();
    // Set only after the login and tied to the request's command, so the fault is in place just
    // before the action sends it.
    addFault(request.command, fault);
    act(request.action);
    // A failed step in act() means the request may never have gone out, and the checks below would
    // then report the wrong cause.
    if (HasFatalFailure()) {
        return;
    }
    // Either outcome ends the wait: an error on screen, or a queue with nothing left to send.
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    // Runs the client a little longer before the screen is read, as the wait can also end on the
    // empty queue.
    client().advance(1.5);
    // Whether a message is due depends on the fault together with the request's two flags. A
    // message that should not be there fails just as a missing one does.
    const bool told = hero::test::isTold(fault, request.applied, request.needsRecord);
    EXPECT_EQ(errorShown(), told);
    if (errorShown()) {
        restartFromErrorMessage();
    }
    // Everything still under way has to finish before the server is read, or a late repeat of the
    // request could escape the check.
    ASSERT_TRUE(settle());
    expectOnceOrNone(request.action, before, server());
    // What the client holds after a login is what the server kept.
    logIn();
    const Held held = server();
    // The client's record was just filled by the new login, so a difference here means that it
    // shows the player something the server did not keep.
    EXPECT_EQ(ex_pUserGameInfo->ui.sps, held.sps);
    EXPECT_EQ(ex_pUserGameInfo->divineItemStock, held.stock);
    EXPECT_EQ(ex_pUserGameInfo->getDivineBeastOwnBeastNo(1002)->stlv, held.second.stlv);
}

// Combines each request of the table with each kind of fault, so a new row or a new fault is swept
// without further code.
INSTANTIATE_TEST_SUITE_P(Requests, DivineBeastFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("DivineBeastFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         hero::test::faultCaseName<Request>);

}  // namespace
