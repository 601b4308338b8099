// The engine's platform on the desktop: messages shown in a box of their own, the one-line text input fed
// from the keyboard, the files directory and language from the command line.
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

class DesktopPlatform final : public eng::Platform {
  public:
    // With showBoxes false (tests, no display) messages are only kept.
    DesktopPlatform(std::string filesDirectory, std::string language, eng::Size windowSize, bool showBoxes);

    void showMessageBox(std::string_view title, std::string_view message) override;
    void openTextInput(const eng::TextInputRequest& request, eng::TextInputClient& client) override;
    void closeTextInput() override;
    std::string writableDirectory() const override { return filesDirectory_; }
    eng::Size windowSize() const override { return windowSize_; }
    std::string language() const override { return language_; }

    // The keyboard, while the text input is open: typed text (UTF-8), the backspace key, and the return
    // key (true) or Escape (false), which close it.
    bool isTextInputOpen() const { return client_ != nullptr; }
    void typeText(std::string_view utf8);
    void deleteBackward();
    void finishTextInput(bool returned);

    // Every message shown so far, as "title: message".
    const std::vector<std::string>& messages() const { return messages_; }

  private:
    std::string filesDirectory_;
    std::string language_;
    eng::Size windowSize_;
    bool showBoxes_;
    std::vector<std::string> messages_;
    eng::TextInputClient* client_ = nullptr;
    eng::TextInputRequest request_;
    std::string text_;
};
