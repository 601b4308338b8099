// Runs the frame: input first (the host calls the touch and key entries as events arrive), then step()
// runs the timers, the actions and a pending scene switch, and render() draws the running scene.
// One director per process; tests reset it between cases.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace eng {

class Renderer;
class Scene;
class XBaseTransitionFade;

class Director {
  public:
    static Director& instance();

    // Window size in pixels; layers and scenes made afterwards take it.
    Size windowSize() const { return windowSize_; }
    void setWindowSize(Size pixels) { windowSize_ = pixels; }

    // The scene on screen: the fade itself while one runs.
    Scene* runningScene() const;
    // The scene that answers and callbacks should reach: a replacement asked for this frame, else the
    // incoming scene of a running fade, else the running scene.
    Scene* activeScene() const;
    bool isTransitionRunning() const;

    // Replacements take effect in the next step, after the handler that asked; the last one asked
    // before that step wins. A fade of 0 s or less switches at once, like no fade.
    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene, double fadeSeconds, Color3B color = Color3B::kBlack);

    // One frame: timers, actions, then the pending scene switch and the fade. Once a new scene runs, the
    // drawing caches drop what only they hold (removeUnusedSceneData).
    void step(double dt);
    void render(Renderer& renderer);
    // A paused director runs no timers, actions or fades but still takes input, switches scenes and
    // draws. The first step after resume counts as no time, so that time spent paused is not made up.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    uint64_t frameCount() const { return frames_; }
    // The frame loop: the host steps and draws every interval while it animates. Stopped (the app is in
    // the background), step and render do nothing.
    double animationInterval() const { return interval_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    void startAnimation();
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    // Input from the host. Touches are dropped while a fade runs.
    void touchBegan(int id, Vec2 window);
    void touchMoved(int id, Vec2 window);
    void touchEnded(int id, Vec2 window);
    void touchCancelled(int id, Vec2 window);
    void backKey();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    KeypadDispatcher& keypadDispatcher() { return keys_; }

    // Ends the running scene and forgets every timer, action and handler: a fresh start for tests.
    void reset();

  private:
    Director();
    ~Director();
    void switchScene();
    void endFade();

    Size windowSize_{800, 480};
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    RefPtr<XBaseTransitionFade> fade_;  // the running fade, also held as running_
    bool paused_ = false;
    bool skipNextDelta_ = false;
    bool animating_ = true;
    bool sceneChanged_ = false;  // a new scene runs since the step began
    double interval_ = 1.0 / 60;
    uint64_t frames_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    KeypadDispatcher keys_;
};

}  // namespace eng
