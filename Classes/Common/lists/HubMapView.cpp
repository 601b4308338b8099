#include "Common/lists/HubMapView.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace {

// A band of two clouds (their tags 0 and 1), with the row, first x and first time of each.
struct CloudBand {
    const char* picture;
    bool large;  // drawn at the look's large scale and depth, else at the design size and the small depth
    float y[2];
    float firstX[2];
    float firstSeconds[2];
    float leftEdge;
    float restartX;
    float laterSeconds;
};

constexpr CloudBand kCloudBands[] = {
    {.picture = "Game/login_cloud.png",
     .large = true,
     .y = {145, 145},
     .firstX = {718, 1730},
     .firstSeconds = {31, 56},
     .leftEdge = -600,
     .restartX = 1730,
     .laterSeconds = 56},
    {.picture = "Game/town_center_cloud.png",
     .large = false,
     .y = {204, 354},
     .firstX = {1343, 538},
     .firstSeconds = {38, 18},
     .leftEdge = -120,
     .restartX = 1680,
     .laterSeconds = 49},
    {.picture = "Game/login_cloud.png",
     .large = true,
     .y = {750, 750},
     .firstX = {222, 1330},
     .firstSeconds = {20, 42},
     .leftEdge = -600,
     .restartX = 1730,
     .laterSeconds = 56},
};

}  // namespace

HubMapView::~HubMapView() {
    if (view_) {
        view_->setScrollDelegate(nullptr);
    }
}

eng::Vec2 HubMapView::contentPoint(eng::Vec2 design) const {
    return {ui::windowLength(design.x), ui::windowLength(contentSize_.height - design.y)};
}

eng::Node* HubMapView::content() const {
    return view_ ? static_cast<eng::Node*>(view_->contentLayer()) : nullptr;
}

void HubMapView::build(eng::Node& owner) {
    view_ = XBaseScrollLayerExt::scrollNode({{0, 0}, ui::windowSize({kDesignWidth, kDesignHeight})});
    view_->setContentLayerSize(ui::windowSize(contentSize_));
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
    view_->schedule("hubFling", [this](float) {
        decelerating_ = !view_->isTouching() && view_->contentLayer()->numberOfRunningActions() > 0;
        if (!view_->isTouching()) {
            remember();
        }
    });
    view_->setContentLayerPositionX(kept_);
}

void HubMapView::setLocked(bool locked) {
    locked_ = locked;
    if (view_) {
        view_->setTouchDispatch(locked);
    }
}

float HubMapView::positionX() const {
    return view_ ? view_->getContentLayerPosition().x : 0;
}

void HubMapView::centreOn(float designX) {
    if (view_) {
        view_->setContentLayerPositionX(-ui::windowLength(designX - kDesignWidth / 2));
        remember();
    }
}

void HubMapView::remember() const {
    if (view_) {
        kept_ = positionX();
    }
}

void HubMapView::noteTouchEnded() {
    // Kept at once, so that a hub built before this one goes (its own reload) opens here too.
    remember();
}

void HubMapView::scrollViewWillBeginDecelerating(XBaseScrollLayerExt* /*view*/) {
    // The view reports every touch-down here; the map neither locks nor counts it as a fling.
}

void HubMapView::scrollViewWillEndDecelerating(XBaseScrollLayerExt* /*view*/) {
    decelerating_ = false;
    remember();
}

void HubMapView::addClouds(const CloudLook& look) {
    eng::Node* map = content();
    if (map == nullptr) {
        return;
    }
    const auto point = [&](float x, float y) {
        return contentPoint({x, look.yFromBottom ? contentSize_.height - y : y});
    };
    for (const CloudBand& band : kCloudBands) {
        const float scale = band.large ? look.largeScale : 1;
        const int z = band.large ? look.largeZ : look.smallZ;
        for (int slot = 0; slot < 2; ++slot) {
            const float y = band.y[slot];
            ui::Place where =
                ui::contentPlace({.at = {band.firstX[slot], look.yFromBottom ? contentSize_.height - y : y},
                                  .z = z,
                                  .tag = slot,
                                  .scale = scale});
            // The large clouds keep their pixel size on every window.
            if (band.large) {
                where.scale = scale;
            }
            eng::Sprite* cloud = ui::addSprite(*map, band.picture, where);
            if (cloud == nullptr) {
                return;
            }
            const eng::Vec2 first = point(band.firstX[slot], y);
            const eng::Vec2 restart = point(band.restartX, y);
            const eng::Vec2 edge = point(band.leftEdge, y);
            const double later = band.laterSeconds;
            cloud->runAction(
                eng::Sequence::create({eng::Place::create(first), eng::MoveTo::create(band.firstSeconds[slot], edge),
                                       eng::CallFunc::create([cloud, restart, edge, later] {
                                           cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
                                               {eng::Place::create(restart), eng::MoveTo::create(later, edge)})));
                                       })}));
        }
    }
}
