// The pet upbringing scene: on a pet of the third degree (the property change), on the stimulated pet (the
// reincarnation), without pets, on the list's second page; its questions (slots, ruby upbringing, the
// property change), the cut animation under way, and the reincarnation popup with hold off and on and its
// hold question.
#include <string>

#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetReincarnationPopup.h"
#include "pet/PetUpbringingRootLayer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

using Layer = PetUpbringingRootLayer;

// Five pets of the first five degrees in six open slots, the first equipped, the fourth stimulated twice.
void petPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.mhlv = 40;
    player.ui.rb = 1250;
    // More than 32 bits can hold (4,294,967,295 at most), so this amount needs a 64-bit field.
    player.ui.gd = 5'000'000'000;
    player.ui.opsc = 6;
    // The clock is read once so that all five pets carry the same time, and read when the row runs
    // so that it is current.
    const int32_t today = static_cast<int32_t>(time_error_adjustment());
    // Replaces the whole list. petRow opens the scene by these numbers, so 100101, 300101 and
    // 400101 have to stay in it.
    player.ownPets = {
        {.opn = 100101, .lv = 5, .xp = 7000, .p1t = 1, .rpc = 5, .lpt = today},
        {.opn = 200101, .lv = 12, .xp = 160000, .bulv = 2, .p1t = 7, .p2t = 2, .rpc = 0, .lpt = today},
        {.opn = 300101, .lv = 20, .xp = 900000, .bulv = 3, .p1t = 1, .p2t = 8, .p3t = 12, .rpc = 3, .lpt = today},
        {.opn = 400101,
         .lv = 20,
         .xp = 880000,
         .bulv = 20,
         .p1t = 3,
         .p2t = 7,
         .p3t = 9,
         .rpc = 5,
         .lpt = today,
         .stlv = 2,
         .p1r = 75,
         .p2r = 120,
         .p3r = 40},
        {.opn = 500101, .lv = 12, .xp = 153062, .bulv = 1, .p1t = 5, .p2t = 16, .p3t = 10, .rpc = 5, .lpt = today}};
    player.ui.opn = 100101;
}

void noPets(pictures::Stage& stage) {
    petPlayer(stage);
    // Comes after petPlayer, which would fill the list again.
    ex_pUserGameInfo->ownPets.clear();
    // Reset with the list, so that it does not name a pet that is no longer owned.
    ex_pUserGameInfo->ui.opn = 0;
}

// The scene on a pet; `then` acts on it once it is open. Requests wait in the held queue and are dropped.
tour::Row petRow(const char* name, int ownPetNo, std::function<void(Layer&, pictures::Stage&)> then = {}) {
    // Without a `then` the row stands for the scene itself and carries its id; with one it carries
    // a default Scene{}.
    return {name,
            [ownPetNo, then](pictures::Stage& stage) {
                petPlayer(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                // Held before the scene is replaced, so that requests made while it opens are
                // caught too.
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(scenes::PetUpbringing{.ownPetNo = ownPetNo}));
                stage.run(0.5);
                // An empty `then` means the opened scene is the picture; calling it unchecked
                // would throw.
                if (Layer* layer = runningRootLayer<Layer>(); layer && then) {
                    then(*layer, stage);
                }
                // Emptied before the hold ends, otherwise the waiting requests could still be
                // sent.
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            then ? Scene{} : Scene::PetUpbringing};
}

// A button that is absent or hidden is passed over silently, but the 0.3 s always run, so the
// steps after it keep their timing.
void press(Layer& layer, int tag, pictures::Stage& stage) {
    if (ButtonSet::Button* button = layer.button(tag); button && button->isVisible()) {
        testing_support::pressButton(*button);
    }
    stage.run(0.3);
}

// Returns a reference into the dictionary, without a copy. It may be called only while a row runs,
// since the table below is built during static initialization.
const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

const tour::Rows petRows({
    petRow("pet_upbringing", 300101),
    petRow("pet_upbringing_stimulated", 400101),
    tour::screen("pet_upbringing_empty", scenes::PetUpbringing{}, 0.5, noPets),
    petRow("pet_upbringing_second_page", 100101,
           [](Layer& layer, pictures::Stage& stage) {
               press(layer, Layer::kRightArrowTag, stage);
               // Added to the 0.3 s in `press`, this gives the page 0.8 s to turn.
               stage.run(0.5);
           }),
    petRow("pet_slot_question", 100101,
           [](Layer& layer, pictures::Stage& stage) { press(layer, Layer::kCellTagBase + 7, stage); }),
    petRow("pet_upbring_ruby_question", 300101,
           [](Layer& layer, pictures::Stage& stage) { press(layer, Layer::kHighUpbringTag, stage); }),
    petRow("pet_property_question", 300101,
           [](Layer& layer, pictures::Stage& stage) { press(layer, Layer::kChangePropertyTag, stage); }),
    petRow("pet_property_change", 300101,
           [](Layer& layer, pictures::Stage& stage) {
               press(layer, Layer::kChangePropertyTag, stage);
               // The press before it has already run 0.3 s, so the question is open and its label
               // can be found. The row before this one stops at that question; this one answers
               // it.
               testing_support::tapLabel(text("petupbringingrootlayer_013"));
               // Short on purpose: the picture has to fall while the cut animation is still
               // playing.
               stage.run(0.3);
           }),
    petRow("pet_reincarnation", 400101,
           [](Layer& layer, pictures::Stage& stage) {
               // Settings are shared by all rows, so the value is written even for the off state,
               // and before the press, because the popup is opened by it.
               eng::Settings::shared().setInt(PetReincarnationPopup::kHoldSetting, 0);
               press(layer, Layer::kReincarnationTag, stage);
               stage.run(0.5);
           }),
    petRow("pet_reincarnation_hold", 400101,
           [](Layer& layer, pictures::Stage& stage) {
               eng::Settings::shared().setInt(PetReincarnationPopup::kHoldSetting, 1);
               press(layer, Layer::kReincarnationTag, stage);
               stage.run(0.5);
               // Put back once the popup has opened and run with hold on, so that the setting does
               // not carry over into later rows.
               eng::Settings::shared().setInt(PetReincarnationPopup::kHoldSetting, 0);
           }),
    petRow("pet_reincarnation_hold_question", 400101,
           [](Layer& layer, pictures::Stage& stage) {
               // The question belongs to turning hold on, so the popup has to open with it off.
               eng::Settings::shared().setInt(PetReincarnationPopup::kHoldSetting, 0);
               press(layer, Layer::kReincarnationTag, stage);
               // Null when the press opened no popup; the row then shows the scene without the
               // question.
               if (PetReincarnationPopup* popup = layer.reincarnationPopup()) {
                   popup->propLockButtonTouched(PetReincarnationPopup::kHoldTag);
               }
               stage.run(0.3);
           }),
});

}  // namespace
