/*
 * Builds the beast info screen once on entry from the fixed table row of the beast, not from its
 * strengthen level. The frame base class builds the shared parts first, and a failure there means
 * no scene. Moving to another beast goes through reopenFor, which opens the whole scene again, so
 * the labels are not refilled in place.
 */
#include "divinebeast/DivineAnimalRootLayer.h"

#include "data/rules/DivineBeasts.h"
#include "data/tables/DivineTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kGold{240, 200, 0};
constexpr std::array<float, 4> kLineY{143, 163, 183, 203};

}  // namespace

eng::RefPtr<eng::Scene> DivineAnimalRootLayer::scene(const scenes::DivineAnimal& args) {
    eng::RefPtr<DivineAnimalRootLayer> layer = eng::makeRef<DivineAnimalRootLayer>();
    return layer->initLoadData(args.ownBeastNo) ? sceneWith(layer) : nullptr;
}

DivineAnimalRootLayer::DivineAnimalRootLayer()
    : DivineBeastFrameLayer({.scene = Scene::DivineAnimal,
                             .selectedTab = kInfoTab,
                             .frameTutorial = true,
                             .tabGate = FrameKind::TabGate::ItemsThenStrengthen}) {}

bool DivineAnimalRootLayer::initLoadData(int32_t beastNo) {
    if (!buildFrame(beastNo)) {
        return false;
    }
    const DivineBeastTemplate* row = ex_pTemplateData->find<DivineBeastTemplate>(beastNo);
    addLabel(text("divineanimallayer_000"), {.at = {665, 94}, .size = 16, .color = kGold, .z = 2});
    // The lines start out empty, so a beast with fewer than four non-zero attributes, or with no
    // table row, leaves the rest blank.
    for (size_t line = 0; line < lines_.size(); ++line) {
        lines_[line] = addLabel("", {.at = {665, kLineY[line]}, .size = 16, .z = 2});
    }
    // The first four attributes with a base value, in display order; further ones are not shown.
    if (row != nullptr) {
        size_t line = 0;
        for (const rules::BeastAttribute& attribute : rules::kBeastAttributes) {
            const int32_t value = (*row).*(attribute.base);
            // A zero value uses up no line: base values 120, 0, 45 fill the first line with 120
            // and the second with 45. The size test keeps a fifth value from writing past lines_.
            if (value == 0 || line >= lines_.size()) {
                continue;
            }
            lines_[line++]->setString(support::formatText("%s +%d", text(attributeNameKey(attribute.type)), value));
        }
    }
    addLabel(row != nullptr ? row->propertydescribe : std::string(), {.at = {308, 419}, .size = 16, .z = 2});
    startTutorial();
    return true;
}

void DivineAnimalRootLayer::reopenFor(int32_t beastNo) {
    openScene(scenes::DivineAnimal{.fromScene = 80, .ownBeastNo = beastNo}, 0);
}
