#include "Common/Messages.h"

#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/NodeUtil.h"
#include "Common/popups/SpeakerWindow.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

// The window until the popups register theirs: the speaker frame, the text, one or two buttons and the close
// mark, taking every touch at the message popup's priority.
class PlainMessageWindow : public MessageWindow {
  public:
    PlainMessageWindow() : buttons_(*this) {}

    void present(const Message& message, std::function<void(Answer)> answered) override {
        answered_ = std::move(answered);
        addSpeakerWindow(*this, message.text);
        const bool two = !message.button2.empty();
        addButton(two ? 360 : 440, message.button, Answer::Confirmed);
        if (two) {
            addButton(520, message.button2, Answer::Second);
        }
        buttons_.add("Common/common_close_button.png", {.at = {655, 133}, .anchor = ui::kTopLeft},
                     [this] { finish(Answer::Dismissed); });
        setTouchEnabled(true, kTouchPriority, true);
    }
    void closeByBackKey() override { finish(Answer::Dismissed); }
    void closeNow() override {
        answered_ = nullptr;
        setTouchEnabled(false);
    }

    bool onTouchBegan(const eng::Touch& touch) override {
        buttons_.touchBegan(touch);
        return true;
    }
    void onTouchMoved(const eng::Touch& touch) override { buttons_.touchMoved(touch); }
    void onTouchEnded(const eng::Touch& touch) override { buttons_.touchEnded(touch); }
    void onTouchCancelled(const eng::Touch& touch) override { buttons_.touchCancelled(touch); }

  private:
    static constexpr int kTouchPriority = -3;

    void addButton(float x, const std::string& label, Answer answer) {
        ButtonSet::Button* button = buttons_.add("Common/common_button.png", {.at = {x, 307}, .anchor = ui::kTopLeft},
                                                 [this, answer] { finish(answer); });
        if (button) {
            eng::Label* caption = ui::addLabel(*this, label, {.size = 17});
            caption->setPosition(getSpriteCenterPos(button->sprite()));
        }
    }
    void finish(Answer answer) {
        setTouchEnabled(false);
        if (auto answered = std::exchange(answered_, nullptr)) {
            answered(answer);
        }
    }

    ButtonSet buttons_;
    std::function<void(Answer)> answered_;
};

Messages::WindowFactory& windowFactory() {
    static Messages::WindowFactory factory;
    return factory;
}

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

void Messages::setWindowFactory(WindowFactory factory) {
    windowFactory() = std::move(factory);
}

Messages::Messages(eng::Node& owner) : owner_(owner) {}

Messages::~Messages() {
    if (open_ && open_->window) {
        open_->window->closeNow();
    }
}

void Messages::show(Message message, Continuation then) {
    displace();
    eng::RefPtr<MessageWindow> window = windowFactory() ? windowFactory()() : eng::makeRef<PlainMessageWindow>();
    const unsigned serial = ++serial_;
    open_ = Open{std::move(message), std::move(then), window, serial};
    owner_.addChild(window, open_->message.z);
    window->present(open_->message,
                    [this, serial](MessageWindow::Answer answer) { answered(serial, fromWindow(answer)); });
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
    Open ended = std::move(*open_);
    open_.reset();
    ended.window->removeFromParent();
    if (ended.then) {
        ended.then(answer);
    }
}

std::optional<Messages::Handed> Messages::leave() {
    if (!open_) {
        return std::nullopt;
    }
    Open leaving = std::move(*open_);
    open_.reset();
    leaving.window->closeNow();
    leaving.window->removeFromParent();
    if (leaving.message.followsScreen) {
        return Handed{std::move(leaving.message), std::move(leaving.then)};
    }
    if (leaving.then) {
        leaving.then(Answer::Displaced);
    }
    return std::nullopt;
}
