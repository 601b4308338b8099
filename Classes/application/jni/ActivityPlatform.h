// The engine's platform on a phone: the message box, the text input and the device language are the
// activity's static methods; the files directory is the application's data directory. The activity's edit
// field reports its whole text after each change, and when it closes.
#pragma once

#include "engine/Platform.h"

class ActivityPlatform final : public eng::Platform {
  public:
    static constexpr const char* kFilesDirectory = "/data/data/com.quenfield.SolvaneSagaCH/";

    static ActivityPlatform& instance();

    // The GL surface's size, as the renderer reports it.
    void setWindowSize(int width, int height);
    // The activity's edit field, while it is open.
    void textChanged(std::string_view utf8);
    void textFinished(bool returned);

    void showMessageBox(std::string_view title, std::string_view message) override;
    void openTextInput(const eng::TextInputRequest& request, eng::TextInputClient& client) override;
    void closeTextInput() override;
    std::string writableDirectory() const override { return kFilesDirectory; }
    eng::Size windowSize() const override { return windowSize_; }
    std::string language() const override;

  private:
    ActivityPlatform() = default;

    eng::Size windowSize_;
    eng::TextInputClient* client_ = nullptr;
};
