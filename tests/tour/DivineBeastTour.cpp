// The divine beast screens: the temple on its summoned tab (with beasts and without), on a degree tab and its
// second page, a summon under way and the hero picker; the beast info, strengthen (below the maximum, with
// its detail panel, short of stones and at the maximum) and item slot screens with the item picker and the
// reroll popup (in stones, in ruby and its question); the factory before and after a choice, with its picker.
#include <string>

#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "divinebeast/DivineAnimalDegreeRootLayer.h"
#include "divinebeast/DivineAnimalStrengthenRootLayer.h"
#include "divinebeast/DivineItemMakeRootLayer.h"
#include "divinebeast/DivineThingsChangePopup.h"
#include "divinebeast/DivineThingsRootLayer.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

// Three summoned beasts, the first on the main hero, and two of the first degree waiting for pieces; the
// second beast's slots opened, one holding an item.
void beastPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ofn = 9999;
    player.ui.mhlv = 60;
    player.ui.sps = 40;
    player.ui.rb = 250;
    player.ui.gd = 5'000'000;
    player.ui.lchdn = 11320;
    // A hero points to its beast by number: db 2001 on hero 3 is the beast with odbno 2001 below.
    // The other two heroes carry none.
    player.ownHeroes = {{.hn = 3, .lv = 60, .db = 2001}, {.hn = 21, .lv = 55}, {.hn = 22, .lv = 52, .db = 0}};
    // The arrays go by slot index: slot 0 has type 7 with value 260 and holds item 2, slot 1 has
    // type 3 with value 35 and is empty, and the rest are still closed. The rows for the reroll,
    // the item picker and the locked slot rely on indexes 0, 1 and 5 being in these states.
    xOwnDivineBeastData second{.odbno = 1002, .lv = 1, .stlv = 4, .dbpc = 3};
    second.propType = {7, 3, 0, 0, 0, 0, 0, 0};
    second.propValue = {260, 35, 0, 0, 0, 0, 0, 0};
    second.di = {2, 0, 0, 0, 0, 0, 0, 0};
    // The summoned beasts are those with a level; 1001 and 1003 have nothing but pieces. The 20
    // pieces of 1001 are what the summon row uses, against 4 for 1003.
    player.ownDivineBeasts = {{.odbno = 1001, .dbpc = 20},
                              second,
                              {.odbno = 2001, .lv = 1, .stlv = 1},
                              {.odbno = 3002, .lv = 1},
                              {.odbno = 1003, .dbpc = 4}};
    player.divineItemStock = {12, 3, 1, 1, 0, 0, 0, 0, 0, 0};
}

void noBeasts(pictures::Stage& stage) {
    beastPlayer(stage);
    // Overrides the list after beastPlayer has written the full one; called the other way round,
    // the three summoned beasts would be back. The same order matters in the variants below.
    ex_pUserGameInfo->ownDivineBeasts = {{.odbno = 1001, .dbpc = 5}};
}

void fewStones(pictures::Stage& stage) {
    beastPlayer(stage);
    ex_pUserGameInfo->ui.sps = 1;
}

void fullyStrengthened(pictures::Stage& stage) {
    beastPlayer(stage);
    // Beast 1002 must be in the list beastPlayer has just made, as the result is used without a
    // test. The level is read from the settings table, so the row stays at the maximum if that
    // value changes.
    ex_pUserGameInfo->getDivineBeastOwnBeastNo(1002)->stlv = ex_pTemplateData->setting().maxdivinebeaststrengthenlv;
}

void noStonesForReroll(pictures::Stage& stage) {
    beastPlayer(stage);
    // With no stones at all, but the 250 rubies of beastPlayer left, the reroll turns to rubies.
    ex_pUserGameInfo->ui.sps = 0;
}

// A screen built from the player above; `then` acts on it once it is open. Requests wait in the held queue
// and are dropped.
template <typename Root, typename Args>
tour::Row beastRow(const char* name, Args args, std::function<void(Root&, pictures::Stage&)> then,
                   void (*prepare)(pictures::Stage&) = beastPlayer) {
    // The caller names Root, and Args is deduced from the scene data. The lambda keeps copies of
    // its arguments, since it runs long after this call has returned. An action is required here:
    // it is called without a test for an empty one.
    return {name, [args, then, prepare](pictures::Stage& stage) {
                prepare(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                // The hold starts before the scene is built, so requests sent on opening or by the
                // presses wait instead of going out.
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.5);
                if (Root* layer = runningRootLayer<Root>()) {
                    then(*layer, stage);
                }
                // Emptying comes before lifting the hold, or the waiting requests could still be
                // sent.
                client.releaseAllRequestQueue();
                client.setHeld(false);
            }};
}

// A missing or hidden button is passed over, but the time still runs, so the row then shows the
// screen without the effect of the press. The run after a press lets a popup open before the next
// step looks for it.
void press(ButtonSet::Button* button, pictures::Stage& stage, double seconds = 0.3) {
    if (button != nullptr && button->isVisible()) {
        testing_support::pressButton(*button);
    }
    stage.run(seconds);
}

