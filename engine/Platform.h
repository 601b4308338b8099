// The services the host gives the engine: the Android activity on a phone, the desktop program on Linux.
// Everything here is called on the main thread and returns at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace eng {

struct TextInputRequest {
    std::string text;         // what the field holds when it opens (UTF-8)
    std::string placeholder;  // shown while it is empty
    uint32_t maxLength = 0;   // characters; 0 for no limit
    bool secret = false;      // a password: shown as dots
};

// Receives what the player types into the one-line input while it is open.
class TextInputClient {
  public:
    // The whole text after each change.
    virtual void textInputChanged(std::string_view utf8) = 0;
    // The input closed: by the return key (true) or otherwise (false).
    virtual void textInputFinished(bool returned) = 0;

  protected:
    ~TextInputClient() = default;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Shows a message with one button and returns at once: nothing waits for the player.
    virtual void showMessageBox(std::string_view title, std::string_view message) = 0;
    // Opens the one-line text input for the client; opening it again replaces the client. After
    // closeTextInput the host no longer calls the client.
    virtual void openTextInput(const TextInputRequest& request, TextInputClient& client) = 0;
    virtual void closeTextInput() = 0;
    // The application's writable files directory, ending in a separator.
    virtual std::string writableDirectory() const = 0;
    // The window's size in pixels this frame.
    virtual Size windowSize() const = 0;
    // The device's language as a two-letter code ("en", "ko", "ja", "zh", …).
    virtual std::string language() const = 0;
};

// The host installs its platform at start (tests install fakes); null until then.
Platform* platform();
void setPlatform(Platform* platform);

// Logs the message and shows it through the platform, without waiting.
void messageBox(std::string_view title, std::string_view message);

}  // namespace eng
