/*
 * Runs a fade between two scenes that it holds: begin enters the incoming scene, advance moves
 * elapsed_ up to duration_, and finish exits the outgoing scene and hands back the incoming one.
 * Meanwhile visit draws a single scene and lays the colour cover over it.
 */
#include "engine/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<XBaseTransitionFade> XBaseTransitionFade::create(double duration, RefPtr<Scene> incoming, Color3B color) {
    return RefPtr<XBaseTransitionFade>(new XBaseTransitionFade(duration, std::move(incoming), color));
}

XBaseTransitionFade::XBaseTransitionFade(double duration, RefPtr<Scene> incoming, Color3B color)
    : in_(std::move(incoming)), duration_(std::max(0.0, duration)), color_(color) {}

// Opacity rises to the middle and falls again: with a duration of 2, 0.5 seconds give t 0.25 and
// opacity 128, and 1 second gives 255. A zero duration returns before the division.
uint8_t XBaseTransitionFade::coverOpacity() const {
    if (duration_ <= 0) {
        return 0;
    }
    const double t = std::clamp(elapsed_ / duration_, 0.0, 1.0);
    const double cover = t < 0.5 ? t * 2 : (1 - t) * 2;
    return static_cast<uint8_t>(std::lround(cover * 255));
}

void XBaseTransitionFade::begin(RefPtr<Scene> outgoing) {
    out_ = std::move(outgoing);
    Node::onEnter();
    if (out_) {
        out_->onExitTransitionDidStart();
    }
    if (in_) {
        in_->onEnter();
    }
}

void XBaseTransitionFade::advance(double dt) {
    elapsed_ = std::min(duration_, elapsed_ + std::max(0.0, dt));
}

RefPtr<Scene> XBaseTransitionFade::finish() {
    elapsed_ = duration_;
    // Moving out_ into a local keeps the scene alive through both calls.
    if (RefPtr<Scene> out = std::move(out_)) {
        out->onExit();
        out->cleanup();
    }
    return std::move(in_);
}

void XBaseTransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = showsIncoming() ? in_.get() : out_.get();
    if (shown) {
        RefPtr<Scene> keep(shown);
        shown->visit(renderer, parentToWorld);
    }
    drawCover(renderer);
}

void XBaseTransitionFade::drawCover(Renderer& renderer) {
    if (const uint8_t opacity = coverOpacity(); opacity > 0) {
        renderer.drawWindowRect({{0, 0}, renderer.windowSize()}, {color_.r, color_.g, color_.b, opacity});
    }
}

}  // namespace eng
