/*
 * Keeps the clock of a single action and the lists of running actions for each node.
 * ActionManager::update calls step, step turns elapsed seconds into a fraction for the action's
 * own update, and isDone then tells the manager to drop it. entries_ and order_ change together: a
 * target gets its place in order_ with its first action and loses it when its entry goes. Any step
 * or stop may run code that calls back into the manager, so the loops work on copies and look
 * entries up again.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {

Action::Action(double duration) : duration_(std::max(0.0, duration)) {}

RefPtr<Action> Action::reverse() const {
    logWarning("this action cannot be reversed");
    return nullptr;
}

// Starts the clock over, so an action that has stopped can be run again.
void Action::startWithTarget(Node* target) {
    target_ = target;
    elapsed_ = 0;
    stepped_ = false;
}

void Action::step(double dt) {
    stepped_ = true;
    elapsed_ += std::max(0.0, dt);
    // The tolerance makes the last update exactly 1, and the first test keeps a zero duration out
    // of the division. With a duration of 2, an elapsed 0.5 gives 0.25.
    if (duration_ <= 0 || elapsed_ + kActionTolerance >= duration_) {
        update(1);
    } else {
        update(static_cast<float>(elapsed_ / duration_));
    }
}

// An action of zero duration would count as done before it ever ran; stepped_ holds that off until
// one step has been taken.
bool Action::isDone() const {
    return stepped_ && elapsed_ + kActionTolerance >= duration_;
}

void ActionManager::addAction(const RefPtr<Action>& action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    if (action->target()) {
        logWarning("an action that already runs was run again; run a clone");
        return;
    }
    // paused counts only for a target that is new here; one that already has an entry keeps its
    // own state.
    auto [it, inserted] = entries_.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        order_.push_back(target);
    }
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

// The local reference keeps the action alive when the list held the last one. It leaves the list
// before stop(), so code run by the stop no longer finds it there. An entry left empty is cleared
// up by a later update.
void ActionManager::removeAt(Entry& entry, size_t index) {
    RefPtr<Action> action = entry.actions[index];
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    action->stop();
}

// Looks under the action's own target. A part inside a sequence has a target too but is in no
// list, so asking for it removes nothing.
void ActionManager::removeAction(Action* action) {
    if (!action || !action->target()) {
        return;
    }
    auto it = entries_.find(action->target());
    if (it == entries_.end()) {
        return;
    }
    auto& actions = it->second.actions;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].get() == action) {
            removeAt(it->second, i);
            return;
        }
    }
}

// Removes only the first match in the order the actions were added. Actions without a tag carry
// -1, so that value matches them.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        return;
    }
    auto& actions = it->second.actions;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i]->tag() == tag) {
            removeAt(it->second, i);
            return;
        }
    }
}

void ActionManager::removeAllActions(const Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        return;
    }
    // Taken out first: stopping an action may run code that starts others.
    std::vector<RefPtr<Action>> actions = std::move(it->second.actions);
    entries_.erase(it);
    std::erase(order_, target);
    for (auto& action : actions) {
        action->stop();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        return nullptr;
    }
    for (const auto& action : it->second.actions) {
        if (action->tag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? 0 : it->second.actions.size();
}

// Has an effect only while the target has an entry; nothing is remembered for a node without one.
void ActionManager::pauseTarget(const Node* target) {
    if (auto it = entries_.find(target); it != entries_.end()) {
        it->second.paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (auto it = entries_.find(target); it != entries_.end()) {
        it->second.paused = false;
    }
}

void ActionManager::update(double dt) {
    // Snapshots, so that actions and their callbacks may add and remove actions. Taken out of the members
    // while in use, so that an update inside an action has snapshots of its own.
    std::vector<Node*> targets;
    targets.swap(targetSnapshot_);
    targets.assign(order_.begin(), order_.end());
    std::vector<RefPtr<Action>> actions;
    actions.swap(actionSnapshot_);
    for (Node* target : targets) {
        // The snapshot holds plain pointers and an earlier target's actions may have released this
        // node, so it is only looked up by address until its entry is found.
        auto it = entries_.find(target);
        if (it == entries_.end() || it->second.paused) {
            continue;
        }
        RefPtr<Node> keep(target);
        // Copied when the target's turn comes: an action added to a later target still runs in
        // this frame, one added to the current target waits for the next.
        actions.assign(it->second.actions.begin(), it->second.actions.end());
        for (const auto& action : actions) {
            if (action->target() != target) {
                continue;  // stopped by an earlier action or callback in this frame
            }
            if (auto now = entries_.find(target); now == entries_.end() || now->second.paused) {
                break;  // taken off the screen by an earlier action
            }
            action->step(dt);
            // The step may have stopped the action or removed the target, so the target is
            // compared again before the action is dropped.
            if (action->target() == target && action->isDone()) {
                removeAction(action.get());
            }
        }
        actions.clear();
        if (auto again = entries_.find(target); again != entries_.end() && again->second.actions.empty()) {
            entries_.erase(again);
            std::erase(order_, target);
        }
    }
    // Emptied but not shrunk, so the members get their capacity back for the next frame.
    targets.clear();
    targetSnapshot_.swap(targets);
    actionSnapshot_.swap(actions);
}

void ActionManager::clear() {
    // Moved out before anything is stopped, so actions started by a stop go into the fresh lists
    // and survive.
    auto entries = std::move(entries_);
    entries_.clear();
    order_.clear();
    for (auto& [target, entry] : entries) {
        for (auto& action : entry.actions) {
            action->stop();
        }
    }
}

}  // namespace eng
