#include "village/VillageMap.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

float VillageMap::S_fTownPosX = 0;

namespace {

constexpr int kVolcanoZ = 11;
constexpr int kMiddleCloudZ = 20;
constexpr std::string_view kVolcanoSection = "start1";

}  // namespace

VillageMap::~VillageMap() {
    if (view_) {
        view_->setScrollDelegate(nullptr);
    }
    if (volcano_) {
        volcano_->setListener(nullptr);
    }
}

eng::Vec2 VillageMap::contentPoint(eng::Vec2 design) {
    return {design.x * ex_fScale, (kContentHeight - design.y) * ex_fScale};
}

eng::Node* VillageMap::content() const {
    return view_ ? static_cast<eng::Node*>(view_->contentLayer()) : nullptr;
}

void VillageMap::build(eng::Node& owner) {
    const float s = ex_fScale;
    view_ = XBaseScrollLayerExt::scrollNode({{0, 0}, {kDesignWidth * s, kDesignHeight * s}});
    view_->setContentLayerSize({kContentWidth * s, kContentHeight * s});
    view_->setLockVertical(true);
    view_->setScrollIndicatorEnable(false);
    view_->setPickerScroll(false);
    view_->setScrollMoveDurationDivide(1);
    view_->setMinScrollSecond(2.7f);
    view_->setMaxScrollSecond(3.7f);
    view_->setMaxRubberScrollSecond(3.7f);
    view_->setRubberBandOffset(0);
    // The view's bottom-left corner at the design screen's bottom-left, so its top-left is design (0, 0).
    view_->setPosition(getWindowX(0), getWindowY(kDesignHeight));
    view_->setScrollDelegate(this);
    owner.addChild(view_, 0);
    // A fling is the content moving on its own after the finger left; seen each frame, so that the next
    // touch-down, which stops it, still knows it was flinging.
    view_->schedule("villageFling", [this](float) {
        decelerating_ = !view_->isTouching() && view_->contentLayer()->numberOfRunningActions() > 0;
        if (!view_->isTouching()) {
            remember();
        }
    });

    eng::Node& map = *content();
    for (const auto& [picture, x] :
         {std::pair{"Game/town_back_0.png", 0.0f}, std::pair{"Game/town_back_1.png", 800.0f}}) {
        ui::addSprite(map, picture, {.at = {x * s, 0}, .anchor = ui::kTopLeft, .scale = s, .local = true});
    }
    view_->setContentLayerPositionX(S_fTownPosX);

    volcano_ = eng::AnimationNode::create("UIAnimation/volcano.sam", this);
    if (volcano_) {
        ui::place(map, volcano_,
                  {.at = {1302 * s, 91 * s}, .anchor = ui::kTopLeft, .z = kVolcanoZ, .scale = s, .local = true});
        volcano_->play(kVolcanoSection);
    }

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
    const float s = ex_fScale;
    eng::Sprite* cloud =
        ui::addSprite(map, picture, {.at = {firstX * s, y * s}, .z = z, .scale = scaled ? s : 1.0f, .local = true});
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

void VillageMap::setLocked(bool locked) {
    locked_ = locked;
    if (view_) {
        view_->setTouchDispatch(locked);
    }
}

float VillageMap::positionX() const {
    return view_ ? view_->getContentLayerPosition().x : 0;
}

void VillageMap::centreOn(float designX) {
    if (view_) {
        view_->setContentLayerPositionX(-(designX - kDesignWidth / 2) * ex_fScale);
        remember();
    }
}

void VillageMap::remember() const {
    if (view_) {
        S_fTownPosX = positionX();
    }
}

void VillageMap::noteTouchEnded() {
    // Kept at once, so that a village built before this one goes (its own reload) opens here too.
    remember();
}

void VillageMap::scrollViewWillBeginDecelerating(XBaseScrollLayerExt* /*view*/) {
    // The view reports every touch-down here; the map neither locks nor counts it as a fling.
}

void VillageMap::scrollViewWillEndDecelerating(XBaseScrollLayerExt* /*view*/) {
    decelerating_ = false;
    remember();
}

void VillageMap::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    if (volcano_ && section == kVolcanoSection) {
        volcano_->play(kVolcanoSection);
    }
}
