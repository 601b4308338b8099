// The fade between two scenes: over the first half a colour covers the outgoing scene, over the second
// it uncovers the incoming one. The incoming scene enters when the fade starts and hears
// onEnterTransitionDidFinish when it ends; the outgoing one exits then. The director drives it.
#pragma once

#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace eng {

class XBaseTransitionFade : public Scene {
  public:
    static RefPtr<XBaseTransitionFade> create(double duration, RefPtr<Scene> incoming, Color3B color = Color3B::kBlack);

    Scene* getInScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    bool isFinished() const { return elapsed_ >= duration_; }
    // What is drawn now: the incoming scene from the half-way point on, and the cover's opacity.
    bool showsIncoming() const { return elapsed_ * 2 >= duration_; }
    uint8_t coverOpacity() const;
    Color3B coverColor() const { return color_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // For the director: start over the outgoing scene (which may be null), advance, and hand over.
    void begin(RefPtr<Scene> outgoing);
    void advance(double dt);
    RefPtr<Scene> finish();

  private:
    XBaseTransitionFade(double duration, RefPtr<Scene> incoming, Color3B color);
    void drawCover(Renderer& renderer);

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    double duration_;
    double elapsed_ = 0;
    Color3B color_;
};

}  // namespace eng
