// The scene graph's element. A node has children drawn in z order (equal z in the order they were added),
// a transform (position, anchor point, content size, scale, rotation) and its own visible flag, opacity
// and colour, none of which cascade to its children. What a node registers with the engine (timers,
// actions, touch and key handlers, notification observers) ends when it is cleaned up or destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace eng {

class Action;
class Renderer;

inline constexpr int kInvalidTag = -1;

class Node : public Ref {
  public:
    static RefPtr<Node> create();
    ~Node() override;

    // Children. Adding a child that already has a parent is refused with a log line.
    void addChild(const RefPtr<Node>& child, int z = 0, int tag = kInvalidTag);
    // With cleanup (the default) the child's timers, actions and handlers end; without, they only pause
    // and go on if it is added somewhere again.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    // Sorted by z; equal z in the order of adding (or of the last reorder).
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    void reorderChild(Node* child, int z);
    int localZOrder() const { return z_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Transform.
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    Size contentSize() const { return size_; }
    virtual void setContentSize(Size size);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; scaleX when the two differ.
    float scale() const { return scaleX_; }
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    // When set, the position places the node's bottom-left corner and the anchor only centres scale and
    // rotation. Layers and scenes start with it set.
    bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const { return nodeToParentTransform().apply(Rect{{0, 0}, size_}); }
    // True when the node's own visible flag is set and the window point lies in its content rectangle,
    // edges included. Ancestors' flags are not consulted: screens hide a button's parts one by one.
    bool hitTest(Vec2 worldPoint) const;
    // True when visit draws this node after `other` (over it, where they meet): both in one tree, ordered
    // as the draw walk meets them. False for the node itself and for nodes of different trees.
    bool drawsAbove(const Node& other) const;

    // Look.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }

    // Drawing: visit draws the children below z 0, then this node, then the rest; a hidden node and
    // its subtree are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Life cycle, called by the parent and the director. Overrides call the base.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Ends everything this node and its subtree registered.
    virtual void cleanup();

    // Actions. An action started before the node runs waits until it does.
    Action* runAction(const RefPtr<Action>& action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Timers under a key of this node; the node stays alive during each call.
    void schedule(std::string key, Scheduler::Callback callback, TimerOptions options = {});
    void scheduleOnce(std::string key, Scheduler::Callback callback, double delay);
    void unschedule(std::string_view key);
    void unscheduleAllTimers();
    bool isScheduled(std::string_view key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // What kinds of registration this node has made, so that cleanup asks only the services involved.
    enum Registration : uint8_t { kTimers = 1, kActions = 2, kTouch = 4, kKeypad = 8, kObservers = 16 };
    void noteRegistration(Registration kind) { registrations_ |= kind; }

  protected:
    Node();

  private:
    void insertChild(const RefPtr<Node>& child, int z);
    void endRegistrations();
    void pauseRegistrations();
    void resumeRegistrations();

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    int z_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    uint8_t opacity_ = 255;
    uint8_t registrations_ = 0;
    Color3B color_;
};

}  // namespace eng
