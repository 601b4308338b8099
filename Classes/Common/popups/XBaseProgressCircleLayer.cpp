#include "Common/popups/XBaseProgressCircleLayer.h"

#include "Common/Builders.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

eng::RefPtr<XBaseProgressCircleLayer> XBaseProgressCircleLayer::create(eng::Vec2 centre) {
    eng::RefPtr<XBaseProgressCircleLayer> layer = eng::makeRef<XBaseProgressCircleLayer>();
    layer->init(centre);
    return layer;
}

void XBaseProgressCircleLayer::init(eng::Vec2 centre) {
    // Without its shadow the indicator shows nothing.
    shadow_ = ui::addSprite(*this, "Common/common_progress_shadow.png", {.at = centre});
    if (!shadow_) {
        return;
    }
    circle_ = ui::addSprite(*this, "Game/loading_progress_circle.png", {.at = centre});
    shadow_->setVisible(false);
    if (circle_) {
        circle_->setVisible(false);
    }
}

void XBaseProgressCircleLayer::startProgressAnimation() {
    if (!shadow_ || !circle_) {
        return;
    }
    shadow_->setVisible(true);
    circle_->setVisible(true);
    circle_->stopAllActions();
    circle_->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5, 90)));
}

void XBaseProgressCircleLayer::stopProgressAnimation() {
    if (!shadow_ || !circle_) {
        return;
    }
    shadow_->setVisible(false);
    circle_->setVisible(false);
    circle_->stopAllActions();
}

bool XBaseProgressCircleLayer::isSpinning() const {
    return circle_ && circle_->isVisible() && circle_->numberOfRunningActions() > 0;
}
