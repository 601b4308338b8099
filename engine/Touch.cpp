/*
 * Keeps the registered touch and back-key handlers and calls them in priority order. touchBegan
 * asks a sorted snapshot of the handlers and records those that take the touch as its claimers;
 * moves, ends and cancels then go through deliver to those claimers alone. Callbacks may add or
 * remove handlers, so the loops that call delegates run over copies of shared pointers and test
 * the removed flag before using a delegate pointer. A reference to the owner node is held during
 * each callback.
 */
#include "engine/Touch.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {

// The default declines, so a delegate that overrides nothing never becomes a claimer.
bool TouchDelegate::onTouchBegan(const Touch&) {
    return false;
}
void TouchDelegate::onTouchMoved(const Touch&) {}
void TouchDelegate::onTouchEnded(const Touch&) {}
void TouchDelegate::onTouchCancelled(const Touch&) {}
bool KeypadDelegate::onBackKey() {
    return false;
}

// owner and delegate are plain pointers that may dangle once removed is set; snapshots can still
// hold the record then, so read the flag first. A higher sequence means a later registration.
struct TouchDispatcher::Handler {
    Node* owner = nullptr;
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool swallows = false;
    uint64_t sequence = 0;
    bool removed = false;
};

struct TouchDispatcher::ActiveTouch {
    Touch touch;
    std::vector<std::shared_ptr<Handler>> claimers;  // in the order they took it
};

namespace {

// Shared by both dispatchers. Priority and sequence pairs (0, 3), (0, 5) and (-1, 1) sort to (-1,
// 1), (0, 5), (0, 3).
template <typename HandlerPtr>
void sortByPriority(std::vector<HandlerPtr>& handlers) {
    std::stable_sort(handlers.begin(), handlers.end(), [](const auto& a, const auto& b) {
        if (a->priority != b->priority) {
            return a->priority < b->priority;
        }
        return a->sequence > b->sequence;
    });
}

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

std::shared_ptr<TouchDispatcher::Handler> TouchDispatcher::find(const TouchDelegate& delegate) const {
    for (const auto& handler : handlers_) {
        if (handler->delegate == &delegate) {
            return handler;
        }
    }
    return nullptr;
}

void TouchDispatcher::add(Node& owner, TouchDelegate& delegate, int priority, bool swallows) {
    if (find(delegate)) {
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->owner = &owner;
    handler->delegate = &delegate;
    handler->priority = priority;
    handler->swallows = swallows;
    handler->sequence = nextSequence_++;
    handlers_.push_back(std::move(handler));
    owner.noteRegistration(Node::kTouch);
}

void TouchDispatcher::remove(const TouchDelegate& delegate) {
    auto handler = find(delegate);
    if (!handler) {
        return;
    }
    // Besides the lists edited here, a snapshot in touchBegan or deliver may hold the handler, and
    // an ended touch is no longer in touches_; the flag reaches both. No cancelled is sent.
    handler->removed = true;
    std::erase(handlers_, handler);
    for (auto& touch : touches_) {
        std::erase(touch->claimers, handler);
    }
}

void TouchDispatcher::removeAll(const Node& owner) {
    // Collected first, because remove erases from handlers_ and would upset a loop over it.
    std::vector<std::shared_ptr<Handler>> owned;
    for (const auto& handler : handlers_) {
        if (handler->owner == &owner) {
            owned.push_back(handler);
        }
    }
    for (const auto& handler : owned) {
        remove(*handler->delegate);
    }
}

bool TouchDispatcher::contains(const TouchDelegate& delegate) const {
    return find(delegate) != nullptr;
}

void TouchDispatcher::setPriority(const TouchDelegate& delegate, int priority) {
    if (auto handler = find(delegate)) {
        // Counts from the next touchBegan, which sorts anew; claimers of touches in progress keep
        // their order.
        handler->priority = priority;
    }
}

void TouchDispatcher::sorted(std::vector<std::shared_ptr<Handler>>& out) const {
    out = handlers_;
    sortByPriority(out);
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (std::any_of(touches_.begin(), touches_.end(), [id](const auto& t) { return t->touch.id == id; })) {
        // A host that lost an end: the old touch is over.
        touchCancelled(id, location);
    }
    auto active = std::make_shared<ActiveTouch>();
    active->touch = {.id = id, .location = location, .previousLocation = location, .startLocation = location};
    // Listed before any handler is asked, so that a handler calling cancelTouchForOthers from its
    // began finds the touch.
    touches_.push_back(active);
    std::vector<std::shared_ptr<Handler>> handlers;
    sorted(handlers);
    for (const auto& handler : handlers) {
        if (handler->removed) {
            continue;
        }
        RefPtr<Node> keep(handler->owner);
        const bool taken = handler->delegate->onTouchBegan(active->touch);
        // A handler that removed itself inside its began is not recorded and swallows nothing,
        // even if it returned true.
        if (taken && !handler->removed) {
            active->claimers.push_back(handler);
            if (handler->swallows) {
                break;
            }
        }
    }
    // Without a claimer the touch is forgotten, and its later events end at the lookup in deliver.
    if (active->claimers.empty()) {
        std::erase(touches_, active);
    }
}

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const auto& t) { return t->touch.id == id; });
    if (it == touches_.end()) {
        return;
    }
    std::shared_ptr<ActiveTouch> active = *it;
    // Ended and cancelled touches leave the list before the callbacks, so a nested end or cancel
    // for the same touch finds nothing to deliver twice.
    if (phase != Phase::Moved) {
        touches_.erase(it);
    }
    // A touch that goes down at x 10 and moves to 15 and then 18 reports a previous x of 10, then
    // 15; startLocation stays at 10.
    active->touch.previousLocation = active->touch.location;
    active->touch.location = location;
    // remove and cancelTouchForOthers can edit active->claimers during a callback, so the loop
    // walks this copy and looks each handler up in the live list.
    const std::vector<std::shared_ptr<Handler>> claimers = active->claimers;
    for (const auto& handler : claimers) {
        // A handler removed, or whose touch was taken by another, hears nothing more.
        if (handler->removed ||
            std::find(active->claimers.begin(), active->claimers.end(), handler) == active->claimers.end()) {
            continue;
        }
        RefPtr<Node> keep(handler->owner);
        switch (phase) {
            case Phase::Moved:
                handler->delegate->onTouchMoved(active->touch);
                break;
            case Phase::Ended:
                handler->delegate->onTouchEnded(active->touch);
                break;
            case Phase::Cancelled:
                handler->delegate->onTouchCancelled(active->touch);
                break;
        }
    }
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    deliver(id, location, Phase::Moved);
}
void TouchDispatcher::touchEnded(int id, Vec2 location) {
    deliver(id, location, Phase::Ended);
}
void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    deliver(id, location, Phase::Cancelled);
}

