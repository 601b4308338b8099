// The army skills: the first page of the sample's open skills, and the second page after a level-up.
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "Tour.h"
#include "hero/armyskill/ArmySkillRootLayer.h"
#include "support/FormationPlayers.h"
#include "support/RunningRootLayer.h"

namespace {

void skillPlayer(pictures::Stage&) {
    testing_support::putFormationPlayer();
    ex_pUserGameInfo->trainedTactics = {{.tn = 1, .lv = 3}, {.tn = 2, .lv = 1}};
}

const tour::Rows armySkillRows({
    tour::screen("army_skills", scenes::ArmySkill{}, 0.5, skillPlayer),
    {"army_skills_second_page",
     [](pictures::Stage& stage) {
         skillPlayer(stage);
         eng::Director::instance().replaceScene(scenes::build(scenes::ArmySkill{}));
         stage.run(0.5);
         if (auto* screen = runningRootLayer<ArmySkillRootLayer>()) {
             screen->pager()->moveToPage(1);
         }
         stage.run(1.0);
     },
     Scene::ArmySkill},
});

}  // namespace
