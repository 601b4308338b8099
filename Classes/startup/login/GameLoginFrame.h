// The frame that every edition's login screen is built on: the sky with the logo, the two airships and the
// white flash, the cloud cover, the login's messages (each with a kind that decides what closing it does),
// the choice of a server's addresses and the game login itself (command 1002) with the session it leaves.
// An edition's screen adds its own SDK steps, the way the player picks a server, and the login's values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

#include "Common/XBaseLayer.h"

struct LoginRequest;
struct HttpResponsePacket;
namespace eng {
class LayerColor;
class Sprite;
}  // namespace eng

class GameLoginFrame : public XBaseLayer {
  public:
    // What closing a message of the login does (the table in messageClosed).
    enum class MessageKind {
        NetworkError = 0,    // restart at the logo
        LoginRefused = 1,    // a blocked or refused account: stay
        AreaRefused = 2,     // stay
        SdkLoginFailed = 3,  // try the publisher's login again, or ask whether to quit
        QuitQuestion = 4,    // quit, or try the publisher's login again
    };

    static constexpr std::string_view kLoginTag = "RequestLogin";
    // The login's own requests time out sooner than the loading's downloads.
    static constexpr int kConnectTimeout = 15;
    static constexpr int kTotalTimeout = 15;
    static constexpr double kNextSceneDelay = 0.2;

    // Derives every server address from a server's base address: the API, the tables and their versions.
    static void applyServer(std::string_view serverUrl, std::int32_t serverNo);

    // The cloud cover over the sky and the airships flying in, then the logo.
    void startIntroAnimation();

    // The kind of the open message, if one is open.
    bool isMessageOpen() const { return messages_.isOpen(); }
    MessageKind openMessageKind() const { return openKind_; }

  protected:
    GameLoginFrame() = default;

    // How an edition's login lays the frame out.
    struct FrameLook {
        std::string_view background;      // a still picture by its top left, or an animation at the centre
        bool animatedBackground = false;  // the background plays its "start" section over and over
        eng::Vec2 logoAt{395, 115};
        int flashZ = 8;
    };

    // The scene set-up of every login: the time-outs, the scene number 3, no promotion, an empty back stack,
    // and the sky of the frame.
    bool initFrame(std::string_view background) { return initFrame(FrameLook{.background = background}); }
    bool initFrame(const FrameLook& look);

    // The frame's pieces, for the edition's animations and layouts.
    eng::Sprite* logo() const { return logo_; }

    // Busy: the screen waits for the SDK or the server and takes no touches.
    void setWaiting(bool waiting);
    bool isWaiting() const { return gates_.isClosed(InputGate::Request); }
    // A window of the screen (the server picker) is open.
    void setWindowOpen(bool open) { gates_.set(InputGate::Window, open || messages_.isOpen()); }

    // The busy circle at the centre: after the delay it shows and turns half a turn a second, and the screen
    // waits; stopping it hides it again.
    void startProgressCircle(double delay);
    void stopProgressCircle();
    bool isCircleTurning() const;

    // One message with the button (by default "common_001"); closing it runs messageClosed.
    void showMessage(const std::string& text, MessageKind kind, std::string_view buttonKey = "common_001");
    // What each kind does on closing; confirmed is true for the button, false for the close mark or the back key.
    virtual void messageClosed(MessageKind kind, bool confirmed);
    // The edition's publisher login, asked again after a failed one.
    virtual void retryPublisherLogin() {}
    // A refused login has been closed: the player may press start again.
    virtual void loginRefusalClosed() {}

    // The first step of every answer of the login screens: false when the answer was taken care of here
    // (missing, or a transport failure: one silent resend, then the network message).
    bool answerArrived(XBaseHttpClientFile* sender, HttpResponsePacket* response);

    // Command 1002: the session reset, the counters of the other screens back to 0, then the request.
    void requestApiLogin(LoginRequest values);
    // The answer of 1002: the session is stored, then the loading follows or a message says why not.
    void loginAnswered(XBaseHttpClientFile& sender, const HttpResponsePacket& answer);

  private:
    void startLogoAnimation();
    void moveToLoading();

    eng::Sprite* logo_ = nullptr;
    eng::Sprite* leftAirship_ = nullptr;
    eng::Sprite* rightAirship_ = nullptr;
    eng::LayerColor* flash_ = nullptr;
    eng::Sprite* circle_ = nullptr;
    MessageKind openKind_ = MessageKind::NetworkError;
};
