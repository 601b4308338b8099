// Touch and back-key input. Handlers are asked lowest priority first and, at equal priority, the latest
// registration first. A handler that takes a touch in began hears its moves and end; a swallowing one
// hides it from the handlers after it. Handlers belong to a node (which need not be on screen) and end
// with it; they may come and go while a touch is being delivered.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;             // the finger; 0 is the first finger down
    Vec2 location;          // window pixels, origin bottom left
    Vec2 previousLocation;  // at the previous event of this touch
    Vec2 startLocation;     // where it went down
};

class TouchDelegate {
  public:
    // True takes the touch.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);

  protected:
    ~TouchDelegate() = default;
};

class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate twice changes nothing; removing an unknown one is harmless.
    void add(Node& owner, TouchDelegate& delegate, int priority, bool swallows);
    void remove(const TouchDelegate& delegate);
    void removeAll(const Node& owner);
    bool contains(const TouchDelegate& delegate) const;
    void setPriority(const TouchDelegate& delegate, int priority);

    // Sends cancelled to every other handler that holds this touch and keeps it for `keeper` alone
    // (a pager that recognises a swipe takes the touch from the buttons under it).
    void cancelTouchForOthers(const TouchDelegate& keeper, int touchId);
    // Cancels every touch in progress (a scene fade starts).
    void cancelAll();

    // Input from the host, in window pixels.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

    void clear();

  private:
    struct Handler;
    struct ActiveTouch;
    enum class Phase { Moved, Ended, Cancelled };

    void sorted(std::vector<std::shared_ptr<Handler>>& out) const;
    void deliver(int id, Vec2 location, Phase phase);
    std::shared_ptr<Handler> find(const TouchDelegate& delegate) const;

    std::vector<std::shared_ptr<Handler>> handlers_;
    std::vector<std::shared_ptr<ActiveTouch>> touches_;
    uint64_t nextSequence_ = 0;
};

class KeypadDelegate {
  public:
    // True stops the key from reaching the handlers after this one.
    virtual bool onBackKey();

  protected:
    ~KeypadDelegate() = default;
};

// The back key goes to keypad handlers in the same order as touches: lowest priority first, at equal
// priority the latest registration first.
class KeypadDispatcher {
  public:
    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void add(Node& owner, KeypadDelegate& delegate, int priority = 0);
    void remove(const KeypadDelegate& delegate);
    void removeAll(const Node& owner);
    bool contains(const KeypadDelegate& delegate) const;

    void backKey();
    void clear();

  private:
    struct Handler;
    std::vector<std::shared_ptr<Handler>> handlers_;
    uint64_t nextSequence_ = 0;
};

}  // namespace eng
