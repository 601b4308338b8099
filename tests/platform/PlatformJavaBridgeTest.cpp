// The game's calls into the Java side: which static method each wrapper calls, with which signature and
// arguments, and what the device values keep.
#include <gtest/gtest.h>

#include <map>

#include "support/JavaBridge.h"
#include "support/JavaSide.h"

namespace {

// Records every call as "method signature arg|arg…" and answers strings from a table.
class RecordingJavaSide final : public JavaSide {
  public:
    std::vector<std::string> calls;
    // Answers for callString(), by method name. A name that is not in the table behaves like a
    // method the Java class lacks. The transparent std::less<> lets find() take a string_view
    // without building a std::string.
    std::map<std::string, std::string, std::less<>> strings;
    // The same for callInt(); a test changes these tables between calls to change the answers.
    std::map<std::string, std::int32_t, std::less<>> ints;

    bool callVoid(std::string_view method, std::string_view signature, Args args) override {
        record(method, signature, args);
        // Void methods have no table: every one of them counts as existing, so only the recorded
        // line can show a wrong name.
        return true;
    }
    std::optional<std::int32_t> callInt(std::string_view method, std::string_view signature, Args args) override {
        // Recorded before the lookup, so a call to a missing method still leaves its line in
        // calls.
        record(method, signature, args);
        if (auto found = ints.find(method); found != ints.end()) {
            return found->second;
        }
        return std::nullopt;
    }
    std::optional<std::string> callString(std::string_view method, std::string_view signature, Args args) override {
        record(method, signature, args);
        if (auto found = strings.find(method); found != strings.end()) {
            return found->second;
        }
        return std::nullopt;
    }

