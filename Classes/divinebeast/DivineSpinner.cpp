/*
 * Turns a busy sign on a timer of the parent node: build must come first, then start may be called
 * repeatedly, and turn polls the stored ready function until it can stop the timer.
 */
#include "divinebeast/DivineSpinner.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "engine/render/Sprite.h"

namespace {

constexpr const char* kTimer = "divineSpinnerTurn";
constexpr double kTurnSeconds = 0.25;
// Eight ticks make a full circle: 8 × 45 = 360 degrees in 8 × 0.25 = 2 seconds.
constexpr float kTurnDegrees = 45;

}  // namespace

void DivineSpinner::build(eng::Node& parent, int z) {
    parent_ = &parent;
    shadow_ = ui::addSprite(parent, "Common/common_progress_shadow.png", {.at = {0, 0}, .z = z});
    circle_ = ui::addSprite(parent, "Game/loading_progress_circle.png", {.at = {0, 0}, .z = z + 1});
    nodes::show(shadow_, false);
    nodes::show(circle_, false);
}

void DivineSpinner::start(eng::Vec2 at, std::function<bool()> ready) {
    ready_ = std::move(ready);
    nodes::placeAt(shadow_, at);
    nodes::placeAt(circle_, at);
    nodes::show(shadow_, true);
    nodes::show(circle_, true);
    // A start while the timer still runs only replaces the place and the ready function; a second
    // schedule is not made.
    if (parent_ != nullptr && !parent_->isScheduled(kTimer)) {
        parent_->schedule(kTimer, [this](float) { turn(); }, {.interval = kTurnSeconds});
    }
}

bool DivineSpinner::isShown() const {
    return circle_ != nullptr && circle_->isVisible();
}

void DivineSpinner::turn() {
    if (circle_ != nullptr) {
        circle_->setRotation(circle_->rotation() + kTurnDegrees);
    }
    if (ready_ && ready_()) {
        nodes::show(shadow_, false);
        nodes::show(circle_, false);
        parent_->unschedule(kTimer);
    }
}
