/*
 * Shows a screen's messages one at a time and hands the outcome of each to its continuation. One
 * message can be open in open_ and one more can sit in waiting_, while held_ keeps the waiting one
 * back. A window's answer and a displacement both end in answered(), which clears open_, runs the
 * continuation and then brings up the waiting message. leave() empties both places for a change of
 * screen and returns the message that goes along, if there is one.
 */
#include "Common/Messages.h"

#include <utility>

#include "Common/popups/CutInMessageWindow.h"

namespace {

// Displaced has no counterpart in the window: it comes from this class alone, when a message gives
// way.
Messages::Answer fromWindow(MessageWindow::Answer answer) {
    switch (answer) {
        case MessageWindow::Answer::Confirmed:
            return Messages::Answer::Confirmed;
        case MessageWindow::Answer::Second:
            return Messages::Answer::Second;
        case MessageWindow::Answer::Dismissed:
            break;
    }
    return Messages::Answer::Dismissed;
}

}  // namespace

Messages::Messages(eng::Node& owner) : owner_(owner) {}

Messages::~Messages() {
    if (open_ && open_->window) {
        // The window's callback captures this, so an open window is closed before the object goes.
        open_->window->closeNow();
    }
}

void Messages::show(Message message, Continuation then) {
    // Another message already has the next turn, so the new one is refused at once rather than put
    // ahead of it.
    if (waiting_) {
        if (then) {
            then(Answer::Displaced);
        }
        displace();  // the waiting message follows
        return;
    }
    displace();
    eng::RefPtr<MessageWindow> window = CutInMessageWindow::create();
    // Ties an answer to its message: once message 2 has replaced message 1, a late answer carrying
    // serial 1 no longer matches open_ and is ignored.
    const unsigned serial = ++serial_;
    open_ = Open{std::move(message), std::move(then), window, serial};
    owner_.addChild(window, open_->message.z);
    window->present(open_->message,
                    [this, serial](MessageWindow::Answer answer) { answered(serial, fromWindow(answer)); });
}

void Messages::showWhenClosed(Message message, Continuation then) {
    if (!open_ && !held_) {
        show(std::move(message), std::move(then));
        return;
    }
    // There is a single waiting place, and the message that took it first keeps it.
    if (waiting_) {
        if (then) {
            then(Answer::Displaced);
        }
        return;
    }
    waiting_ = Handed{std::move(message), std::move(then)};
}

void Messages::hold(bool held) {
    held_ = held;
    if (held_ || open_ || !waiting_) {
        return;
    }
    Handed waiting = std::move(*waiting_);
    // Emptied before show(), which would otherwise find a message waiting and refuse this one as
    // displaced.
    waiting_.reset();
    show(std::move(waiting.message), std::move(waiting.then));
}

bool Messages::closeByBackKey() {
    if (!open_) {
        return false;
    }
    open_->window->closeByBackKey();
    return true;
}

void Messages::displace() {
    if (!open_) {
        return;
    }
    open_->window->closeNow();
    answered(open_->serial, Answer::Displaced);
}

void Messages::answered(unsigned serial, Answer answer) {
    if (!open_ || open_->serial != serial) {
        return;
    }
    // Moved out and cleared first, so that the continuation finds no message open and can call
    // show() itself.
    Open ended = std::move(*open_);
    open_.reset();
    ended.window->removeFromParent();
    // A waiting message takes the closed one's place, whose follow-up gives way to it; while the messages are
    // held it waits on for the screen's window to end.
    std::optional<Handed> waiting = held_ ? std::nullopt : std::exchange(waiting_, std::nullopt);
    if (ended.then) {
        ended.then(waiting || waiting_ ? Answer::Displaced : answer);
    }
    if (waiting) {
        // Comes after the continuation, so a message which that opened with show() is displaced in
        // its turn.
        show(std::move(waiting->message), std::move(waiting->then));
    }
}

std::optional<Messages::Handed> Messages::leave() {
    held_ = false;
    if (!open_) {
        // A message that waited behind a window of the screen's own goes as an open one would.
        std::optional<Handed> waiting = std::exchange(waiting_, std::nullopt);
        if (waiting && !waiting->message.followsScreen) {
            if (waiting->then) {
                waiting->then(Answer::Displaced);
            }
            return std::nullopt;
        }
        return waiting;
    }
    Open leaving = std::move(*open_);
    // Cleared before closeNow(), so that answered() ignores any answer the window gives while
    // closing.
    open_.reset();
    leaving.window->closeNow();
    leaving.window->removeFromParent();
    // The waiting message outranks the open one: even an open message with followsScreen set is
    // answered Displaced here, and only the waiting one can go along.
    if (std::optional<Handed> waiting = std::exchange(waiting_, std::nullopt)) {
        if (leaving.then) {
            leaving.then(Answer::Displaced);
        }
        if (waiting->message.followsScreen) {
            return waiting;
        }
        if (waiting->then) {
            waiting->then(Answer::Displaced);
        }
        return std::nullopt;
    }
    if (leaving.message.followsScreen) {
        // The continuation goes along uncalled, so the receiver still has to settle it.
        return Handed{std::move(leaving.message), std::move(leaving.then)};
    }
    if (leaving.then) {
        leaving.then(Answer::Displaced);
    }
    return std::nullopt;
}
