#include "desktop/DesktopPlatform.h"

#include <SDL.h>

#include <thread>

#include "support/Utf8.h"

DesktopPlatform::DesktopPlatform(std::string filesDirectory, std::string language, eng::Size windowSize, bool showBoxes)
    : filesDirectory_(std::move(filesDirectory)),
      language_(std::move(language)),
      windowSize_(windowSize),
      showBoxes_(showBoxes) {
    if (!filesDirectory_.ends_with('/')) {
        filesDirectory_ += '/';
    }
}

void DesktopPlatform::showMessageBox(std::string_view title, std::string_view message) {
    messages_.push_back(std::string(title) + ": " + std::string(message));
    if (showBoxes_) {
        // SDL's box waits for its button, so it waits on a thread of its own while the game goes on.
        std::thread([title = std::string(title), message = std::string(message)] {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
        }).detach();
    }
}

void DesktopPlatform::openTextInput(const eng::TextInputRequest& request, eng::TextInputClient& client) {
    client_ = &client;
    request_ = request;
    text_ = request.text;
    SDL_StartTextInput();
}

void DesktopPlatform::closeTextInput() {
    client_ = nullptr;
    SDL_StopTextInput();
}

void DesktopPlatform::typeText(std::string_view utf8) {
    if (!client_) {
        return;
    }
    // Character by character, so that the limit never cuts one in half.
    std::size_t count = support::utf8Length(text_);
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t end = i + 1;
        while (end < utf8.size() && support::isUtf8Continuation(utf8[end])) {
            ++end;
        }
        if (request_.maxLength != 0 && count >= request_.maxLength) {
            break;
        }
        text_.append(utf8.substr(i, end - i));
        ++count;
        i = end;
    }
    client_->textInputChanged(text_);
}

void DesktopPlatform::deleteBackward() {
    if (!client_ || text_.empty()) {
        return;
    }
    std::size_t end = text_.size() - 1;
    while (end > 0 && support::isUtf8Continuation(text_[end])) {
        --end;
    }
    text_.resize(end);
    client_->textInputChanged(text_);
}

void DesktopPlatform::finishTextInput(bool returned) {
    if (eng::TextInputClient* client = client_) {
        closeTextInput();
        client->textInputFinished(returned);
    }
}
