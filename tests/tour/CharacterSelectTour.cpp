// Character creation's rows: the screen on its paladin woman with a nickname typed, and its recommender
// window.
#include "Common/scenes/StartupArgs.h"
#include "Tour.h"
#include "data/state/ResultRecords.h"
#include "startup/CharacterSelectRootLayer.h"

namespace {

// Returns null when the first child of the running scene is not the character select layer, so a
// caller that goes on to use the screen tests the result first.
CharacterSelectRootLayer* openCreation(pictures::Stage& stage) {
    // Both flags are cleared before the scene is built, so the layer starts from the same state in
    // either row.
    ex_bIsGuest = false;
    ex_bIsAlreadyRecommand = false;
    eng::Director::instance().replaceScene(scenes::build(scenes::CharacterSelect{}));
    stage.run(0.1);
    // The lookup needs a running scene with at least one child, hence the short run before it.
    auto* screen =
        dynamic_cast<CharacterSelectRootLayer*>(eng::Director::instance().runningScene()->children().front().get());
    if (screen) {
        stage.run(0.6);
        screen->setCharacterState(3);
        screen->nicknameInput()->editBox()->setText("Mira");
        stage.run(0.6);
    }
    return screen;
}

const tour::Rows characterSelectRows({
    {"character_select", [](pictures::Stage& stage) { openCreation(stage); }, Scene::CharacterSelect},
    {"character_select_recommender",
     [](pictures::Stage& stage) {
         if (CharacterSelectRootLayer* screen = openCreation(stage)) {
             // The touch comes before the typing because the name goes into the recommender input
             // it brings up.
             screen->recommandInputButtonTouched(11);
             screen->recommandInput().nameInput()->editBox()->setText("Ally");
             stage.run(0.5);
         }
     },
     Scene::CharacterSelect},
});

}  // namespace
