// Screens that a test puts in place of the real ones, and the real ones put back after it. The areas set
// their builders once a process, so a test that left a builder empty (or its own) would leave later tests
// of the same program with a "not available" screen.
//
//     builders_.keep<scenes::Door, scenes::Cave>();  // before an area's registerScenes() replaces them
//     builders_.set<scenes::Door>([this](const scenes::Door& args) { ...; return NotAvailableLayer::scene(...); });
//     ...
//     builders_.restore();  // in TearDown; the destructor does it too
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Common/scenes/SceneTable.h"

namespace testing_support {

class SceneBuilders {
  public:
    SceneBuilders() = default;
    SceneBuilders(const SceneBuilders&) = delete;
    SceneBuilders& operator=(const SceneBuilders&) = delete;
    ~SceneBuilders() { restore(); }

    // Replaces the builder of the record (an empty one opens the "not available" screen).
    template <typename Args>
    void set(scenes::Builder<Args> builder) {
        restores_.push_back(
            [previous = scenes::builder<Args>()]() mutable { scenes::setBuilder<Args>(std::move(previous)); });
        scenes::setBuilder<Args>(std::move(builder));
    }

    // Remembers the builders of the records, to put back after something else (an area's registerScenes)
    // replaces them.
    template <typename... Args>
    void keep() {
        (set<Args>(scenes::builder<Args>()), ...);
    }

    // Puts back what every set replaced, the latest first, so a record set twice gets its first builder.
    void restore() {
        while (!restores_.empty()) {
            std::function<void()> undo = std::move(restores_.back());
            restores_.pop_back();
            undo();
        }
    }

  private:
    std::vector<std::function<void()>> restores_;
};

}  // namespace testing_support
