/*
 * Fills the map's content with two background halves, a looping volcano and the clouds, on top of
 * what the base view builds.
 */
#include "village/VillageMap.h"

#include "Common/Builders.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

float VillageMap::S_fTownPosX = 0;

namespace {

constexpr int kVolcanoZ = 11;
constexpr int kMiddleCloudZ = 20;
constexpr std::string_view kVolcanoSection = "start1";

// The large clouds at their pixel size behind the buildings, the small ones at the design size among them.
constexpr HubMapView::CloudLook kClouds{.largeScale = 1, .largeZ = 0, .smallZ = kMiddleCloudZ, .yFromBottom = false};

}  // namespace

// The volcano node may outlive the map, so it must stop reporting to it.
VillageMap::~VillageMap() {
    if (volcano_) {
        volcano_->setListener(nullptr);
    }
}

// Flips y, as design y runs down and content y runs up: design y 0 becomes kContentHeight before
// scaling.
eng::Vec2 VillageMap::contentPoint(eng::Vec2 design) {
    return {ui::windowLength(design.x), ui::windowLength(kContentHeight - design.y)};
}

void VillageMap::build(eng::Node& owner) {
    // Has to come first, because content() is dereferenced right after it.
    HubMapView::build(owner);
    eng::Node& map = *content();
    for (const auto& [picture, x] :
         {std::pair{"Game/town_back_0.png", 0.0f}, std::pair{"Game/town_back_1.png", 800.0f}}) {
        ui::addSprite(map, picture, ui::contentPlace({.at = {x, 0}, .anchor = ui::kTopLeft}));
    }
    volcano_ = ui::addAnimation(map, "UIAnimation/volcano.sam", this,
                                ui::contentPlace({.at = {1302, 91}, .anchor = ui::kTopLeft, .z = kVolcanoZ}),
                                {.section = kVolcanoSection});

    addClouds(kClouds);
}

// Replays the section on each end, which keeps the volcano looping.
void VillageMap::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    if (volcano_ && section == kVolcanoSection) {
        volcano_->play(kVolcanoSection);
    }
}
