// A root layer for platform tests that writes down every Java result, touch and back key it hears, one line
// each, such as "login 0 ticket mid" or "touch began 0 10,470".
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/JavaCallbacks.h"

// Records what the platform sends to the game as plain text, so a test can compare whole sequences
// of events. Each override turns one callback into a line through say, which appends it to heard,
// the only state the class adds. Java results, touches and the back key share that one list, so
// their order relative to each other is kept. A test calls show first, triggers events, then reads
// heard from the returned layer.
class ListeningLayer final : public eng::Layer, public JavaCallbacks {
  public:
    // Nothing in this class clears the list, so a test that reuses a layer must allow for the
    // earlier lines or clear them itself.
    std::vector<std::string> heard;

    // Shows a new scene with a listening layer as its first child, after a fade when fadeSeconds > 0.
    static eng::RefPtr<ListeningLayer> show(double fadeSeconds = 0) {
        auto scene = eng::Scene::create();
        auto layer = eng::makeRef<ListeningLayer>();
        scene->addChild(layer);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        eng::Director::instance().replaceScene(scene, fadeSeconds);
        // Steps the director once before the layer is handed out. The zero step adds no time, so a
        // fade passed to show still has its full length to run.
        eng::Director::instance().step(0);
        return layer;
    }

    // fmt throws on a null C string, so the token must not be null. The same holds for the ticket,
    // mid and text that the login and ticket results print.
    void pushMessageDeviceId(const char* token) override { say("push {}", token); }
    void PELK_Initialize_Return(int code, const char*) override { say("init {}", code); }
    void PELK_Login_Return(int code, const char*, const char* ticket, const char* mid) override {
        say("login {} {} {}", code, ticket, mid);
    }
    void PELK_GetTicket_Return(int code, const char* text, const char* ticket) override {
        say("ticket {} {} {}", code, text, ticket);
    }
    void PELK_Logout_Return(int code, const char*) override { say("logout {}", code); }
    void PELK_GetProductConfiguration_Return(int code, const char*, const char*) override { say("product {}", code); }
    void PELK_GetAreaConfiguration_Return(int code, const char*, const char*) override { say("area {}", code); }
    void PELK_Pay_Return(int code, const char*) override { say("pay {}", code); }
    void PELK_UPDATE_recvCheckUpdateSDK(int result) override { say("update check {}", result); }
    void PELK_UPDATE_recvNetworkStatus(int status) override { say("network {}", status); }
    void PELK_UPDATE_recvUpdateProcess(int progress) override { say("progress {}", progress); }
    void PELK_UPDATE_recvUpdateResult(int result) override { say("update {}", result); }
    void finishedVideo() override { say("video"); }
    // Written as 1 or 0, while the other flags go to fmt as bool and come out as true or false:
    // "cross 1", but "push allowed true".
    void crossPromotionReturn(bool done) override { say("cross {}", done ? 1 : 0); }
    void getAllowPushReturn(bool allowed) override { say("push allowed {}", allowed); }
    void setAllowPushReturn(bool allowed) override { say("push set {}", allowed); }
    void unregisterSuccessYarro(bool ok) override { say("unregistered {}", ok); }
    void logoutYarroResult(int code) override { say("logged out {}", code); }
    void messageSuccessMumbi(int result) override { say("messenger message {}", result); }
    void messageSuccessFacebook(int result) override { say("social message {}", result); }

    // Accepts the touch wherever it lands, with no check against any bounds.
    bool onTouchBegan(const eng::Touch& touch) override {
        say("touch began {} {},{}", touch.id, touch.location.x, touch.location.y);
        return true;
    }
    void onTouchMoved(const eng::Touch& touch) override {
        say("touch moved {} {},{}", touch.id, touch.location.x, touch.location.y);
    }
    void onTouchEnded(const eng::Touch& touch) override {
        say("touch ended {} {},{}", touch.id, touch.location.x, touch.location.y);
    }
    bool onBackKey() override {
        say("back");
        return true;
    }

  private:
    // The format string is a fmt::format_string, so under C++20 a placeholder that doesn't fit its
    // argument fails the build instead of the test.
    template <typename... Args>
    void say(fmt::format_string<Args...> format, Args&&... args) {
        heard.push_back(fmt::format(format, std::forward<Args>(args)...));
    }
};
