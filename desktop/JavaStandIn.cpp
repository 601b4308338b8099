#include "desktop/JavaStandIn.h"

#include <sys/utsname.h>

#include <array>
#include <cstdint>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/net/HttpTransfer.h"
#include "support/JavaRouters.h"
#include "support/ServiceSettings.h"

namespace {

constexpr std::string_view kVoid = "()V";
constexpr std::string_view kText = "(Ljava/lang/String;)V";
constexpr std::string_view kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kFourTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kNumber = "(I)V";
constexpr std::string_view kReturnsText = "()Ljava/lang/String;";
constexpr std::string_view kReturnsNumber = "()I";
constexpr std::string_view kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

constexpr std::string_view kClientVersion = "1.0.0";
constexpr std::string_view kPayCountry = "CN";
// The SDK's code for a payment that did not go through.
constexpr int kPaymentFailed = 1;

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    }
    return hash;
}

std::string_view textArg(JavaSide::Args args, std::size_t index) {
    const auto* text = index < args.size() ? std::get_if<std::string_view>(&args[index]) : nullptr;
    return text ? *text : std::string_view();
}

std::string osVersion() {
    utsname name{};
    return uname(&name) == 0 ? std::string(name.release) : std::string("unknown");
}

}  // namespace

JavaStandIn::JavaStandIn(std::string account, Host host) : account_(std::move(account)), host_(std::move(host)) {}

std::string JavaStandIn::memberId(std::string_view account) {
    // Ten digits, never starting with 0.
    return std::to_string(1'000'000'000 + fnv1a(account) % 9'000'000'000ull);
}

std::string JavaStandIn::loginTicket(std::string_view account) {
    return "desktop-ticket-" + memberId(account);
}

std::string JavaStandIn::platformUserId(std::string_view platform, std::string_view account) {
    return std::string(platform) + memberId(account);
}

std::string JavaStandIn::platformToken(std::string_view platform, std::string_view account) {
    return fmt::format("desktop-{}-token-{}", platform, memberId(account));
}

bool JavaStandIn::creditPayment(std::string_view productId, std::string_view orderId) const {
    const std::string host = eng::Settings::shared().getString(kPlatformUrlSetting, kDefaultServiceUrl);
    // The order id is the paying account's id, an underscore and the time: the account is the one the game
    // logged in with.
    const size_t mark = orderId.rfind('_');
    const std::string account =
        mark == std::string_view::npos ? memberId(account_) : std::string(orderId.substr(0, mark));
    const std::string body = "mid=" + eng::urlEscape(account) + "&product=" + eng::urlEscape(productId) +
                             "&order=" + eng::urlEscape(orderId);
    const eng::HttpTransferResult result =
        eng::httpPostForm(host + "/platform/pay", body, {.connectTimeoutSeconds = 5, .totalTimeoutSeconds = 10},
                          [](std::string_view) { return true; });
    if (!result.succeeded()) {
        eng::logWarning("the payment of order {} was not credited (HTTP {})", std::string(orderId), result.status);
    }
    return result.succeeded();
}

void JavaStandIn::setFriends(PlatformFriendList appFriends, PlatformFriendList friends) {
    appFriends_ = std::move(appFriends);
    friends_ = std::move(friends);
}

void JavaStandIn::answerFriends(bool facebook) {
    const std::string method = facebook ? "facebookGetFriendList" : "mumbiGetFriendList";
    const bool given = resultFor(method, 0) == 0;
    const std::string host = eng::Settings::shared().getString(kPlatformUrlSetting, kDefaultServiceUrl);
    const auto withHost = [&host](PlatformFriendList list) {
        for (PlatformFriend& person : list) {
            if (!person.imageUrl.empty() && person.imageUrl.find("://") == std::string::npos) {
                person.imageUrl = host + "/platform/picture/" + person.imageUrl;
            }
        }
        return list;
    };
    PlatformFriendList app = withHost(appFriends_);
    PlatformFriendList all = withHost(friends_);
    later([=] {
        if (facebook) {
            recvFacebookFriendList(given ? &app : nullptr, &all);
        } else {
            recvMumbiFriendList(given ? &app : nullptr, &all);
        }
    });
}

