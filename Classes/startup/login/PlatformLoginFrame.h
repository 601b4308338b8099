// The login frame of the editions whose accounts live on an outside platform (the messenger platform, the
// social network with its device login, the first publisher). On top of the sky of GameLoginFrame it keeps
// what their logins share: the busy circle, the login kind of the last button tapped, the friends' profile
// pictures, the push permission, the chain of device facts, the game login with its messages, the resend of
// a purchase that never reached the server, and the move to the door or to character creation.
// An edition's screen adds its buttons, the platform's answers and the values of its login.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "startup/login/GameLoginFrame.h"

struct xLoginData;

// A purchase that the store completed and the server has not confirmed: five words of the file
// "<user number>_purchase.txt" (server number, store code, the pay country and the store's two proofs).
struct PendingPurchase {
    std::int32_t serverNo = 0;
    std::int32_t storeCode = 0;
    std::string payCountry;
    std::string proof1;
    std::string proof2;
};

class PlatformLoginFrame : public GameLoginFrame {
  public:
    static constexpr int kLoginButtonTag = 7;
    static constexpr int kGuestButtonTag = 8;
    static constexpr int kNoButton = -1;
    static constexpr std::string_view kPayInfoTag = "payinfo";
    // Profile pictures lie in this folder of the files directory, named after the friend's id.
    static constexpr std::string_view kImageFolder = "MumbiImage/";
    // A list's walk stops right after a download that takes the count above this.
    static constexpr int kDownloadLimit = 50;

    // The file name of a user's pending purchase.
    static std::string purchaseFileName(std::int32_t userNo);
    // The words of a pending-purchase file; none when it is damaged (fewer than two words, or a number that
    // does not read).
    static std::optional<PendingPurchase> readPurchase(std::string_view contents);
    // Where a friend's picture is kept, or "" when the id cannot name a file.
    static std::string profileImagePath(std::string_view friendId);

    // For the tests and the tour.
    int pressedTag() const { return pressedTag_; }
    bool isLoggedIn() const { return loggedIn_; }
    bool hasCharacter() const { return hasCharacter_; }
    std::int32_t userNumber() const { return userNo_; }
    int downloadsAsked() const { return downloadsAsked_; }
    int downloadsDone() const { return downloadsDone_; }

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

  protected:
    PlatformLoginFrame() = default;

    // The continuation of an SDK answer, after the edition's step delay (on the main thread in any case).
    void later(std::string key, std::function<void()> step);
    void setStepDelay(double seconds) { stepDelay_ = seconds; }
    double stepDelay() const { return stepDelay_; }

    // The login kind: the last button tapped (7 login, 8 guest), -1 once the finger slid off a button.
    void setPressedTag(int tag) { pressedTag_ = tag; }
    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    void setHasCharacter(bool has) { hasCharacter_ = has; }

    // The friends' profile pictures, then the push permission.
    void downloadProfileImages(const PlatformFriendList* appFriends, const PlatformFriendList* friends,
                               std::string_view tag);
    // The push permission is asked after the pictures; its answer starts the device facts.
    void callGetAllowPushReturn();
    // The device's UUID, system version, name and Wi-Fi address, a step apart, then requestApiLogin.
    void startDeviceFacts();
    virtual void requestApiLogin() = 0;
    // The game login with the edition's values.
    void sendLogin(LoginRequest values);
    // The messenger platform's form of it, which the first publisher's login sends too.
    void sendMessengerLogin(int type, const std::string& pushToken);

    // The messages of these logins: the network message (with the HTTP status in debug mode), the server
    // message (three numbers in debug mode), and a refusal that leaves the screen blocked.
    void showNetworkMessage(int httpStatus = 0);
    void showServerMessage(int httpStatus, int rs, int rc);
    void showBlockMessage(std::string_view key);
    // A refusal of the publisher (the first publisher's variant): closing it restarts at the logo.
    void showPublisherRefusal(std::string_view key);
    void loginRefusalClosed() override;

    // What the edition decides once the login answer's session is stored; the default refuses a blocked
    // account and a return value of 1000 or more, and otherwise goes on.
    virtual void loginAccepted(XBaseHttpClientFile& sender, const xLoginData& login);
    // Releases the answer, then resends a pending purchase or moves on.
    void proceedAfterLogin(XBaseHttpClientFile& sender);
    // Whether the scene may leave for the door or character creation (the logged-in flag by default).
    virtual bool mayMoveOn() const { return loggedIn_; }
    // The door (an existing character) or character creation, after the step delay.
    virtual void nextSceneMove();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;

  private:
    void loginAnswered(XBaseHttpClientFile& sender, const HttpResponsePacket& answer);
    bool checkPurchase();
    void purchaseAnswered(XBaseHttpClientFile& sender, const HttpResponsePacket& answer);
    void deletePurchase();
    void imageDownloaded(XBaseHttpClientFile& sender);
    int queueDownloads(const PlatformFriendList& list, std::string_view tag, int counted);

    double stepDelay_ = 0.1;
    int pressedTag_ = kNoButton;
    bool loggedIn_ = false;
    bool hasCharacter_ = false;
    bool blocked_ = false;
    bool touchOnButton_ = false;
    std::int32_t userNo_ = 0;
    int downloadsAsked_ = 0;
    int downloadsDone_ = 0;
    std::string imageTag_;
};
