// The engine's actions: moves, scales, turns, fades, blinks, progress, delays and calls, and the
// compositions that chain, join and repeat them. Each is made by its `create` and run with
// Node::runAction; one action object runs on one node at a time (clone it for another).
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class ProgressTarget;

// Moves to a point from wherever the node is when the action starts.
class MoveTo : public Action {
  public:
    static RefPtr<MoveTo> create(double duration, Vec2 position);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveTo(double duration, Vec2 position) : Action(duration), end_(position) {}
    Vec2 end_;
    Vec2 start_;
};

// Moves by an offset. A position set meanwhile by other code or another action is kept: the offsets
// add up.
class MoveBy : public Action {
  public:
    static RefPtr<MoveBy> create(double duration, Vec2 delta);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveBy(double duration, Vec2 delta) : Action(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

// Sets the position at once.
class Place : public Action {
  public:
    static RefPtr<Place> create(Vec2 position);
    RefPtr<Action> clone() const override;
    void update(float t) override;

  private:
    explicit Place(Vec2 position) : Action(0), position_(position) {}
    Vec2 position_;
};

class ScaleTo : public Action {
  public:
    static RefPtr<ScaleTo> create(double duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleTo> create(double duration, float scaleX, float scaleY);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(double duration, float scaleX, float scaleY) : Action(duration), endX_(scaleX), endY_(scaleY) {}
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
  public:
    static RefPtr<ScaleBy> create(double duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleBy> create(double duration, float scaleX, float scaleY);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    ScaleBy(double duration, float scaleX, float scaleY)
        : ScaleTo(duration, scaleX, scaleY), byX_(scaleX), byY_(scaleY) {}
    float byX_, byY_;
};

// Turns to an angle the short way round.
class RotateTo : public Action {
  public:
    static RefPtr<RotateTo> create(double duration, float degrees);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateTo(double duration, float degrees) : Action(duration), end_(degrees) {}
    float end_;
    float start_ = 0;
    float delta_ = 0;
};

class RotateBy : public Action {
  public:
    static RefPtr<RotateBy> create(double duration, float degrees);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateBy(double duration, float degrees) : Action(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
};

// Fades the node's own opacity (children keep theirs).
class FadeTo : public Action {
  public:
    static RefPtr<FadeTo> create(double duration, uint8_t opacity);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(double duration, uint8_t opacity) : Action(duration), end_(opacity) {}
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(double duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
  public:
    static RefPtr<FadeOut> create(double duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

// Hides and shows the node `times` times over the duration; the visible flag it had comes back at the end.
class Blink : public Action {
  public:
    static RefPtr<Blink> create(double duration, int times);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    Blink(double duration, int times) : Action(duration), times_(times < 1 ? 1 : times) {}
    int times_;
    bool originalVisible_ = true;
};

// Drives a ProgressTarget from its percentage (or `from`) to `to`. A node that is no progress target
// is left alone, with a log line.
class ProgressFromTo : public Action {
  public:
    static RefPtr<ProgressFromTo> create(double duration, float fromPercent, float toPercent);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ProgressFromTo(double duration, float from, float to, bool fromCurrent)
        : Action(duration), from_(from), to_(to), fromCurrent_(fromCurrent) {}
    float from_;
    float to_;
    bool fromCurrent_;
    float start_ = 0;
    ProgressTarget* progress_ = nullptr;
};

class ProgressTo : public ProgressFromTo {
  public:
    static RefPtr<ProgressTo> create(double duration, float toPercent);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override { return Action::reverse(); }

  private:
    ProgressTo(double duration, float to) : ProgressFromTo(duration, 0, to, true) {}
};

class DelayTime : public Action {
  public:
    static RefPtr<DelayTime> create(double duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override { return clone(); }
    void update(float) override {}

  private:
    explicit DelayTime(double duration) : Action(duration) {}
};

// Calls a function once. The node it runs on stays alive during the call, even if the call removes it.
class CallFunc : public Action {
  public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override { return clone(); }
    void update(float t) override;

  private:
    explicit CallFunc(std::function<void()> function) : Action(0), function_(std::move(function)) {}
    std::function<void()> function_;
};

// Runs its actions one after another.
class Sequence : public Action {
  public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<Action>> actions) {
        return create(std::vector<RefPtr<Action>>(actions));
    }
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    Sequence(std::vector<RefPtr<Action>> actions, double duration);
    std::vector<RefPtr<Action>> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public Action {
  public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<Action>> actions) {
        return create(std::vector<RefPtr<Action>>(actions));
    }
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    Spawn(std::vector<RefPtr<Action>> actions, double duration);
    std::vector<RefPtr<Action>> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public Action {
  public:
    static RefPtr<Repeat> create(RefPtr<Action> action, uint32_t times);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    Repeat(RefPtr<Action> action, uint32_t times);
    RefPtr<Action> inner_;
    uint32_t times_;
    uint32_t done_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until stopped. An instant action runs once a frame.
class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(RefPtr<Action> action);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void update(float) override {}
    void stop() override;
    bool isDone() const override { return false; }

  private:
    explicit RepeatForever(RefPtr<Action> action) : Action(0), inner_(std::move(action)) {}
    RefPtr<Action> inner_;
    double innerElapsed_ = 0;
};

}  // namespace eng
