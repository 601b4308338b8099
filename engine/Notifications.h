// Named notifications on the main thread, such as the one posted when the GL context comes back. An
// observer is any object; a node's observations end with it and it stays alive while it is notified.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;
class Ref;

class NotificationCenter {
  public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    // Observing the same name again with the same observer keeps the first handler.
    void addObserver(const void* observer, std::string name, Handler handler);
    void addObserver(Node& observer, std::string name, Handler handler);
    void removeObserver(const void* observer, std::string_view name);
    void removeAllObservers(const void* observer);
    bool isObserving(const void* observer, std::string_view name) const;

    // Calls the observers of the name in the order they began to observe. Observers added during the
    // post first hear the next one; observers removed during it hear nothing more.
    void post(std::string_view name, Ref* object = nullptr);

    void clear();

  private:
    struct Observer;
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace eng
