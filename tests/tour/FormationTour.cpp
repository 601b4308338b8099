// The party formation: the screen as it opens (the hidden-weapon slot still locked), with a reserve hero
// picked and its dismissal button, with the slot opened and a hero in it, and the slot's purchase window.
#include "Common/scenes/HeroArgs.h"
#include "Tour.h"
#include "hero/formation/FormationRootLayer.h"
#include "hero/formation/HiddenWeaponOpenPopup.h"
#include "support/FormationPlayers.h"
#include "support/RunningRootLayer.h"

namespace {

void formationPlayer(pictures::Stage&) {
    testing_support::putFormationPlayer();
}

// The formation with something done on it once it has opened.
tour::Row formationRow(const char* name, std::function<void(FormationRootLayer&)> act,
                       std::function<void()> prepare = testing_support::putFormationPlayer) {
    return {name,
            [act, prepare](pictures::Stage& stage) {
                prepare();
                eng::Director::instance().replaceScene(scenes::build(scenes::Formation{}));
                stage.run(0.5);
                if (auto* screen = runningRootLayer<FormationRootLayer>()) {
                    act(*screen);
                }
                stage.run(0.5);
            },
            Scene::Formation};
}

const tour::Rows formationRows({
    tour::screen("formation", scenes::Formation{}, 0.5, formationPlayer),
    formationRow("formation_picked", [](FormationRootLayer& screen) { screen.nonDisposeCharacterButtonTouched(0); }),
    formationRow(
        "formation_hidden_slot", [](FormationRootLayer&) {},
        [] {
            testing_support::putFormationPlayer();
            ex_pUserGameInfo->ui.sw = 1;
            ex_pUserGameInfo->getOwnHeroAtHeroNo(24)->pos = 9;
        }),
    formationRow("formation_hidden_purchase",
                 [](FormationRootLayer& screen) { screen.hiddenWeaponChracterButtonTouched(); }),
});

}  // namespace
