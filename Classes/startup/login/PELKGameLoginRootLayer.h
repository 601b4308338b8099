// The login screen of this edition. It starts the publisher's SDK and its login on the Java side, asks for
// the push token, fetches the publisher's list of server areas and lets the player choose one (or chooses
// it itself), then sends the game login to the chosen area and moves on to the loading.
#pragma once

#include <string>

#include "startup/login/GameLoginFrame.h"
#include "startup/login/PELK_SelectServerPopup.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class PELKGameLoginRootLayer : public GameLoginFrame, public PELK_SelectServerPopupDelegate {
  public:
    static constexpr std::string_view kAreaListTag = "RequestServerList";
    // The area code of the last area the player chose successfully.
    static constexpr std::string_view kAreaCodeSetting = "strAreaCode";
    static constexpr int kStartTag = 0;
    static constexpr int kServerChangeTag = 1;
    static constexpr double kSdkStepDelay = 0.2;
    static constexpr int kPickerZ = 100;
    // An area whose "status1" is this refuses logins.
    static constexpr int kAreaRefused = 1;

    // The number is not read; the update gate passes 2.
    static eng::RefPtr<eng::Scene> scene(int unused = 2);

    // The SDK's and the platform's results.
    void PELK_Initialize_Return(int code, const char* message) override;
    void PELK_Login_Return(int code, const char* text, const char* ticket, const char* mid) override;
    void PELK_AD_Initialize_Return(int result) override;
    void pushMessageDeviceId(const char* token) override;
    void onEnterForeground() override;
    void onEnterBackground() override;

    // The area picker's report; a null popup means the screen chose by itself.
    void selectPELKServerTouched(PELK_SelectServerPopup* popup, const char* areaCode) override;
    void closePELKServerTouched(PELK_SelectServerPopup* popup) override;

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    // The publisher's floating icon.
    static void PELK_ShowFloatIcon();

    // For the tests and the tour.
    PELK_SelectServerPopup* picker() const { return picker_.get(); }
    ButtonSet::Button* startButton() const { return start_; }
    ButtonSet::Button* serverChangeButton() const { return serverChange_; }
    const std::string& serverName() const;

    PELKGameLoginRootLayer() = default;  // use scene

  protected:
    void onEnterTransitionDidFinish() override;
    void retryPublisherLogin() override;
    void loginRefusalClosed() override;

  private:
    bool init();
    void requestAreaList(bool adAgent, bool withAreaCode999);
    void areaListAnswered(const HttpResponsePacket& answer);
    void refreshRecentServer();
    // Applies the area unless it is refused; true when it was applied.
    bool chooseArea(PELK_SelectServerPopup* popup, const std::string& areaCode);
    void openServerListPopup();
    void removePicker();
    void gameStartButtonTouched();
    void requestLogin();

    eng::Sprite* serverNameBack_ = nullptr;
    eng::Label* serverName_ = nullptr;
    ButtonSet::Button* serverChange_ = nullptr;
    ButtonSet::Button* start_ = nullptr;
    eng::RefPtr<PELK_SelectServerPopup> picker_;
    int sdkLoginResult_ = 0;
    int adInitializeResult_ = 0;
    std::string pushToken_;
};
