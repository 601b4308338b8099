// The pet material scenes: strengthening, synthesis and the stimulant, each as it opens, with a list open,
// with both pets chosen (and the main pet's detail popup), and with its result windows; the cut animation under way;
// the stimulant's level-cap message; the bag message; and the scene without pets.
#include <string>

#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetMaterialRootLayer.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

using Layer = PetMaterialRootLayer;

// Ten pets over two pages, the first equipped, the fourth fully built up and stimulated twice.
void materialPlayer(pictures::Stage&) {
    // Edits the one global player record in place, so every value a row depends on has to be
    // written again here; fields not mentioned keep what they had.
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.mhlv = 40;
    player.ui.gd = 120'000;
    player.ui.osc = 60;
    player.ui.opsc = 12;
    // Assigning the whole list drops pets left by an earlier row. Fields an entry leaves out take
    // their defaults, so 100201 carries only a number and `.lv`. The rows find their pets by these
    // numbers, so a changed `.opn` has to be changed there too.
    player.ownPets = {{.opn = 100101, .lv = 5, .p1t = 1},
                      {.opn = 200101, .lv = 12, .bulv = 2, .p1t = 7, .p2t = 2},
                      {.opn = 200201, .lv = 8, .bulv = 1, .p1t = 4, .p2t = 11},
                      {.opn = 400101,
                       .lv = 20,
                       .bulv = 20,
                       .p1t = 3,
                       .p2t = 7,
                       .p3t = 9,
                       .stlv = 2,
                       .p1r = 75,
                       .p2r = 120,
                       .p3r = 40},
                      {.opn = 300101, .lv = 20, .bulv = 3, .p1t = 1, .p2t = 8, .p3t = 12},
                      {.opn = 500101, .lv = 12, .bulv = 1, .p1t = 5, .p2t = 16, .p3t = 10},
                      {.opn = 100201, .lv = 2},
                      {.opn = 100301, .lv = 3},
                      {.opn = 300201, .lv = 9, .bulv = 2, .p1t = 2},
                      {.opn = 100401, .lv = 1, .stlv = 1}};
    // Has to name an entry of ownPets; this is the first one.
    player.ui.opn = 100101;
}

// A missing or hidden button is skipped without an error, and the time still runs. A wrong tag
// therefore shows up only as a picture in which nothing changed.
void press(Layer& layer, int tag, pictures::Stage& stage) {
    if (ButtonSet::Button* button = layer.button(tag); button && button->isVisible()) {
        testing_support::pressButton(*button);
    }
    stage.run(0.4);
}

// Main comes before material, since the scene asks for the main pet first. Each press lets 0.4 s
// pass, so each list has had time to open before a pet in it is pressed: four presses, 1.6 s in
// all. A material of 0 stops after the main pet.
void choose(Layer& layer, int32_t main, int32_t material, pictures::Stage& stage) {
    press(layer, Layer::kMainSelectTag, stage);
    // The list's buttons are tagged with the pet's own number, so the number itself serves as the
    // tag.
    press(layer, main, stage);
    if (material != 0) {
        press(layer, Layer::kMaterialSelectTag, stage);
        press(layer, material, stage);
    }
}

// Gives the command number that the handed answer must carry for the layer's action, so one helper
// serves all three scenes.
int commandOf(const Layer& layer) {
    switch (layer.kind().action) {
        case rules::PetMaterialAction::Strengthen:
            return 5024;
        case rules::PetMaterialAction::Synthesis:
            return 5023;
        case rules::PetMaterialAction::Stimulant:
            return 5029;
    }
    // Reached only by a value outside the three cases; the function then still returns something
    // defined.
    return 0;
}

// The action started on the pair and, when `rd` is given, its answer handed over and the result shown.
std::function<void(Layer&, pictures::Stage&)> acted(int32_t main, int32_t material, std::string rd) {
    // Captures by copy because the function is stored in a row and runs long after the arguments
    // of `acted` are gone.
    return [main, material, rd](Layer& layer, pictures::Stage& stage) {
        choose(layer, main, material, stage);
        press(layer, Layer::kActionTag, stage);
        // Without an answer the scene stays in its waiting state: 0.4 s from the press and 0.3 s
        // here put the picture 0.7 s after the action began.
        if (rd.empty()) {
            stage.run(0.3);
            return;
        }
        // The request tag comes from the layer's own kind, so it matches the action; a
        // strengthening layer gets its tag with 5024.
        HttpResponsePacket answer = testing_support::handedAnswer(layer.kind().requestTag, commandOf(layer), rd);
        // The completion handler is called directly, as the held client delivers nothing itself.
        // `answer` is a local, so its address is good only until this function returns.
        layer.onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &answer);
        // Long enough for the animation to end and the result window to open.
        stage.run(3);
    };
}