using Temple = DivineAnimalDegreeRootLayer;
using Strengthen = DivineAnimalStrengthenRootLayer;
using Things = DivineThingsRootLayer;
using Factory = DivineItemMakeRootLayer;

// These constants must stand above the table: within a file, objects are initialised in order, and
// the rows copy them.
const scenes::DivineAnimalDegree kSummonedTab{.degree = 0, .page = 0, .summonPosition = -1};
const scenes::DivineAnimalDegree kFirstDegree{.degree = 1, .page = 0, .summonPosition = -1};
// Slot 0 of beast 1002 is the one holding an item, which gives the reroll rows something to work
// on.
const scenes::DivineThings kSlots{.fromScene = 80, .beastNo = 1002, .slotIndex = 0};

// Rows that need no press use tour::screen; those that act on the open layer go through beastRow,
// which also holds the request queue.
const tour::Rows divineBeastRows({
    tour::screen("divine_temple", kSummonedTab, 0.5, beastPlayer),
    tour::screen("divine_temple_empty", kSummonedTab, 0.5, noBeasts),
    tour::screen("divine_temple_degree", kFirstDegree, 0.5, beastPlayer),
    tour::screen("divine_temple_degree_page2", scenes::DivineAnimalDegree{.degree = 1, .page = 1}, 0.5, beastPlayer),
    beastRow<Temple>("divine_temple_summon", kFirstDegree,
                     [](Temple& temple, pictures::Stage& stage) {
                         // Button tags are a base plus the beast's number, so this is the summon
                         // button of beast 1001. The 0.4 seconds stop the picture while the summon
                         // is under way.
                         press(temple.button(1001 + Temple::kSummonTag), stage, 0.4);
                     }),
    beastRow<Temple>("divine_hero_picker", kSummonedTab,
                     [](Temple& temple, pictures::Stage& stage) {
                         // Beast 1002 is summoned, but no hero in beastPlayer carries it, so its
                         // hero slot is free.
                         press(temple.button(1002 + Temple::kHeroSlotTag), stage);
                     }),
    tour::screen("divine_info", scenes::DivineAnimal{.fromScene = 79, .ownBeastNo = 2001}, 0.5, beastPlayer),
    tour::screen("divine_strengthen", scenes::DivineAnimalStrengthen{.fromScene = 80, .ownBeastNo = 1002}, 0.5,
                 beastPlayer),
    beastRow<Strengthen>("divine_strengthen_detail", scenes::DivineAnimalStrengthen{.ownBeastNo = 1002},
                         [](Strengthen& screen, pictures::Stage& stage) {
                             press(screen.button(Strengthen::kDetailTag), stage);
                         }),
    tour::screen("divine_strengthen_few_stones", scenes::DivineAnimalStrengthen{.ownBeastNo = 1002}, 0.5, fewStones),
    tour::screen("divine_strengthen_maximum", scenes::DivineAnimalStrengthen{.ownBeastNo = 1002}, 0.5,
                 fullyStrengthened),
    tour::screen("divine_things", kSlots, 0.5, beastPlayer),
    tour::screen("divine_things_locked", scenes::DivineThings{.beastNo = 1002, .slotIndex = 5}, 0.5, beastPlayer),
    beastRow<Things>("divine_item_picker", scenes::DivineThings{.beastNo = 1002, .slotIndex = 1},
                     [](Things& screen, pictures::Stage& stage) { press(screen.button(Things::kPutInTag), stage); }),
    beastRow<Things>("divine_reroll", kSlots,
                     [](Things& screen, pictures::Stage& stage) { press(screen.button(Things::kRerollTag), stage); }),
    beastRow<Things>(
        "divine_reroll_ruby_question", kSlots,
        [](Things& screen, pictures::Stage& stage) {
            // Two presses in turn: the first opens the popup, and the second, inside it, brings up
            // the ruby question because this player has no stones. The popup is tested in case the
            // first press had no button to act on.
            press(screen.button(Things::kRerollTag), stage);
            if (DivineThingsChangePopup* popup = screen.rerollPopup()) {
                press(popup->button(DivineThingsChangePopup::kRerollTag), stage);
            }
        },
        noStonesForReroll),
    tour::screen("divine_factory", scenes::DivineItemMake{.fromScene = 74}, 0.5, beastPlayer),
    beastRow<Factory>("divine_factory_picker", scenes::DivineItemMake{.fromScene = 74},
                      [](Factory& factory, pictures::Stage& stage) {
                          press(factory.button(Factory::kSelectTag), stage);
                      }),
    beastRow<Factory>("divine_factory_recipe", scenes::DivineItemMake{.fromScene = 74},
                      [](Factory& factory, pictures::Stage& stage) {
                          press(factory.button(Factory::kSelectTag), stage);
                          // The choice is found by its text on the screen, so the picker has to be
                          // open already; press has run 0.3 seconds for that. Taking the text from
                          // the dictionary keeps the row independent of its wording.
                          testing_support::tapLabel(ex_pLanguageDic->text("divineitemselectpopup_004"));
                          stage.run(0.3);
                      }),
});

}  // namespace