void TouchDispatcher::cancelTouchForOthers(const TouchDelegate& keeper, int touchId) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [touchId](const auto& t) { return t->touch.id == touchId; });
    if (it == touches_.end()) {
        return;
    }
    std::shared_ptr<ActiveTouch> active = *it;
    std::vector<std::shared_ptr<Handler>> others;
    // The claimers are dropped before any cancelled goes out, so a nested move no longer reaches
    // them. A keeper calling from its own began is not a claimer yet; touchBegan adds it when it
    // returns true.
    std::erase_if(active->claimers, [&](const auto& handler) {
        if (handler->delegate == &keeper) {
            return false;
        }
        others.push_back(handler);
        return true;
    });
    for (const auto& handler : others) {
        if (!handler->removed) {
            RefPtr<Node> keep(handler->owner);
            handler->delegate->onTouchCancelled(active->touch);
        }
    }
}

void TouchDispatcher::cancelAll() {
    // A copy, since touchCancelled erases from touches_. It goes by id, so a touch that a callback
    // has already ended is passed over.
    const auto touches = touches_;
    for (const auto& touch : touches) {
        touchCancelled(touch->touch.id, touch->touch.location);
    }
}

void TouchDispatcher::clear() {
    // The flag stops loops already running over snapshots; the delegates get no cancelled.
    for (auto& handler : handlers_) {
        handler->removed = true;
    }
    handlers_.clear();
    touches_.clear();
}

struct KeypadDispatcher::Handler {
    Node* owner = nullptr;
    KeypadDelegate* delegate = nullptr;
    int priority = 0;
    uint64_t sequence = 0;
    bool removed = false;
};

KeypadDispatcher::KeypadDispatcher() = default;
KeypadDispatcher::~KeypadDispatcher() = default;

void KeypadDispatcher::add(Node& owner, KeypadDelegate& delegate, int priority) {
    if (contains(delegate)) {
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->owner = &owner;
    handler->delegate = &delegate;
    handler->priority = priority;
    handler->sequence = nextSequence_++;
    handlers_.push_back(std::move(handler));
    owner.noteRegistration(Node::kKeypad);
}

void KeypadDispatcher::remove(const KeypadDelegate& delegate) {
    std::erase_if(handlers_, [&](const auto& handler) {
        if (handler->delegate != &delegate) {
            return false;
        }
        // Tells a running backKey, whose copy still holds this handler, to skip it.
        handler->removed = true;
        return true;
    });
}

void KeypadDispatcher::removeAll(const Node& owner) {
    std::erase_if(handlers_, [&](const auto& handler) {
        if (handler->owner != &owner) {
            return false;
        }
        handler->removed = true;
        return true;
    });
}

bool KeypadDispatcher::contains(const KeypadDelegate& delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const auto& handler) { return handler->delegate == &delegate; });
}

void KeypadDispatcher::backKey() {
    // The copy lets onBackKey add or remove handlers; added ones wait for the next key press.
    auto handlers = handlers_;
    sortByPriority(handlers);
    for (const auto& handler : handlers) {
        if (handler->removed) {
            continue;
        }
        RefPtr<Node> keep(handler->owner);
        if (handler->delegate->onBackKey()) {
            break;
        }
    }
}

void KeypadDispatcher::clear() {
    for (auto& handler : handlers_) {
        handler->removed = true;
    }
    handlers_.clear();
}

}  // namespace eng
