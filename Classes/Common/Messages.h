// A screen's messages: at most one on screen, each shown with its continuation, which hears once how it
// ended. A message that another takes the place of ends as displaced, never as confirmed, so a question that
// an error pushes aside counts as cancelled.
//
//     messages().show({.text = text("shopscene_004"), .button = text("common_000")},
//                     [this](Messages::Answer answer) { if (answer == Messages::Answer::Confirmed) buy(); });
//
// The window is the message popup (XBasePopupCutIn through CutInMessageWindow); Messages decides what is
// shown and what follows.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Layer.h"

class Messages;

struct Message {
    std::string text;
    std::string button;        // the label of the only button, or of the first of two
    std::string button2;       // not empty: a second button
    std::string button1Image;  // of the first of two buttons; empty for the standard button
    int z = 101;
    // An error of the answer ladder: when the screen is replaced before the player closed it, the running
    // screen shows it again, so that its continuation still runs.
    bool followsScreen = false;
};

// What the message popup does for Messages. The window calls `answered` once, after it has closed.
class MessageWindow : public eng::Layer {
  public:
    enum class Answer { Confirmed, Second, Dismissed };
    virtual void present(const Message& message, std::function<void(Answer)> answered) = 0;
    // Closes as by the close mark (the back key's way).
    virtual void closeByBackKey() = 0;
    // Closes at once without an answer (displaced).
    virtual void closeNow() = 0;
};

class Messages {
  public:
    enum class Answer {
        Confirmed,  // the (first) button
        Second,     // the second button
        Dismissed,  // the close mark or the back key
        Displaced,  // another message took its place, or it went with its screen
    };
    using Continuation = std::function<void(Answer)>;
    explicit Messages(eng::Node& owner);
    ~Messages();
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    // Shows the message; an open one ends first, as displaced. While a message waits (showWhenClosed), the
    // waiting one comes first: this one ends at once as displaced.
    void show(Message message, Continuation then = {});
    // Shows the message once the open one closes, at once when none is open. The open message stays until
    // the player closes it, and then hears Displaced: what it would have done gives way to the waiting one.
    // One message waits at a time; a later one ends at once as displaced.
    void showWhenClosed(Message message, Continuation then = {});
    bool isWaiting() const { return waiting_.has_value(); }
    // While the screen shows a window of its own that is not a message (a reward, a rank change), a message
    // given to showWhenClosed waits for its end as it would for an open message's; releasing shows it.
    void hold(bool held);
    bool isHeld() const { return held_; }
    bool isOpen() const { return open_.has_value(); }
    // The open message, if any.
    const Message* current() const { return open_ ? &open_->message : nullptr; }
    // The back key's step: closes the open message as by its close mark; false when none is open.
    bool closeByBackKey();
    // Ends the open message as displaced, at once.
    void displace();
    // A message taken from a screen that leaves, to be shown again on the screen that follows.
    struct Handed {
        Message message;
        Continuation then;
    };
    // The owner leaves: returns the open message when it follows the screen, or the one that waits behind it;
    // any other ends as displaced.
    std::optional<Handed> leave();

  private:
    struct Open {
        Message message;
        Continuation then;
        eng::RefPtr<MessageWindow> window;
        unsigned serial = 0;
    };
    void answered(unsigned serial, Answer answer);

    eng::Node& owner_;
    std::optional<Open> open_;
    std::optional<Handed> waiting_;  // only while a message is open or the messages are held
    bool held_ = false;
    unsigned serial_ = 0;
};