int JavaStandIn::resultFor(const std::string& method, int success) {
    auto found = failures_.find(method);
    if (found == failures_.end() || found->second.empty()) {
        return success;
    }
    const int code = found->second.front();
    found->second.pop_front();
    return code;
}

void JavaStandIn::failNext(std::string_view method, int code) {
    failures_[std::string(method)].push_back(code);
}

void JavaStandIn::deliverPending() {
    if (pending_.empty()) {
        return;  // an empty queue made every frame would allocate
    }
    std::deque<std::function<void()>> now;
    now.swap(pending_);
    for (auto& answer : now) {
        answer();
    }
}

bool JavaStandIn::callVoid(std::string_view method, std::string_view signature, Args args) {
    struct Method {
        std::string_view name;
        std::string_view signature;
        void (*run)(JavaStandIn& self, Args args);
    };
    static constexpr std::array kMethods{
        Method{"pelkInitialize", kText,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("pelkInitialize", 0);
                   self.later([code] { recvInitialize(code, ""); });
               }},
        Method{"pelkLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("pelkLogin", 0);
                   const std::string ticket = code == 0 ? loginTicket(self.account_) : "";
                   const std::string mid = code == 0 ? memberId(self.account_) : "";
                   self.later([=] { recvLogin(code, "", ticket.c_str(), mid.c_str()); });
               }},
        Method{"pelkGetTicket", kTwoTexts,
               [](JavaStandIn& self, Args given) {
                   const int code = self.resultFor("pelkGetTicket", 0);
                   const std::string ticket =
                       code == 0 ? fmt::format("desktop-area-{}-{}", memberId(self.account_), textArg(given, 1)) : "";
                   self.later([=] { recvGetTicket(code, "", ticket.c_str()); });
               }},
        Method{"pelkLogout", kVoid,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("pelkLogout", 0);
                   self.later([code] { recvLogout(code, ""); });
               }},
        Method{"pelkPayment", kFourTexts,
               [](JavaStandIn& self, Args given) {
                   // A paid order is credited by the server before the SDK reports it; a cancel credits nothing,
                   // and a payment the server did not take is reported as failed.
                   int code = self.resultFor("pelkPayment", 0);
                   if (code == 0 && !self.creditPayment(textArg(given, 0), textArg(given, 2))) {
                       code = kPaymentFailed;
                   }
                   const std::string proof = fmt::format("desktop-receipt-{}", textArg(given, 2));
                   self.later([=] { recvPay(code, proof.c_str()); });
               }},
        Method{"pelkCheckNetworkStatus", kVoid,
               [](JavaStandIn& self, Args) {
                   const int status = self.resultFor("pelkCheckNetworkStatus", kNetworkWifi);
                   self.later([status] { recvNetworkStatus(status); });
               }},
        Method{"pelkCheckUpdateSDK", kVoid,
               [](JavaStandIn& self, Args) {
                   const int result = self.resultFor("pelkCheckUpdateSDK", kUpdateNone);
                   self.later([result] { recvCheckUpdateSDK(result); });
               }},
        // There is nothing to download: the update runs to its end at once and the gate starts over.
        Method{"pelkStartUpdate", kVoid,
               [](JavaStandIn& self, Args) {
                   const int result = self.resultFor("pelkStartUpdate", kUpdateRestartGate);
                   self.later([result] {
                       recvUpdateProcess(100);
                       recvUpdateResult(result);
                   });
               }},
        Method{"pelkUpdateInitUpgradeAsync", kVoid,
               [](JavaStandIn& self, Args) {
                   const int result = self.resultFor("pelkUpdateInitUpgradeAsync", kUpdateRestartGate);
                   self.later([result] { recvUpdateResult(result); });
               }},
        Method{"pushMessageDeviceId", kVoid,
               [](JavaStandIn& self, Args) {
                   const std::string token = "desktop-push-" + memberId(self.account_);
                   self.later([token] { recvPushMeassageDeviceToken(token.c_str()); });
               }},
        Method{"getPushMessage", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool allowed = self.resultFor("getPushMessage", self.pushAllowed_ ? 1 : 0) != 0;
                   self.later([allowed] { recvGetAllowPush(allowed); });
               }},
        // The messenger platform: a remembered login answers the session check and the automatic login.
        Method{"mumbiAutoLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool yes = self.mumbiRemembered_;
                   self.later([yes] { recvMumbiAutoLogin(yes); });
               }},
        Method{"mumbiIsVaildSession", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool valid = self.mumbiRemembered_;
                   self.later([valid] { recvMumbiIsValidSession(valid); });
               }},
        Method{"mumbiLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool ok = self.resultFor("mumbiLogin", 0) == 0;
                   self.mumbiRemembered_ = ok;
                   self.mumbiGuest_ = false;
                   self.later([ok] { recvMumbiLogin(ok); });
               }},
        Method{"mumbiGuestLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool ok = self.resultFor("mumbiGuestLogin", 0) == 0;
                   self.mumbiRemembered_ = ok;
                   self.mumbiGuest_ = ok;
                   self.later([ok] { recvMumbiGuestLogin(ok); });
               }},
        Method{"mumbiLogout", kVoid,
               [](JavaStandIn& self, Args) {
                   self.mumbiRemembered_ = false;
                   self.later([] { recvMumbiLogout(true); });
               }},
        Method{"mumbiWhoAmI", kVoid,
               [](JavaStandIn& self, Args) {
                   const std::string id = self.resultFor("mumbiWhoAmI", 0) == 0
                                              ? platformUserId(self.mumbiGuest_ ? "guest" : "mumbi", self.account_)
                                              : "";
                   const std::string name = self.account_;
                   self.later([=] { recvMumbiWhoAmI(id.c_str(), name.c_str(), ""); });
               }},
        Method{"mumbiAccessToken", kVoid,
               [](JavaStandIn& self, Args) {
                   const std::string token =
                       self.resultFor("mumbiAccessToken", 0) == 0 ? platformToken("mumbi", self.account_) : "";
                   self.later([token] { recvMumbiAccessToken(token.c_str()); });
               }},
        Method{"mumbiGetFriendList", kVoid, [](JavaStandIn& self, Args) { self.answerFriends(false); }},
        // The social network and the device login. The automatic login answers like a tap on its button.
        Method{"facebookLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("facebookLogin", 0);
                   self.deviceAccount_ = code != 0 && self.deviceAccount_;
                   self.later([code] { recvFacebookLogin(code); });
               }},
        Method{"facebookAutoLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("facebookAutoLogin", 0);
                   self.deviceAccount_ = code != 0 && self.deviceAccount_;
                   self.later([code] { recvFacebookLogin(code); });
               }},
        Method{"deviceLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool ok = self.resultFor("deviceLogin", 0) == 0;
                   self.deviceAccount_ = true;
                   self.later([ok] { recvDeviceLogin(ok); });
               }},
        Method{"facebookLogout", kVoid, [](JavaStandIn& self, Args) { self.deviceAccount_ = true; }},
        Method{"getUserInfo", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool given = self.resultFor("getUserInfo", 0) == 0;
                   const bool device = self.deviceAccount_;
                   const std::string id =
                       given ? platformUserId(device ? "device" : "facebook", self.account_) : std::string();
                   const std::string key = given && device ? "desktop-device-key-" + memberId(self.account_) : "";
                   const std::string seq = given && device ? "1" : "";
                   const std::string name = self.account_;
                   self.later([=] { recvUserInfo(id.c_str(), name.c_str(), "", device, key.c_str(), seq.c_str()); });
               }},
        Method{"facebookAccessToken", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool given = self.resultFor("facebookAccessToken", 0) == 0;
                   const std::string plain = given ? platformToken("facebook", self.account_) : "";
                   // The game receives the token in the platform's transport form and in plain text.
                   const std::string token = given ? "b64:" + plain : "";
                   self.later([=] { recvFacebookAccessToken(token.c_str(), plain.c_str()); });
               }},
        Method{"facebookGetFriendList", kVoid, [](JavaStandIn& self, Args) { self.answerFriends(true); }},
        // The messages go nowhere; the platform reports them sent unless a test sets another result.
        Method{"mumbiSendMessage", "(Ljava/lang/String;Ljava/lang/String;)V",
               [](JavaStandIn& self, Args) {
                   const int result = self.resultFor("mumbiSendMessage", 0);
                   self.later([result] { recvMumbiMessage(result); });
               }},
        Method{"facebookSendMessage", "(Ljava/lang/String;Ljava/lang/String;)V",
               [](JavaStandIn& self, Args) {
                   const int result = self.resultFor("facebookSendMessage", 3);
                   self.later([result] { recvFacebookMessage(result); });
               }},
        Method{"mumbiSendLinkMessage", kFourTexts,
               [](JavaStandIn& self, Args) {
                   const int result = self.resultFor("mumbiSendLinkMessage", 0);
                   self.later([result] { recvMumbiLinkMessage(result); });
               }},
        Method{"mumbiUnregister", kVoid, [](JavaStandIn& self, Args) { self.mumbiRemembered_ = false; }},
        Method{"mumbiSendPaymentInfo", "(Ljava/lang/String;FLjava/lang/String;)V", [](JavaStandIn&, Args) {}},
        Method{"sendFacebookPurchasePrice", kText, [](JavaStandIn&, Args) {}},
        // The first publisher: starting the SDK answers with its automatic login.
        Method{"getYarroGateData", "(Ljava/lang/String;Ljava/lang/String;I)V",
               [](JavaStandIn& self, Args) {
                   const bool yes = self.yarroRemembered_;
                   self.later([yes] { recvYarroAutoLogin(yes); });
               }},
        Method{"yarroLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("yarroLogin", 0);
                   self.yarroRemembered_ = code == 0;
                   self.later([code] { recvYarroLogin(code); });
               }},
        // The device login answers like the login button; the withdrawal forgets the login.
        Method{"deviceYarroSDKLogin", kVoid,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("deviceYarroSDKLogin", 0);
                   self.yarroRemembered_ = code == 0;
                   self.later([code] { recvYarroLogin(code); });
               }},
        Method{"yarroWithDraw", kVoid,
               [](JavaStandIn& self, Args) {
                   self.yarroRemembered_ = false;
                   self.later([] { recvYarroUnregister(true); });
               }},
        Method{"yarroWhoAmI", kVoid,
               [](JavaStandIn& self, Args) {
                   const bool given = self.resultFor("yarroWhoAmI", 0) == 0;
                   // The platform's id carries the platform after a dot.
                   const std::string id = given ? platformUserId("yarro", self.account_) + ".yarro" : "";
                   const std::string plain = given ? platformToken("yarro", self.account_) : "";
                   const std::string token = given ? "b64:" + plain : "";
                   self.later([=] { recvYarroWhoAmI(id.c_str(), token.c_str(), plain.c_str()); });
               }},
        Method{"playIntro", kText, [](JavaStandIn& self, Args) { self.later([] { onFinishedVideo(); }); }},
        Method{"visibleWebView", kText,
               [](JavaStandIn& self, Args given) { self.host_.show("Web page", textArg(given, 0)); }},
        Method{"linkGooglePlay", kText,
               [](JavaStandIn& self, Args given) { self.host_.show("Store page", textArg(given, 0)); }},
        Method{"killProcess", kVoid, [](JavaStandIn& self, Args) { self.host_.exit(); }},
        // Known to the phone, and nothing to do on the desktop.
        Method{"alarmCancel", kVoid, [](JavaStandIn&, Args) {}},
        Method{"alarmCall", "(ILjava/lang/String;)V", [](JavaStandIn&, Args) {}},
        Method{"allowPushMessage", kVoid, [](JavaStandIn&, Args) {}},
        Method{"sendMail", kThreeTexts, [](JavaStandIn&, Args) {}},
        Method{"execYarroApp", kText, [](JavaStandIn&, Args) {}},
        Method{"pelkLoginArea", kText, [](JavaStandIn&, Args) {}},
        Method{"pelkDestroy", kVoid, [](JavaStandIn&, Args) {}},
        Method{"onBuyRubyCharge", kTwoTexts, [](JavaStandIn&, Args) {}},
        Method{"onCloseCharge", kVoid, [](JavaStandIn&, Args) {}},
        // The SDK's configurations: nothing configured on the desktop.
        Method{"pelkGetProductConfiguration", kVoid,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("pelkGetProductConfiguration", 0);
                   self.later([code] { recvGetProductConfiguration(code, "", ""); });
               }},
        Method{"pelkGetAreaConfiguration", kVoid,
               [](JavaStandIn& self, Args) {
                   const int code = self.resultFor("pelkGetAreaConfiguration", 0);
                   self.later([code] { recvGetAreaConfiguration(code, "", ""); });
               }},
        // No partner game on the desktop: the call ends at once.
        Method{"sendCrossUserNo", kNumber,
               [](JavaStandIn& self, Args) { self.later([] { recvCrossPromoton(true); }); }},
        Method{"showPromotion", kVoid, [](JavaStandIn&, Args) {}},
        Method{"pelkShowFloatIcon", kNumber, [](JavaStandIn&, Args) {}},
        // The player's choice is kept and confirmed through the push-permission callback.
        Method{"setPushMessage", kNumber,
               [](JavaStandIn& self, Args given) {
                   const auto* allow = given.empty() ? nullptr : std::get_if<std::int32_t>(&given[0]);
                   self.pushAllowed_ = allow && *allow != 0;
                   const bool allowed = self.pushAllowed_;
                   self.later([allowed] { recvSetAllowPush(allowed); });
               }},
    };
    calls_.emplace_back(method);
    for (const Method& known : kMethods) {
        if (known.name == method && known.signature == signature) {
            known.run(*this, args);
            return true;
        }
    }
    eng::logWarning("Java side: no method {} {}", method, signature);
    return false;
}

