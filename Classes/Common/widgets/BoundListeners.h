// One piece's own listener, bound to its owner's handler for that piece alone: an owner of several
// animations or count-downs gives each its own, so the handler that runs says which piece ended, and no
// piece is told apart by a number or a pointer. The owner keeps the listener for as long as the piece.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "Common/widgets/XBaseTimeLabel.h"
#include "engine/animation/AnimationNode.h"

// An animation's section has ended.
class AnimationEnds final : public eng::AnimationListener {
  public:
    explicit AnimationEnds(std::function<void(const std::string& section)> handler) : handler_(std::move(handler)) {}
    AnimationEnds(const AnimationEnds&) = delete;
    AnimationEnds& operator=(const AnimationEnds&) = delete;

    void OnAnimSectionEnd(int /*id*/, const std::string& section) override {
        if (handler_) {
            handler_(section);
        }
    }

  private:
    std::function<void(const std::string&)> handler_;
};

// A count-down has reached its end.
class TimeUpHandler final : public XBaseTimeLabelDelegate {
  public:
    explicit TimeUpHandler(std::function<void()> handler) : handler_(std::move(handler)) {}
    TimeUpHandler(const TimeUpHandler&) = delete;
    TimeUpHandler& operator=(const TimeUpHandler&) = delete;

    void endTimeup(XBaseTimeLabel* /*label*/) override {
        if (handler_) {
            handler_();
        }
    }

  private:
    std::function<void()> handler_;
};
