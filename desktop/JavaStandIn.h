// The Java side on the desktop, with no JVM: the activity's static methods answered the way the publisher
// SDK and the phone would. Every answer reaches the game on the main thread in a later frame, when the host
// calls deliverPending() before the frame, just as the activity posts its results to the renderer's thread.
// Tests can script failures. A web or store address is shown to the player, never opened.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/JavaCallbacks.h"
#include "support/JavaSide.h"

class JavaStandIn final : public JavaSide {
  public:
    struct Host {
        // Shows a text to the player (the web page and store link stand-ins).
        std::function<void(std::string_view title, std::string_view text)> show;
        // The game asked to end the process.
        std::function<void()> exit;
    };

    JavaStandIn(std::string account, Host host);

    bool callVoid(std::string_view method, std::string_view signature, Args args) override;
    std::optional<std::int32_t> callInt(std::string_view method, std::string_view signature, Args args) override;
    std::optional<std::string> callString(std::string_view method, std::string_view signature, Args args) override;

    // Hands the game the answers queued before this call; answers queued meanwhile wait for the next one.
    void deliverPending();
    bool hasPending() const { return !pending_.empty(); }

    // The next answer to `method` carries `code` in place of success: the SDK's result code, or the value
    // for the one-number answers (network status, update check, update result).
    void failNext(std::string_view method, int code);
    // Every method called so far, in order, for tests.
    const std::vector<std::string>& calls() const { return calls_; }

    // The values the login gives for an account: the same every time for the same name.
    static std::string memberId(std::string_view account);
    static std::string loginTicket(std::string_view account);

    // The other editions' platforms. Each platform names the player after the account with a prefix of its own
    // ("mumbi", "guest", "yarro", "facebook", "device"), so that their players never meet this edition's.
    static std::string platformUserId(std::string_view platform, std::string_view account);
    static std::string platformToken(std::string_view platform, std::string_view account);
    // The friend lists the messenger platform and the social network give; both empty until set. An image
    // address that is a plain name is taken as a picture of the platform's host (kPlatformUrlSetting).
    void setFriends(PlatformFriendList appFriends, PlatformFriendList friends);
    // Whether the platforms log the player in by themselves at start (as after an earlier login).
    bool remembersMumbi() const { return mumbiRemembered_; }
    bool remembersYarro() const { return yarroRemembered_; }

    static constexpr int kNetworkWifi = 1;
    static constexpr int kUpdateNone = 0;
    static constexpr int kUpdateRestartGate = 2;

  private:
    int resultFor(const std::string& method, int success);
    void later(std::function<void()> answer) { pending_.push_back(std::move(answer)); }

    void answerFriends(bool facebook);
    // Asks the local server to credit a paid order (its stand-in route); false when it did not.
    bool creditPayment(std::string_view productId, std::string_view orderId) const;

    std::string account_;
    Host host_;
    PlatformFriendList appFriends_;
    PlatformFriendList friends_;
    bool mumbiRemembered_ = false;
    bool mumbiGuest_ = false;
    bool yarroRemembered_ = false;
    bool deviceAccount_ = true;
    bool pushAllowed_ = true;
    std::deque<std::function<void()>> pending_;
    std::map<std::string, std::deque<int>, std::less<>> failures_;
    std::vector<std::string> calls_;
};
