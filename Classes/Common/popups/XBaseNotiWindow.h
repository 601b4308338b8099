// The short notification animations in the middle of the village, played one after another from a queue
// of notification types; when the queue runs dry the animation pauses and hides. It takes no touches.
#pragma once

#include <deque>
#include <string>

#include "engine/Layer.h"
#include "engine/animation/AnimationNode.h"

// Reserved for a window that reacts to touches; this one never calls it.
class XBaseNotiWindowTouchDelegate {
  protected:
    ~XBaseNotiWindowTouchDelegate() = default;
};

class XBaseNotiWindow : public eng::Layer, private eng::AnimationListener {
  public:
    static constexpr int kTouchPriority = -2;

    static eng::RefPtr<XBaseNotiWindow> create(XBaseNotiWindowTouchDelegate* delegate, int mentType);

    // Plays the types in order (1 to 4); nothing when empty.
    void startNotiAnimation(std::deque<int> types);
    // Plays the section of one type; any other type plays nothing, and the queue stops there.
    void notiAnimationByMentType(int type);
    // Lets the touch registration go; the owner calls it when it is destroyed.
    void deleteTouched();

    int mentType() const { return mentType_; }
    eng::AnimationNode* animation() const { return animation_.get(); }
    const std::deque<int>& queue() const { return queue_; }

    bool onTouchBegan(const eng::Touch& touch) override;

    XBaseNotiWindow() = default;  // use create

  private:
    void init(XBaseNotiWindowTouchDelegate* delegate, int mentType);
    void playNext();
    void OnAnimSectionEnd(int id, const std::string& section) override;

    XBaseNotiWindowTouchDelegate* delegate_ = nullptr;
    eng::RefPtr<eng::AnimationNode> animation_;
    std::deque<int> queue_;
    int mentType_ = 1;
};
