// The base of timed changes to a node (move, fade, sequence, …) and the manager that steps them once a
// frame. An action runs over a duration; its update(t) receives the fraction done, 0 to 1, and the
// compositions (sequence, parallel, repeat, eases) drive their parts through it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
  public:
    double duration() const { return duration_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The node it acts on; null before it starts and once it has stopped.
    Node* target() const { return target_; }

    // A fresh copy that has not run (without the tag).
    virtual RefPtr<Action> clone() const = 0;
    // The action that undoes this one, or null (with a log line) for absolute actions such as move-to,
    // whose start is only known when they run.
    virtual RefPtr<Action> reverse() const;

    virtual void startWithTarget(Node* target);
    // Advances by dt seconds and applies the new fraction.
    virtual void step(double dt);
    // Applies the fraction t (eases may pass values a little outside 0..1).
    virtual void update(float t) = 0;
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const;

  protected:
    explicit Action(double duration);

    Node* target_ = nullptr;

  private:
    double duration_ = 0;
    double elapsed_ = 0;
    bool stepped_ = false;
    int tag_ = -1;
};

// Actions finishing within this many seconds of their end count as finished, so that sums of frame
// times do not leave an action one frame short.
inline constexpr double kActionTolerance = 1e-6;

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once; a paused target's actions are not stepped until resumed.
    void addAction(const RefPtr<Action>& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActions(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every action of every unpaused target; the target stays alive until its actions have run.
    void update(double dt);
    void clear();

  private:
    struct Entry {
        bool paused = false;
        std::vector<RefPtr<Action>> actions;
    };

    void removeAt(Entry& entry, size_t index);

    std::unordered_map<const Node*, Entry> entries_;
    std::vector<Node*> order_;  // targets in the order they first ran an action
    // The update's snapshots, kept between frames so that a frame that starts nothing allocates nothing.
    std::vector<Node*> targetSnapshot_;
    std::vector<RefPtr<Action>> actionSnapshot_;
};

}  // namespace eng
