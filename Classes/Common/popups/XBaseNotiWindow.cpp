/*
 * Plays queued notification animations by letting the end of one section start the next. For the
 * queue 2, 4 it plays notification2, then notification4 when that ends, and after that it pauses
 * and hides. The animation node reports to this window as its listener, which is what keeps the
 * chain going.
 */
#include "Common/popups/XBaseNotiWindow.h"

#include <fmt/format.h>

#include "Common/Builders.h"

eng::RefPtr<XBaseNotiWindow> XBaseNotiWindow::create(XBaseNotiWindowTouchDelegate* delegate, int mentType) {
    eng::RefPtr<XBaseNotiWindow> window = eng::makeRef<XBaseNotiWindow>();
    window->init(delegate, mentType);
    return window;
}

void XBaseNotiWindow::init(XBaseNotiWindowTouchDelegate* delegate, int mentType) {
    mentType_ = mentType;
    delegate_ = delegate;
    animation_ = eng::AnimationNode::create("UIAnimation/noti_window.sam", this);
    ui::place(*this, animation_, {.at = {400, 240}, .z = 1});
    // With no buttons the registration never takes a touch: they all pass to the village below.
    setTouchEnabled(true, kTouchPriority, true);
}

bool XBaseNotiWindow::onTouchBegan(const eng::Touch& /*touch*/) {
    return false;
}

// A new queue replaces the old one, so types still waiting are dropped, and its first type starts
// without waiting for the running section.
void XBaseNotiWindow::startNotiAnimation(std::deque<int> types) {
    if (types.empty()) {
        return;
    }
    queue_ = std::move(types);
    playNext();
}

// The queue must not be empty here, since front and pop_front on an empty deque are undefined;
// both callers test it first.
void XBaseNotiWindow::playNext() {
    const int type = queue_.front();
    queue_.pop_front();
    notiAnimationByMentType(type);
}

void XBaseNotiWindow::notiAnimationByMentType(int type) {
    if (type >= 1 && type <= 4) {
        animation_->setVisible(true);
        animation_->play(fmt::format("notification{}", type));
    }
}

void XBaseNotiWindow::OnAnimSectionEnd(int /*id*/, const std::string& /*section*/) {
    if (!queue_.empty()) {
        playNext();
        return;
    }
    animation_->pause();
    animation_->setVisible(false);
}

void XBaseNotiWindow::deleteTouched() {
    setTouchEnabled(false);
}
