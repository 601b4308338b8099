// The heaven door (scene 73): a short flight into the heaven realm. An airship crosses the screen and, once
// it has left, the heaven hub takes its place. Nothing in this edition opens it: the village opens the hub
// directly, and the hub plays its own entry.
#pragma once

#include <string>

#include "Common/XBaseLayer.h"
#include "engine/animation/AnimationNode.h"

class HeavenDoorRootLayer : public XBaseLayer, private eng::AnimationListener {
  public:
    static constexpr int kShipId = 0;

    static eng::RefPtr<eng::Scene> scene();
    ~HeavenDoorRootLayer() override;

    // Replaces the running scene with the hub at once, without a fade.
    void nextSceneMove();

    eng::AnimationNode* ship() const { return ship_.get(); }

  protected:
    bool initLoadData();

  private:
    void onEnterTransitionDidFinish() override;
    void backKeyTouched() override;
    void OnAnimSectionEnd(int id, const std::string& section) override;

    eng::RefPtr<eng::AnimationNode> ship_;
};