  private:
    // Turns one call into one comparable line. The signature is part of it, so a wrapper with the
    // right name but a wrong parameter type fails the comparison.
    void record(std::string_view method, std::string_view signature, Args args) {
        std::string line = std::string(method) + " " + std::string(signature);
        for (std::size_t i = 0; i < args.size(); ++i) {
            // A space before the first argument, a bar before each later one. An empty text still
            // gets its bar: four arguments of which the last is empty give ruby_60|cn1|order-9| in
            // the payment row.
            line += i == 0 ? " " : "|";
            if (const auto* number = std::get_if<std::int32_t>(&args[i])) {
                line += std::to_string(*number);
            } else if (const auto* real = std::get_if<float>(&args[i])) {
                // std::to_string writes six decimals, which is why 0.5f is expected as 0.500000.
                line += std::to_string(*real);
            } else {
                // What is neither an int nor a float must be text here; std::get throws for any
                // other alternative, so a new argument type needs its own branch above.
                line += std::get<std::string_view>(args[i]);
            }
        }
        calls.push_back(line);
    }
};

class PlatformJavaBridge : public testing::Test {
  protected:
    void SetUp() override { setJavaSide(&java); }
    // The wrappers reach the recorder through a global pointer. It is cleared before the member
    // java is destroyed, so that it never dangles between tests.
    void TearDown() override { setJavaSide(nullptr); }
    RecordingJavaSide java;
};

TEST_F(PlatformJavaBridge, EachWrapperCallsItsStaticMethodWithItsSignature) {
    // A plain function pointer, so the lambdas in the table cannot capture anything; each row must
    // bring its arguments as literals or set the globals its wrapper reads.
    struct Case {
        void (*call)();
        const char* expected;
    };
    const Case cases[] = {
        {[] { reqInitialize("1001"); }, "pelkInitialize (Ljava/lang/String;)V 1001"},
        {[] { reqLogin(); }, "pelkLogin ()V"},
        {[] { reqGetTicket("1001", "3"); }, "pelkGetTicket (Ljava/lang/String;Ljava/lang/String;)V 1001|3"},
        {[] { reqLogout(); }, "pelkLogout ()V"},
        {[] { reqPay("ruby_60", "cn1", "order-9", ""); },
         "pelkPayment (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V "
         "ruby_60|cn1|order-9|"},
        {[] { reqCheckNetworkStatus(); }, "pelkCheckNetworkStatus ()V"},
        {[] { reqCheckUpdateSDK(); }, "pelkCheckUpdateSDK ()V"},
        {[] { reqStartUpdate(); }, "pelkStartUpdate ()V"},
        {[] { reqUpdateInitUpgradeAsync(); }, "pelkUpdateInitUpgradeAsync ()V"},
        {[] { reqShowFloatIcon(true); }, "pelkShowFloatIcon (I)V 1"},
        {[] { sendPushMeassageDeviceToken(); }, "pushMessageDeviceId ()V"},
        {[] { sendSetAllowPush(0); }, "setPushMessage (I)V 0"},
        {[] { cancelXBaseLocalAlarm(); }, "alarmCancel ()V"},
        {[] { onPlayVideo("intro.mp4", "ignored.mp4"); }, "playIntro (Ljava/lang/String;)V intro.mp4"},
        {[] { onLinkAppStore("market://details?id=x"); }, "linkGooglePlay (Ljava/lang/String;)V market://details?id=x"},
        {[] { showWebView("https://example.org/fan", "Title", 1.5f); },
         "visibleWebView (Ljava/lang/String;)V https://example.org/fan"},
        {[] { clientExit(); }, "killProcess ()V"},
        {[] { onSendMail("help@example.org", "", "id 7"); },
         "sendMail (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V help@example.org||id 7"},
        {[] {
             // callYarro() takes no argument and reads the user id from this global, so the row
             // sets it first.
             ex_strMuMbiUserId = "y-41";
             callYarro();
             // Cleared again, as the global outlives the row and would leak into later rows and
             // tests.
             ex_strMuMbiUserId.clear();
         },
         "execYarroApp (Ljava/lang/String;)V y-41"},
        {[] { sendGetAllowPush(); }, "getPushMessage ()V"},
        {[] { mumbiIsVaildSession(); }, "mumbiIsVaildSession ()V"},
        {[] { mumbiLogin(); }, "mumbiLogin ()V"},
        {[] { mumbiGuestLogin(); }, "mumbiGuestLogin ()V"},
        {[] { mumbiWhoAmI(); }, "mumbiWhoAmI ()V"},
        {[] { mumbiAccessToken(); }, "mumbiAccessToken ()V"},
        {[] { mumbiGetFriendList(); }, "mumbiGetFriendList ()V"},
        {[] { mumbiSendMessage("m-ana", "Hi Ana"); },
         "mumbiSendMessage (Ljava/lang/String;Ljava/lang/String;)V m-ana|Hi Ana"},
        {[] { facebookSendMessage("f-1,f-2,", "https://x"); },
         "facebookSendMessage (Ljava/lang/String;Ljava/lang/String;)V f-1,f-2,|https://x"},
        {[] { facebookLogin(); }, "facebookLogin ()V"},
        {[] { deviceLogin(); }, "deviceLogin ()V"},
        {[] { getUserInfo(); }, "getUserInfo ()V"},
        {[] { onYarroSDKStart("23", "1.0.0"); },
         "getYarroGateData (Ljava/lang/String;Ljava/lang/String;I)V 23|1.0.0|4"},
        {[] { reqLoginArea("cn1"); }, "pelkLoginArea (Ljava/lang/String;)V cn1"},
        {[] { reqGetProductConfiguration(); }, "pelkGetProductConfiguration ()V"},
        {[] { reqGetAreaConfiguration(); }, "pelkGetAreaConfiguration ()V"},
        {[] { reqDestroy(); }, "pelkDestroy ()V"},
        {[] { onBuyRubyCharge("ruby_60", "6"); }, "onBuyRubyCharge (Ljava/lang/String;Ljava/lang/String;)V ruby_60|6"},
        {[] { onBuyRubyCharge("ruby_60", ""); }, "onBuyRubyCharge (Ljava/lang/String;Ljava/lang/String;)V ruby_60|0"},
        {[] { onCloseCharge(); }, "onCloseCharge ()V"},
        {[] { setXBaseLocalAlarm(3600, "Energy is full"); }, "alarmCall (ILjava/lang/String;)V 3600|Energy is full"},
        {[] { sendAllowPushMessage(); }, "allowPushMessage ()V"},
        {[] { mumbiSendLinkMessage("m-1", "Title", "Come", "https://x"); },
         "mumbiSendLinkMessage (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V "
         "m-1|Title|Come|https://x"},
        {[] { mumbiSendPaymentInfo("ruby_60", 0.5f, "CNY"); },
         "mumbiSendPaymentInfo (Ljava/lang/String;FLjava/lang/String;)V ruby_60|0.500000|CNY"},
        {[] { mumbiUnregister(); }, "mumbiUnregister ()V"},
        {[] { sendFacebookPurchasePrice("6"); }, "sendFacebookPurchasePrice (Ljava/lang/String;)V 6"},
        {[] { deviceYarroSDKLogin(); }, "deviceYarroSDKLogin ()V"},
        {[] { yarroWithDraw(); }, "yarroWithDraw ()V"},
        {[] { sendCrossPromoton(4711); }, "sendCrossUserNo (I)V 4711"},
        {[] { getPayCountry(); }, "getPayCountry ()Ljava/lang/String;"},
        {[] { getRequestVersion(); }, "getClientVersion ()Ljava/lang/String;"},
        {[] { onRequestOSTopVersion(); }, "getClientOsVersion ()Ljava/lang/String;"},
        {[] { onRequestAppID(); }, "getUUID ()Ljava/lang/String;"},
        {[] { onRequestDevideID(); }, "getWifiMacAddress ()Ljava/lang/String;"},
        {[] { onRequestDeviceName(); }, "getDeviceName ()Ljava/lang/String;"},
    };
    for (const Case& c : cases) {
        // The whole list is compared with a single line, so lines from the row before must go. A
        // wrapper that calls Java twice, or not at all, fails as well.
        java.calls.clear();
        c.call();
        EXPECT_EQ(java.calls, std::vector<std::string>{c.expected});
    }
}

TEST_F(PlatformJavaBridge, TheNetworkFlagsAreTrueOnlyForAOne) {
    EXPECT_FALSE(getNetworkReachable());  // no such method
    // The false above is the answer to a real call that found no method, not a call left out.
    EXPECT_EQ(java.calls, std::vector<std::string>{"getNetworkReachable ()I"});
    // Only the first pair names its type; it fixes the element type for the two others. The 2
    // shows that the flag is a comparison with 1 and not a test for nonzero.
    for (const auto& [answer, expected] : {std::pair{1, true}, {0, false}, {2, false}}) {
        java.ints = {{"getNetworkReachable", answer}, {"getCellNetwork", answer}};
        EXPECT_EQ(getNetworkReachable(), expected) << answer;
        EXPECT_EQ(getCellNetwork(), expected) << answer;
    }
}

TEST_F(PlatformJavaBridge, EmptyAddressesCallNothing) {
    onLinkAppStore("");
    showWebView("");
    // A null pointer is allowed here and counts as no address, so it has to be caught before the
    // text is read.
    showWebView(nullptr);
    EXPECT_TRUE(java.calls.empty());
}

TEST_F(PlatformJavaBridge, DeviceValuesAreKeptAndMissingMethodsGiveEmptyText) {
    java.strings = {{"getUUID", "7f3c-uuid"}, {"getClientVersion", "1.2.3"}};
    EXPECT_EQ(onRequestAppID(), "7f3c-uuid");
    // The wrapper gives its answer twice: as the return value and in a global that other code can
    // read later without a new call.
    EXPECT_EQ(ex_strAppID, "7f3c-uuid");
    EXPECT_EQ(getRequestVersion(), "1.2.3");
    EXPECT_EQ(ex_strVersion, "1.2.3");
    // Filled beforehand to show that a failed call overwrites the old value and does not leave it
    // standing.
    ex_strPayCountry = "stale";
    EXPECT_EQ(getPayCountry(), "");  // the table has no such method
    EXPECT_EQ(ex_strPayCountry, "");
    EXPECT_EQ(onRequestOSCode(), 20);
    EXPECT_EQ(ex_nOSCode, 20);
    EXPECT_EQ(onRequestPlatformCode(), 0);
    // These two answers come from globals the test sets by hand; the tables above hold nothing for
    // them.
    ex_strMuMbiUserId = "m-1";
    ex_strMumbiAccessToken = "tok";
    EXPECT_EQ(onRequestPlatformUserID(), "m-1");
    EXPECT_EQ(onRequestOAuthToken(), "tok");
    ex_strPlatformPassword = "x";
    EXPECT_EQ(onRequestPlatformPassword(), "");
}

TEST_F(PlatformJavaBridge, LongJavaTextsAreCutTo255BytesWithoutSplittingACharacter) {
    const std::string ascii(300, 'a');
    // 254 bytes of 'b' and then a three-byte character: the character would straddle the limit.
    const std::string straddling = std::string(254, 'b') + "\xE6\x97\xA5" + "tail";
    // Three sizes around the limit: 300 bytes, which is too long; 254 + 3 + 4 = 261 with a
    // character across the limit; and exactly 255.
    java.strings = {{"getUUID", ascii}, {"getPayCountry", straddling}, {"getDeviceName", std::string(255, 'c')}};
    EXPECT_EQ(onRequestAppID(), std::string(255, 'a'));
    // Bytes 255 to 257 are one character. Keeping only its first byte would leave broken UTF-8, so
    // the cut moves back to 254 and one byte of the limit stays unused.
    EXPECT_EQ(getPayCountry(), std::string(254, 'b'));
    // A text of exactly 255 bytes is kept whole; the limit itself is still allowed.
    EXPECT_EQ(onRequestDeviceName(), std::string(255, 'c'));
}

TEST_F(PlatformJavaBridge, ShowPromotionClearsTheFirstShowFlag) {
    // Set first, so that the false below can only come from the call.
    ex_bFirstShowPromotion = true;
    showPromotion();
    EXPECT_FALSE(ex_bFirstShowPromotion);
    EXPECT_EQ(java.calls, std::vector<std::string>{"showPromotion ()V"});
}

TEST(PlatformJavaBridgeWithoutHost, CallsDoNothing) {
    // This test has no fixture and installs no recorder, so it clears the pointer itself and does
    // not depend on what ran before.
    setJavaSide(nullptr);
    // With no host this must return without following the null pointer; reaching the next line is
    // the check.
    reqLogin();
    EXPECT_EQ(onRequestAppID(), "");
}

}  // namespace
