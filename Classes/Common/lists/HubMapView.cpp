#include "Common/lists/HubMapView.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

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

void HubMapView::addClouds(const CloudBand& band) {
    eng::Node* map = content();
    if (map == nullptr) {
        return;
    }
    const auto point = [&](float x, float y) {
        return contentPoint({x, band.yFromBottom ? contentSize_.height - y : y});
    };
    for (int slot = 0; slot < 2; ++slot) {
        const float y = band.y[slot];
        ui::Place where = ui::contentPlace({.at = {band.firstX[slot], band.yFromBottom ? contentSize_.height - y : y},
                                            .z = band.z,
                                            .tag = slot,
                                            .scale = band.scale});
        if (band.pixelScale) {
            where.scale = band.scale;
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