std::optional<std::int32_t> JavaStandIn::callInt(std::string_view method, std::string_view signature, Args) {
    calls_.emplace_back(method);
    // The desktop is on a network, and not a mobile one.
    if (signature == kReturnsNumber && method == "getNetworkReachable") {
        return resultFor("getNetworkReachable", 1);
    }
    if (signature == kReturnsNumber && method == "getCellNetwork") {
        return resultFor("getCellNetwork", 0);
    }
    eng::logWarning("Java side: no method {} {}", method, signature);
    return std::nullopt;
}

std::optional<std::string> JavaStandIn::callString(std::string_view method, std::string_view signature, Args) {
    calls_.emplace_back(method);
    if (signature == kReturnsText) {
        const std::uint64_t hash = fnv1a(account_);
        if (method == "getUUID") {
            return fmt::format("{:08x}-{:04x}-4{:03x}-8{:03x}-{:012x}", hash >> 32, (hash >> 16) & 0xFFFF, hash & 0xFFF,
                               (hash >> 20) & 0xFFF, fnv1a(memberId(account_)) & 0xFFFFFFFFFFFFull);
        }
        if (method == "getWifiMacAddress") {
            return fmt::format("02:00:{:02x}:{:02x}:{:02x}:{:02x}", hash & 0xFF, (hash >> 8) & 0xFF,
                               (hash >> 16) & 0xFF, (hash >> 24) & 0xFF);
        }
        if (method == "getDeviceName") {
            return std::string("Linux desktop");
        }
        if (method == "getClientVersion") {
            return std::string(kClientVersion);
        }
        if (method == "getClientOsVersion") {
            return osVersion();
        }
        if (method == "getPayCountry") {
            return std::string(kPayCountry);
        }
    }
    eng::logWarning("Java side: no method {} {}", method, signature);
    return std::nullopt;
}
