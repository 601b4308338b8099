/*
 * Keeps one list of observers by owner and name, and calls the handlers whose name is posted.
 * Posting walks a copy of the list whose entries are shared, so removal both erases an entry and
 * marks it, which silences it in posts already under way.
 */
#include "engine/Notifications.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {

struct NotificationCenter::Observer {
    // Only compared, never dereferenced, so a plain object must end its observations before it
    // dies.
    const void* owner = nullptr;
    Node* node = nullptr;  // kept alive during the call when set
    std::string name;
    Handler handler;
    bool removed = false;
};

NotificationCenter& NotificationCenter::instance() {
    // Never deleted, so a node destroyed at program exit can still reach it.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const void* observer, std::string name, Handler handler) {
    if (isObserving(observer, name)) {
        return;
    }
    auto entry = std::make_shared<Observer>();
    entry->owner = observer;
    entry->name = std::move(name);
    entry->handler = std::move(handler);
    observers_.push_back(std::move(entry));
}

void NotificationCenter::addObserver(Node& observer, std::string name, Handler handler) {
    // Checked here as well because back() below must be the entry just added; after a refused
    // duplicate it would be some other observer's.
    if (isObserving(&observer, name)) {
        return;
    }
    addObserver(static_cast<const void*>(&observer), std::move(name), std::move(handler));
    observers_.back()->node = &observer;
    observer.noteRegistration(Node::kObservers);
}

void NotificationCenter::removeObserver(const void* observer, std::string_view name) {
    std::erase_if(observers_, [&](const auto& entry) {
        if (entry->owner != observer || entry->name != name) {
            return false;
        }
        entry->removed = true;
        return true;
    });
}

void NotificationCenter::removeAllObservers(const void* observer) {
    std::erase_if(observers_, [&](const auto& entry) {
        if (entry->owner != observer) {
            return false;
        }
        entry->removed = true;
        return true;
    });
}

bool NotificationCenter::isObserving(const void* observer, std::string_view name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& entry) { return entry->owner == observer && entry->name == name; });
}

void NotificationCenter::post(std::string_view name, Ref* object) {
    const auto observers = observers_;
    for (const auto& entry : observers) {
        if (entry->removed || entry->name != name) {
            continue;
        }
        // Null for a plain observer, and then nothing is held.
        RefPtr<Node> keep(entry->node);
        entry->handler(object);
    }
}

void NotificationCenter::clear() {
    // A post in progress still holds these entries in its copy, so emptying the list alone would
    // not stop it.
    for (auto& entry : observers_) {
        entry->removed = true;
    }
    observers_.clear();
}

}  // namespace eng