// The scene opened through the table of scenes; `then` acts on it. Requests wait in the held queue.
template <typename Args>
tour::Row materialRow(const char* name, Args args, std::function<void(Layer&, pictures::Stage&)> then = {}) {
    // A row that only opens the scene carries the scene's own id; a row with a `then` carries a
    // default Scene{}.
    return {name,
            [args, then](pictures::Stage& stage) {
                // The player is filled before the scene is built, so whatever the scene reads
                // while opening is already there.
                materialPlayer(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                // Held before replaceScene, so that a request sent during opening waits as well.
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.5);
                // Both checks matter: the running scene may have another root layer, and calling
                // an empty std::function throws.
                if (Layer* layer = runningRootLayer<Layer>(); layer && then) {
                    then(*layer, stage);
                }
                // The queue is emptied while still held; lifting the hold first would leave the
                // waiting requests free to go out.
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            then ? Scene{} : Args::kScene};
}

// Built during static initialization, so the table holds just names, arguments and functions; the
// game state is touched when a row runs.
const tour::Rows petMaterialRows({
    materialRow("pet_strengthen", scenes::PetStrengthen{}),
    materialRow("pet_strengthen_list", scenes::PetStrengthen{},
                [](Layer& layer, pictures::Stage& stage) { press(layer, Layer::kMainSelectTag, stage); }),
    materialRow("pet_strengthen_list_second_page", scenes::PetStrengthen{},
                [](Layer& layer, pictures::Stage& stage) {
                    // The list has to be open before its arrow can be pressed.
                    press(layer, Layer::kMainSelectTag, stage);
                    press(layer, Layer::kRightArrowTag, stage);
                    // With the 0.4 s inside `press`, the page has 0.9 s to turn.
                    stage.run(0.5);
                }),
    materialRow("pet_strengthen_chosen", scenes::PetStrengthen{},
                [](Layer& layer, pictures::Stage& stage) { choose(layer, 200101, 500101, stage); }),
    materialRow("pet_strengthen_waiting", scenes::PetStrengthen{}, acted(200101, 500101, "")),
    materialRow("pet_strengthen_success", scenes::PetStrengthen{}, acted(200101, 500101, R"({"success":1,"frgd":0})")),
    materialRow("pet_strengthen_failure", scenes::PetStrengthen{},
                acted(200101, 500101, R"({"success":0,"frgd":2400})")),
    materialRow("pet_strengthen_failure_item", scenes::PetStrengthen{},
                acted(200101, 500101, R"({"success":0,"frgd":0,"fri":{"on":20109000,"in":20109,"cnt":1}})")),
    materialRow("pet_strengthen_bag_full", scenes::PetStrengthen{},
                [](Layer& layer, pictures::Stage& stage) {
                    // Sets the slot count to the number of items held, leaving no free slot. It
                    // happens after opening, so the scene itself opened with 60.
                    ex_pUserGameInfo->ui.osc = static_cast<int32_t>(ex_pUserGameInfo->slotItems.size());
                    // The main pet alone is enough here: the bag message appears without a
                    // material.
                    choose(layer, 200101, 0, stage);
                    press(layer, Layer::kActionTag, stage);
                }),
    materialRow("pet_strengthen_choose_main_first", scenes::PetStrengthen{},
                [](Layer& layer, pictures::Stage& stage) { press(layer, Layer::kMaterialSelectTag, stage); }),
    tour::screen("pet_strengthen_empty", scenes::PetStrengthen{}, 0.5,
                 [](pictures::Stage& stage) {
                     materialPlayer(stage);
                     // Cleared after materialPlayer, which would fill the list again; the other
                     // values stay as in the other rows.
                     ex_pUserGameInfo->ownPets.clear();
                     ex_pUserGameInfo->ui.opn = 0;
                 }),
    materialRow("pet_synthesis", scenes::PetSynthesis{}),
    materialRow("pet_synthesis_chosen", scenes::PetSynthesis{},
                [](Layer& layer, pictures::Stage& stage) { choose(layer, 200101, 200201, stage); }),
    materialRow("pet_synthesis_detail", scenes::PetSynthesis{},
                [](Layer& layer, pictures::Stage& stage) {
                    choose(layer, 200101, 200201, stage);
                    // Calls the touch handler with the picture and number of the pet just chosen
                    // as main; the two have to agree.
                    layer.petTouched(layer.mainPicture(), 200101);
                    stage.run(0.3);
                }),
    materialRow("pet_synthesis_no_material", scenes::PetSynthesis{},
                [](Layer& layer, pictures::Stage& stage) {
                    // 500101 is the only pet in the list numbered from 500000 up, whereas 200101
                    // has 200201 beside it.
                    choose(layer, 500101, 0, stage);
                    press(layer, Layer::kMaterialSelectTag, stage);
                }),
    materialRow("pet_synthesis_success", scenes::PetSynthesis{},
                acted(200101, 200201, R"({"frgd":0,"opd":{"opn":300301,"lv":1,"bulv":1,"p1t":2,"p2t":5,"p3t":9}})")),
    materialRow("pet_synthesis_failure", scenes::PetSynthesis{},
                acted(200101, 200201, R"({"frgd":0,"fri":{"on":20109000,"in":20109,"cnt":1}})")),
    materialRow("pet_stimulant", scenes::PetStimulant{}),
    materialRow("pet_stimulant_chosen", scenes::PetStimulant{},
                [](Layer& layer, pictures::Stage& stage) { choose(layer, 400101, 300101, stage); }),
    materialRow("pet_stimulant_success", scenes::PetStimulant{},
                acted(400101, 300101,
                      R"({"frgd":0,"pet":{"opn":400101,"lv":20,"bulv":20,"p1t":3,"p2t":7,"p3t":9,"stlv":3,)"
                      R"("p1r":90,"p2r":150,"p3r":60}})")),
    materialRow("pet_stimulant_failure", scenes::PetStimulant{}, acted(400101, 300101, R"({"frgd":4000})")),
    materialRow("pet_stimulant_cap", scenes::PetStimulant{},
                [](Layer& layer, pictures::Stage& stage) {
                    // Lowered from 40 once the scene is open and before the pet is pressed; the
                    // `.lv` of 400101 is 20, above 12.
                    ex_pUserGameInfo->ui.mhlv = 12;
                    press(layer, Layer::kMainSelectTag, stage);
                    press(layer, 400101, stage);
                }),
});

}  // namespace
