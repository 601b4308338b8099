#include "village/VillageMap.h"

#include "Common/Builders.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

float VillageMap::S_fTownPosX = 0;

namespace {

constexpr int kVolcanoZ = 11;
constexpr int kMiddleCloudZ = 20;
constexpr std::string_view kVolcanoSection = "start1";

}  // namespace

VillageMap::~VillageMap() {
    if (volcano_) {
        volcano_->setListener(nullptr);
    }
}

eng::Vec2 VillageMap::contentPoint(eng::Vec2 design) {
    return {ui::windowLength(design.x), ui::windowLength(kContentHeight - design.y)};
}

void VillageMap::build(eng::Node& owner) {
    HubMapView::build(owner);
    eng::Node& map = *content();
    for (const auto& [picture, x] :
         {std::pair{"Game/town_back_0.png", 0.0f}, std::pair{"Game/town_back_1.png", 800.0f}}) {
        ui::addSprite(map, picture, ui::contentPlace({.at = {x, 0}, .anchor = ui::kTopLeft}));
    }
    volcano_ = ui::addAnimation(map, "UIAnimation/volcano.sam", this,
                                ui::contentPlace({.at = {1302, 91}, .anchor = ui::kTopLeft, .z = kVolcanoZ}),
                                {.section = kVolcanoSection});

    addCloud("Game/login_cloud.png", 145, 1730, -600, 56, 718, 31, 0, false);
    addCloud("Game/login_cloud.png", 145, 1730, -600, 56, 1730, 56, 0, false);
    addCloud("Game/town_center_cloud.png", 204, 1680, -120, 49, 1343, 38, kMiddleCloudZ, true);
    addCloud("Game/town_center_cloud.png", 354, 1680, -120, 49, 538, 18, kMiddleCloudZ, true);
    addCloud("Game/login_cloud.png", 750, 1730, -600, 56, 222, 20, 0, false);
    addCloud("Game/login_cloud.png", 750, 1730, -600, 56, 1330, 42, 0, false);
}

void VillageMap::addCloud(const char* picture, float y, float startX, float endX, float duration, float firstX,
                          float firstDuration, int z, bool scaled) {
    eng::Node& map = *content();
    ui::Place where = ui::contentPlace({.at = {firstX, y}, .z = z});
    if (!scaled) {
        where.scale = 1.0f;
    }
    eng::Sprite* cloud = ui::addSprite(map, picture, where);
    if (!cloud) {
        return;
    }
    const eng::Vec2 start = contentPoint({startX, y});
    const eng::Vec2 end = contentPoint({endX, y});
    cloud->runAction(eng::Sequence::create(
        {eng::MoveTo::create(firstDuration, end), eng::CallFunc::create([cloud, start, end, duration] {
             cloud->setPosition(start);
             cloud->runAction(eng::RepeatForever::create(
                 eng::Sequence::create({eng::MoveTo::create(duration, end), eng::Place::create(start)})));
         })}));
}

void VillageMap::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    if (volcano_ && section == kVolcanoSection) {
        volcano_->play(kVolcanoSection);
    }
}
