// The pet summon scene with owned eggs and stones, with none (the gold and dia prices), its question, the
// hatch under way, the hatched pet with and without its detail popup; the encyclopedia on its first and its
// second page, before the seventh degree opens and after.
#include <string>

#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetExplanationScene.h"
#include "pet/PetInfoPopup.h"
#include "pet/PetInfoSpriteLayer.h"
#include "pet/PetSummonScene.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

// Two pets in four slots; a pet egg, three stones and twelve great stones.
void summonPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.mhlv = 40;
    player.ui.gd = 3'000'000;
    player.ui.dia = 120;
    player.ui.opsc = 4;
    // Both lists are assigned whole, so nothing owned in an earlier row remains.
    player.ownPets = {{.opn = 100101, .lv = 3, .p1t = 1}, {.opn = 300101, .lv = 9, .bulv = 2, .p1t = 2, .p2t = 8}};
    player.ownItems = {{.on = 20101000, .in = 20101, .cnt = 3},
                       {.on = 20102000, .in = 20102, .cnt = 12},
                       {.on = 20103000, .in = 20103, .cnt = 1}};
    // Comes after the new list is in place, so that it works on the new items; noEggs makes the
    // same call after clearing.
    player.ownItemsChanged();
    player.petEncyclopedia = {1001, 1003, 3001, 5001};
}

// Starts from summonPlayer so that only the items differ: the stones go along with the egg, and
// the scene has to fall back on prices.
void noEggs(pictures::Stage& stage) {
    summonPlayer(stage);
    ex_pUserGameInfo->ownItems.clear();
    ex_pUserGameInfo->ownItemsChanged();
}

// A stimulated pet of the fourth degree, hatched and on show.
const xOwnPet kHatched{
    .opn = 400201, .lv = 1, .bulv = 3, .p1t = 3, .p2t = 7, .p3t = 9, .stlv = 1, .p1r = 30, .p2r = 40};

// The scene held (its requests wait and are dropped); `then` acts on it once it is open.
template <typename Layer, typename Args>
tour::Row heldRow(const char* name, Args args, void (*prepare)(pictures::Stage&),
                  std::function<void(Layer&, pictures::Stage&)> then, Scene scene = Scene{}) {
    // `then` is called without a check for emptiness, unlike in the other pet tours, so a caller
    // has to pass a real function.
    return {name,
            [args, prepare, then](pictures::Stage& stage) {
                prepare(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                // The hold is set before the scene is built, because opening it may already send a
                // request.
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.5);
                if (Layer* layer = runningRootLayer<Layer>()) {
                    then(*layer, stage);
                }
                // Waiting requests are dropped before the hold is lifted, so none reaches the
                // network or answers into the next row.
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            scene};
}

// Passes no scene, so these rows carry the default Scene{}.
tour::Row summonRow(const char* name, std::function<void(PetSummonScene&, pictures::Stage&)> then) {
    return heldRow<PetSummonScene>(name, scenes::PetSummon{}, summonPlayer, std::move(then));
}

tour::Row bookRow(const char* name, void (*prepare)(pictures::Stage&),
                  std::function<void(PetExplanationScene&, pictures::Stage&)> then, Scene scene = Scene{}) {
    return heldRow<PetExplanationScene>(name, scenes::PetExplanation{}, prepare, std::move(then), scene);
}

void seventhOpen(pictures::Stage& stage) {
    summonPlayer(stage);
    // Set after summonPlayer, which would put 40 back. The level is read from the settings table
    // and met exactly, so the row shows the first level at which the degree is open and follows
    // the table if it changes.
    ex_pUserGameInfo->ui.mhlv = ex_pTemplateData->setting().pet3sopenlevel;
}

const tour::Rows petSummonRows({
    tour::screen("pet_summon", scenes::PetSummon{}, 0.5, summonPlayer),
    tour::screen("pet_summon_prices", scenes::PetSummon{}, 0.5, noEggs),
    summonRow("pet_summon_question",
              [](PetSummonScene& summon, pictures::Stage& stage) {
                  // The egg's node and its index are passed separately and have to name the same
                  // egg.
                  summon.petEggTouched(summon.egg(0), 0);
                  stage.run(0.3);
              }),
    summonRow("pet_summon_full",
              [](PetSummonScene& summon, pictures::Stage& stage) {
                  // Two slots for the two pets of summonPlayer leave no room. The scene had opened
                  // with four, so the change is seen only when the egg is touched.
                  ex_pUserGameInfo->ui.opsc = 2;
                  summon.petEggTouched(summon.egg(3), 3);
                  // The label is found by its dictionary text, so a reworded entry still works. No
                  // time runs after the touch, so the question's label has to exist as soon as
                  // petEggTouched returns.
                  testing_support::tapLabel(ex_pLanguageDic->text("common_097"));
                  stage.run(0.3);
              }),
    summonRow("pet_summon_hatching",
              [](PetSummonScene& summon, pictures::Stage& stage) {
                  // Starts the hatch with a ready-made pet, so no answer from the server is
                  // needed. At 0.3 s it is still under way; the result row waits 2.0 s from the
                  // same start.
                  summon.startHatchAnimation(kHatched);
                  stage.run(0.3);
              }),
    summonRow("pet_summon_result",
              [](PetSummonScene& summon, pictures::Stage& stage) {
                  summon.startHatchAnimation(kHatched);
                  stage.run(2.0);
              }),
    summonRow("pet_summon_detail",
              [](PetSummonScene& summon, pictures::Stage& stage) {
                  summon.startHatchAnimation(kHatched);
                  stage.run(2.0);
                  // The picture can be touched only once the hatch has played out, hence the 2.0 s
                  // before it. The number is that of kHatched, which summonPlayer does not put
                  // among the owned pets.
                  summon.petTouched(summon.pictureLayer(), kHatched.opn);
                  stage.run(0.3);
              }),
    bookRow(
        "pet_explanation", summonPlayer,
        [](PetExplanationScene& book, pictures::Stage& stage) {
            // With the requests held no answer arrives, so the row itself has the discovered pets
            // shown, from the numbers summonPlayer put in petEncyclopedia.
            book.showDiscovered();
            stage.run(0.3);
        },
        Scene::PetExplanation),
    bookRow("pet_explanation_second_page", seventhOpen,
            [](PetExplanationScene& book, pictures::Stage& stage) {
                book.showDiscovered();
                // The page is turned before a slot is selected, so that the selection falls on the
                // second page.
                book.nextButtonTouched(PetExplanationScene::kNextTag);
                book.selectPetToched(PetExplanationScene::kSlotTagBase + 1);
                stage.run(0.3);
            }),
});

}  // namespace
