/*
 * Shows a busy circle that turns in a chain of quarter turns, each starting the next from its end
 * callback. stopAtQuarterTurn only sets a flag which that callback reads, while
 * stopProgressAnimation cuts the chain at once.
 */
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
    // circle_ stays null too, so the start and stop methods do nothing and isSpinning is false.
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
    // Ends a chain already running; a second start would otherwise turn the circle by two chains
    // at once, 180 degrees in 0.5 s. Clearing stopping_ also cancels a stop still waiting.
    circle_->stopAllActions();
    stopping_ = false;
    turnQuarter();
}

// A quarter turn at a time, so that a stop can wait for the one under way.
void XBaseProgressCircleLayer::turnQuarter() {
    // The turn is relative: a circle cut off at 30 degrees ends its next turn at 120.
    circle_->runAction(eng::Sequence::create({eng::RotateBy::create(0.5, 90), eng::CallFunc::create([this] {
                                                  if (stopping_) {
                                                      stopping_ = false;
                                                      shadow_->setVisible(false);
                                                      circle_->setVisible(false);
                                                  } else {
                                                      turnQuarter();
                                                  }
                                              })}));
}

void XBaseProgressCircleLayer::stopAtQuarterTurn() {
    if (isSpinning()) {
        stopping_ = true;
    }
}

void XBaseProgressCircleLayer::stopProgressAnimation() {
    if (!shadow_ || !circle_) {
        return;
    }
    shadow_->setVisible(false);
    circle_->setVisible(false);
    // This drops the pending end callback as well, so no further turn follows.
    circle_->stopAllActions();
    stopping_ = false;
}

bool XBaseProgressCircleLayer::isSpinning() const {
    return circle_ && circle_->isVisible() && circle_->numberOfRunningActions() > 0;
}
