// The soul catalogue: the first grade's cards, and the fifth grade with its notes at a level that offers it.
#include "Tour.h"
#include "building/soulshop/SoulExplanationRootLayer.h"
#include "data/state/UserGameInfo.h"

namespace {

tour::Row catalogueRow(const char* name, int grade, int level) {
    return {name,
            [grade, level](pictures::Stage& stage) {
                ex_pUserGameInfo->ui.mhlv = level;
                eng::Director::instance().replaceScene(scenes::build(scenes::SoulExplanation{.grade = grade}));
                stage.run(0.5);
            },
            Scene::SoulExplanation};
}

const tour::Rows soulExplanationRows({
    catalogueRow("soul_explanation", 1, 20),
    catalogueRow("soul_explanation_grade5", 5, 60),
});

}  // namespace
