// The intro video of the first run. The Java side plays it; when it reports the end, the screen notes that
// the intro has been seen ("bIntro") and goes on to the update gate. Once seen, any touch skips it.
#pragma once

#include "Common/XBaseLayer.h"
#include "engine/animation/AnimationNode.h"

class IntroRootLayer : public XBaseLayer, public eng::AnimationListener {
  public:
    static constexpr double kVideoDelay = 0.3;
    static constexpr double kAfterVideoDelay = 1.0;
    static constexpr float kFadeSeconds = 0.2f;

    // A non-zero `stay` keeps the screen for good: it never leaves by itself. The start-up chain passes 0.
    static eng::RefPtr<eng::Scene> scene(int stay);

    void finishedVideo() override;
    // The skip button; the start-up chain does not place it. It leaves without noting the intro as seen.
    void initSkipButtonSprite();
    void OnAnimSectionEnd(int id, const std::string& section) override;

    bool onTouchBegan(const eng::Touch& touch) override;

    bool seenBefore() const { return seenBefore_; }

  private:
    bool initLayer(int stay);
    void playVideo();
    // Notes the intro as seen, then moves on.
    void sceneMove();
    void moveOn();

    int stay_ = 0;
    bool seenBefore_ = false;
};
