/*
 * Keeps the tree of nodes, works out their transforms and drawing order, and ties their timers,
 * actions and handlers to their life cycle. Parents hold children by counted references, while
 * children point back with a plain pointer that the parent clears. Entering and leaving pass down
 * the tree over copies of the child list, because callbacks may change it. The registration bits
 * choose which engine services are paused, resumed or ended, so a registration whose bit was not
 * noted is not ended by cleanup.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Notifications.h"

namespace eng {
namespace {

// Inverting a scaled transform is not exact; a touch on a box's edge must still hit.
constexpr float kHitSlack = 1e-3f;

}  // namespace

RefPtr<Node> Node::create() {
    return RefPtr<Node>(new Node);
}

Node::Node() = default;

Node::~Node() {
    if (registrations_ != 0) {
        endRegistrations();
    }
    // A child held elsewhere outlives this node and must not keep a dangling parent pointer.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

void Node::insertChild(const RefPtr<Node>& child, int z) {
    child->z_ = z;
    // Finds the place after the last child of equal z: among z values 0, 0, 2 a new 0 goes to
    // index 2. The search needs a sorted list, so z_ is changed only here, while the child is
    // outside the list.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const RefPtr<Node>& node) { return value < node->z_; });
    children_.insert(at, child);
}

void Node::addChild(const RefPtr<Node>& child, int z, int tag) {
    if (!child || child.get() == this) {
        logError("addChild: no child");
        return;
    }
    if (child->parent_) {
        logError("addChild: the child already has a parent");
        return;
    }
    insertChild(child, z);
    child->parent_ = this;
    if (tag != kInvalidTag) {
        child->tag_ = tag;
    }
    if (running_) {
        // Holds the child through both calls, even if onEnter takes it out of the tree.
        RefPtr<Node> keep = child;
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    // The list may own the last reference, and the child is still needed after a callback or the
    // erase drops it.
    RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The callbacks above may have rearranged the children.
    if (child->parent_ == this) {
        child->parent_ = nullptr;
        std::erase(children_, keep);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // A copy, since removeChild erases from the list being walked. A child that a callback has
    // already removed fails removeChild's parent check and is passed over.
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        removeChild(child.get(), cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        // This may destroy the node when the parent held the last reference, so nothing of it is
        // touched afterwards.
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) {
        return;
    }
    // Keeps the count above zero between the erase and the insert. Even with an unchanged z the
    // child moves behind its equals.
    RefPtr<Node> keep(child);
    std::erase(children_, keep);
    insertChild(keep, z);
}

void Node::setPosition(Vec2 position) {
    position_ = position;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}
void Node::setContentSize(Size size) {
    size_ = size;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

// Maps node coordinates to the parent's. For size 100 x 50, anchor (0.5, 0.5), position (200,
// 100), scale 2 and no rotation, the anchor is (50, 25), so x = 200 - 50 * 2 = 100 and y = 100 -
// 25 * 2 = 50. With ignoreAnchor_ set the anchor is added first, which gives (150, 75).
AffineTransform Node::nodeToParentTransform() const {
    float x = position_.x;
    float y = position_.y;
    const Vec2 anchor = anchorPointInPoints();
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    float c = 1;
    float s = 0;
    if (rotation_ != 0) {
        // Rotation is clockwise but the matrix turns counterclockwise, hence the minus: 90 degrees
        // gives c near 0 and s = -1, so the node's x axis points down in the parent.
        const double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        c = static_cast<float>(std::cos(radians));
        s = static_cast<float>(std::sin(radians));
    }
    // Scale and rotate about the anchor, then move the anchor to the position.
    x += -c * anchor.x * scaleX_ + s * anchor.y * scaleY_;
    y += -s * anchor.x * scaleX_ - c * anchor.y * scaleY_;
    return {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    for (const Node* node = parent_; node; node = node->parent_) {
        transform = concat(transform, node->nodeToParentTransform());
    }
    return transform;
}

bool Node::hitTest(Vec2 worldPoint) const {
    if (!visible_) {
        return false;
    }
    // In node space the box is upright, so rotation and scale need no case of their own. The slack
    // is therefore in node units, before scaling.
    const Vec2 p = convertToNodeSpace(worldPoint);
    return p.x >= -kHitSlack && p.y >= -kHitSlack && p.x <= size_.width + kHitSlack && p.y <= size_.height + kHitSlack;
}

bool Node::drawsAbove(const Node& other) const {
    // The two chains from the root down; they part below the nearest common ancestor.
    const auto chain = [](const Node* node) {
        std::vector<const Node*> nodes;
        for (; node != nullptr; node = node->parent_) {
            nodes.push_back(node);
        }
        std::reverse(nodes.begin(), nodes.end());
        return nodes;
    };
    const std::vector<const Node*> mine = chain(this);
    const std::vector<const Node*> theirs = chain(&other);
    if (this == &other || mine.front() != theirs.front()) {
        return false;
    }
    // Ends at the first level where the chains differ. It is at least 1 because the roots match,
    // so depth - 1 names the nearest common ancestor. The nodes differ, so at most one chain can
    // end here.
    size_t depth = 0;
    while (depth < mine.size() && depth < theirs.size() && mine[depth] == theirs[depth]) {
        ++depth;
    }
    // An ancestor draws itself between its children below z 0 and the rest.
    if (depth == mine.size()) {
        return theirs[depth]->z_ < 0;
    }
    if (depth == theirs.size()) {
        return mine[depth]->z_ >= 0;
    }
    const std::vector<RefPtr<Node>>& siblings = mine[depth - 1]->children_;
    const auto position = [&](const Node* child) {
        return std::find_if(siblings.begin(), siblings.end(),
                            [&](const RefPtr<Node>& node) { return node.get() == child; });
    };
    // A sibling's whole subtree is drawn before the next sibling's, so the list index decides, for
    // equal z too.
    return position(mine[depth]) > position(theirs[depth]);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) {
        return;
    }
    const AffineTransform world = concat(nodeToParentTransform(), parentToWorld);
    // The list is sorted by z, so one index splits it: with z values -1, 0, 3 the first loop stops
    // at i = 1, the node draws itself, and the other two follow.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) {
        children_[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, world);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks enters through
    // addChild; it is not in the copy and does not enter twice.
    running_ = true;
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
    // Starts the timers and actions that were registered, or paused by onExit, while the node was
    // not running.
    resumeRegistrations();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    pauseRegistrations();
    running_ = false;
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    endRegistrations();
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        child->cleanup();
    }
}

void Node::endRegistrations() {
    Director& director = Director::instance();
    // Clears the bits before calling the services, so a second call, such as the destructor's
    // after cleanup, finds nothing to end.
    const uint8_t kinds = std::exchange(registrations_, 0);
    if (kinds & kActions) {
        director.actionManager().removeAllActions(this);
    }
    if (kinds & kTimers) {
        director.scheduler().unscheduleAll(this);
    }
    if (kinds & kTouch) {
        director.touchDispatcher().removeAll(*this);
    }
    if (kinds & kKeypad) {
        director.keypadDispatcher().removeAll(*this);
    }
    if (kinds & kObservers) {
        NotificationCenter::instance().removeAllObservers(this);
    }
}

// Only actions and timers pause; touch, keypad and observer registrations stay until
// endRegistrations.
void Node::pauseRegistrations() {
    Director& director = Director::instance();
    if (registrations_ & kActions) {
        director.actionManager().pauseTarget(this);
    }
    if (registrations_ & kTimers) {
        director.scheduler().pauseTarget(this);
    }
}

void Node::resumeRegistrations() {
    Director& director = Director::instance();
    if (registrations_ & kActions) {
        director.actionManager().resumeTarget(this);
    }
    if (registrations_ & kTimers) {
        director.scheduler().resumeTarget(this);
    }
}

Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) {
        return nullptr;
    }
    noteRegistration(kActions);
    // The last argument holds the action back while the node is not running; onEnter resumes it.
    // The pointer returned below does not own the action, so a caller that keeps it needs a
    // RefPtr.
    Director::instance().actionManager().addAction(action, this, !running_);
    return action.get();
}

void Node::stopAction(Action* action) {
    if (action && action->target() == this) {
        Director::instance().actionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}
void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActions(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(this);
}

void Node::schedule(std::string key, Scheduler::Callback callback, TimerOptions options) {
    noteRegistration(kTimers);
    Scheduler& scheduler = Director::instance().scheduler();
    // The lambda captures a plain pointer: a counted one would keep the node alive as long as its
    // timer, and the destructor could not end it.
    scheduler.schedule(
        this, std::move(key),
        [this, callback = std::move(callback)](float dt) {
            RefPtr<Node> keep(this);
            callback(dt);
        },
        options);
    // Time spent waiting does not count: a timer with a 2 second delay, set at time 0 on a node
    // that enters at 5, first fires at 7.
    if (!running_) {
        scheduler.pauseTarget(this);
    }
}

void Node::scheduleOnce(std::string key, Scheduler::Callback callback, double delay) {
    // Zero repeats means one call. The scheduler drops the timer just before that call, so the
    // callback may schedule the same key again. A delay of 0 fires on the next update.
    schedule(std::move(key), std::move(callback), {.interval = 0, .repeat = 0, .delay = delay});
}

void Node::unschedule(std::string_view key) {
    Director::instance().scheduler().unschedule(this, key);
}
void Node::unscheduleAllTimers() {
    Director::instance().scheduler().unscheduleAll(this);
}
bool Node::isScheduled(std::string_view key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // Shares the node's key space: another timer scheduled as "update" replaces this one.
    schedule("update", [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    unschedule("update");
}
void Node::update(float) {}

}  // namespace eng
