/*
 * Turns beast numbers, degrees and hero numbers into the image names, colours and movement that
 * the beast screens share.
 */
#include "divinebeast/DivineBeastLook.h"

#include "Common/NodeUtil.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Clock.h"
#include "support/TextFormat.h"

namespace divinebeast {

std::string beastPicture(int32_t beastNo) {
    return support::formatText("Character/da_%d.png", beastNo);
}

eng::Color3B degreeColor(int32_t degree, eng::Color3B other) {
    switch (degree) {
        case 1:
            return {0, 170, 250};
        case 2:
            return {80, 180, 50};
        case 3:
            return {190, 80, 180};
        case 4:
            return {240, 200, 0};
        default:
            return other;
    }
}

std::string heroFace(int32_t heroNo) {
    const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(heroNo);
    return row != nullptr ? row->imgpath2 : std::string();
}

void bobOutOfStep(eng::Node& node) {
    // The remainder picks one of a few steps of 0.1: a random 7 leaves 2 and gives 0.2, while 10
    // leaves 0 and gives 0.
    divineAnimalMoveAnimation(node, 0.1f * static_cast<float>(eng::random().nextInt() % 5));
}

}  // namespace divinebeast
