// The desktop's Java side: what each SDK call answers, that answers reach the running screen only in a later
// frame, scripted failures, and addresses that are shown and never opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ListeningLayer.h"
#include "desktop/JavaStandIn.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/JavaBridge.h"
#include "support/JavaCallbacks.h"
#include "support/JavaRouters.h"

namespace {

class PlatformJavaStandIn : public testing::Test {
  protected:
    void SetUp() override {
        eng::Director::instance().reset();
        setJavaSide(&java);
    }
    void TearDown() override {
        // The global pointer is cleared while java still exists; the member is destroyed only
        // after this.
        setJavaSide(nullptr);
        eng::Director::instance().reset();
    }

    std::vector<std::string> shown;
    // The exit callback sets this flag and does not end the process, so the test run survives
    // clientExit().
    bool exited = false;
    // Declared after shown and exited, which its callbacks write to, so it is destroyed before
    // them.
    JavaStandIn java{
        "alice",
        {.show = [this](std::string_view title,
                        std::string_view text) { shown.push_back(std::string(title) + ": " + std::string(text)); },
         .exit = [this] { exited = true; }}};
};

TEST_F(PlatformJavaStandIn, AnswersArriveInTheNextFrameNotDuringTheCall) {
    auto layer = ListeningLayer::show();
    reqCheckNetworkStatus();
    EXPECT_TRUE(layer->heard.empty());
    // One delivery stands for one frame of the host.
    java.deliverPending();
    EXPECT_EQ(layer->heard, std::vector<std::string>{"network 1"});
}

TEST_F(PlatformJavaStandIn, TheSdkFlowAnswersAsThePhoneWould) {
    auto layer = ListeningLayer::show();
    reqInitialize("1001");
    reqLogin();
    sendPushMeassageDeviceToken();
    reqCheckUpdateSDK();
    reqGetTicket("1001", "2");
    reqLogout();
    reqPay("ruby_60", "cn1", "o-1", "");
    onPlayVideo("intro", "");
    sendCrossPromoton(7);
    java.deliverPending();
    const std::string mid = JavaStandIn::memberId("alice");
    // Nine calls, nine lines, in the order of the calls. The 2 that ends the ticket line is the
    // second argument of reqGetTicket().
    EXPECT_EQ(layer->heard, (std::vector<std::string>{
                                "init 0",
                                "login 0 " + JavaStandIn::loginTicket("alice") + " " + mid,
                                "push desktop-push-" + mid,
                                "update check 0",
                                "ticket 0  desktop-area-" + mid + "-2",
                                "logout 0",
                                // No local server took the order: the payment did not go through.
                                "pay 1",
                                "video",
                                "cross 1",
                            }));
}

// Like the update gate: it checks for an update as soon as it hears the network status.
class ChainingLayer final : public eng::Layer, public JavaCallbacks {
  public:
    int updateChecks = 0;
    // Runs while deliverPending() is still handing out answers, so the call it makes adds to the
    // queue in the middle of a delivery.
    void PELK_UPDATE_recvNetworkStatus(int) override { reqCheckUpdateSDK(); }
    void PELK_UPDATE_recvCheckUpdateSDK(int) override { ++updateChecks; }
};

TEST_F(PlatformJavaStandIn, AnAnswerToACallMadeDuringDeliveryWaitsForTheFrameAfter) {
    auto scene = eng::Scene::create();
    auto layer = eng::makeRef<ChainingLayer>();
    scene->addChild(layer);
    eng::Director::instance().replaceScene(scene);
    // Lets the replacement take effect, so that the layer is on the running screen when answers
    // are delivered.
    eng::Director::instance().step(0);
    reqCheckNetworkStatus();
    java.deliverPending();
    EXPECT_EQ(layer->updateChecks, 0);
    // A delivery hands out only what was queued when it began. If it also took new answers, a
    // screen that asks again in each callback would keep it from ending.
    EXPECT_TRUE(java.hasPending());
    java.deliverPending();
    EXPECT_EQ(layer->updateChecks, 1);
}

TEST_F(PlatformJavaStandIn, AStartedUpdateReportsItsProgressAndResult) {
    auto layer = ListeningLayer::show();
    reqStartUpdate();
    // Scripted between two calls that are delivered together, yet only the second reports 7: a
    // script is used up when the call is made, not when its answer arrives. Each call queues two
    // answers, the progress and then the result.
    java.failNext("pelkStartUpdate", 7);
    reqStartUpdate();
    java.deliverPending();
    EXPECT_EQ(layer->heard, (std::vector<std::string>{"progress 100", "update 2", "progress 100", "update 7"}));
}

TEST_F(PlatformJavaStandIn, ScriptedFailuresReplaceTheNextAnswersOnly) {
    auto layer = ListeningLayer::show();
    java.failNext("pelkLogin", -100);
    java.failNext("pelkCheckNetworkStatus", 0);
    // Scripts for one method wait in line: the three network calls below get 0, then -1, then the
    // usual 1. They do not touch other methods, and login has its own script.
    java.failNext("pelkCheckNetworkStatus", -1);
    reqLogin();
    reqCheckNetworkStatus();
    reqCheckNetworkStatus();
    reqCheckNetworkStatus();
    reqLogin();
    java.deliverPending();
    // A failed login carries neither ticket nor member id, hence the two bare spaces after -100;
    // the second login is back to normal.
    EXPECT_EQ(layer->heard, (std::vector<std::string>{"login -100  ", "network 0", "network -1", "network 1",
                                                      "login 0 " + JavaStandIn::loginTicket("alice") + " " +
                                                          JavaStandIn::memberId("alice")}));
}

TEST_F(PlatformJavaStandIn, InvitationMessagesAreReportedSentUnlessScriptedOtherwise) {
    auto layer = ListeningLayer::show();
    // Names the messenger method only, so the first send gets -31, the second 0, and the social
    // message is not affected.
    java.failNext("mumbiSendMessage", -31);
    mumbiSendMessage("m-ana", "Hi");
    mumbiSendMessage("m-ana", "Hi");
    facebookSendMessage("f-1,", "https://x");
    java.deliverPending();
    EXPECT_EQ(layer->heard,
              (std::vector<std::string>{"messenger message -31", "messenger message 0", "social message 3"}));
}

TEST_F(PlatformJavaStandIn, MemberIdsAreStablePerAccount) {
    EXPECT_EQ(JavaStandIn::memberId("alice"), JavaStandIn::memberId("alice"));
    EXPECT_NE(JavaStandIn::memberId("alice"), JavaStandIn::memberId("bob"));
    EXPECT_EQ(JavaStandIn::memberId("alice").size(), 10u);
    // Two calls must agree, so the id cannot be drawn anew for each call.
    EXPECT_EQ(onRequestAppID(), onRequestAppID());
    // Filled by the calls above, which keep their answer in this global.
    EXPECT_FALSE(ex_strAppID.empty());
}

TEST_F(PlatformJavaStandIn, ThePushChoiceIsConfirmedAndKeptAndThePublishersRoutersReachTheScreen) {
    auto layer = ListeningLayer::show();
    sendGetAllowPush();
    // Made before the delivery, yet the question above is still answered with true: the answer is
    // fixed at the moment of the call. The next question, after the delivery, finds the kept
    // false.
    sendSetAllowPush(0);
    java.deliverPending();
    sendGetAllowPush();
    sendSetAllowPush(1);
    java.deliverPending();
    recvYarroUnregister(true);
    recvYarroLogoutResult(3);
    EXPECT_EQ(layer->heard, (std::vector<std::string>{"push allowed true", "push set false", "push allowed false",
                                                      "push set true", "unregistered true", "logged out 3"}));
}

TEST_F(PlatformJavaStandIn, AddressesAreShownAndTheExitEndsTheProcess) {
    // What follows the semicolon would run as a command if the address were put into a shell line;
    // it must arrive in shown unchanged.
    showWebView("https://example.org/fan?a=1;rm -rf ~");
    onLinkAppStore("market://details?id=solvane");
    // Read without a delivery: addresses are shown during the call and are not queued.
    EXPECT_EQ(shown, (std::vector<std::string>{"Web page: https://example.org/fan?a=1;rm -rf ~",
                                               "Store page: market://details?id=solvane"}));
    EXPECT_FALSE(exited);
    clientExit();
    EXPECT_TRUE(exited);
}

// Hands every call to the stand-in and writes down those it does not know.
class CheckingSide final : public JavaSide {
  public:
    explicit CheckingSide(JavaStandIn& inner) : inner_(inner) {}
    std::vector<std::string> unknown;
    bool callVoid(std::string_view method, std::string_view signature, Args args) override {
        return note(inner_.callVoid(method, signature, args), method);
    }
    std::optional<std::int32_t> callInt(std::string_view method, std::string_view signature, Args args) override {
        auto answer = inner_.callInt(method, signature, args);
        note(answer.has_value(), method);
        return answer;
    }
    std::optional<std::string> callString(std::string_view method, std::string_view signature, Args args) override {
        auto answer = inner_.callString(method, signature, args);
        note(answer.has_value(), method);
        return answer;
    }

  private:
    bool note(bool known, std::string_view method) {
        if (!known) {
            unknown.emplace_back(method);
        }
        return known;
    }
    JavaStandIn& inner_;
};

TEST_F(PlatformJavaStandIn, KnowsEveryCallOfTheBridgeAndAnswersTheOnesThatAnswer) {
    CheckingSide checking(java);
    setJavaSide(&checking);
    auto layer = ListeningLayer::show();
    reqLoginArea("cn1");
    reqGetProductConfiguration();
    reqGetAreaConfiguration();
    reqDestroy();
    onBuyRubyCharge("ruby_60", "");
    onCloseCharge();
    setXBaseLocalAlarm(60, "Energy is full");
    sendAllowPushMessage();
    cancelXBaseLocalAlarm();
    onSendMail("help@example.org", "Help", "id 7");
    callYarro();
    onYarroSDKStart("23", "1.0.0");
    deviceYarroSDKLogin();
    yarroWithDraw();
    mumbiIsVaildSession();
    mumbiSendLinkMessage("m-1", "Title", "Come", "https://x");
    mumbiSendPaymentInfo("ruby_60", 6.0f, "CNY");
    mumbiUnregister();
    sendFacebookPurchasePrice("6");
    reqShowFloatIcon(false);
    // These two return their answer directly and need no delivery.
    EXPECT_TRUE(getNetworkReachable());
    EXPECT_FALSE(getCellNetwork());
    java.deliverPending();
    // Put back before checking goes out of scope, or the global pointer would dangle until
    // TearDown().
    setJavaSide(&java);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(checking.unknown.empty()) << checking.unknown.front();
    // Only the presence of these three lines is checked, not their order or what else was heard.
    for (const char* answer : {"product 0", "area 0", "unregistered true"}) {
        EXPECT_NE(std::find(layer->heard.begin(), layer->heard.end(), answer), layer->heard.end()) << answer;
    }
}

TEST_F(PlatformJavaStandIn, AnUnknownMethodOrSignatureIsNoSuchMethod) {
    const JavaSide::Arg number[] = {std::int32_t{1}};
    // The name exists, but not with an int parameter: as in JNI, name and signature together
    // select the method.
    EXPECT_FALSE(java.callVoid("pelkLogin", "(I)V", number));
    EXPECT_FALSE(java.callVoid("noSuchMethod", "()V", {}));
    // A String method asked for with an int result is not found either.
    EXPECT_FALSE(java.callString("getUUID", "()I", {}).has_value());
    // A matching pair, to show that the refusals above come from the lookup.
    EXPECT_TRUE(java.callVoid("alarmCancel", "()V", {}));
}

TEST_F(PlatformJavaStandIn, ResultsReachTheIncomingScreenDuringAFadeAndAreDroppedWithNoScreen) {
    auto outgoing = ListeningLayer::show();
    // The second screen fades in over 0.2 s, so for now both screens exist.
    auto incoming = ListeningLayer::show(0.2);
    // Without a running fade the checks below would not show which of the two screens is chosen.
    ASSERT_TRUE(eng::Director::instance().isTransitionRunning());
    reqCheckUpdateSDK();
    java.deliverPending();
    EXPECT_TRUE(outgoing->heard.empty());
    EXPECT_EQ(incoming->heard, std::vector<std::string>{"update check 0"});

    eng::Director::instance().replaceScene(eng::Scene::create());
    // One second outlasts the fade and leaves the empty scene as the only one.
    eng::Director::instance().step(1);
    reqCheckUpdateSDK();
    java.deliverPending();  // an empty scene: dropped without harm
    // Still the one line from before: the test's reference keeps the layer alive, but it is no
    // longer on screen and hears nothing.
    EXPECT_EQ(incoming->heard.size(), 1u);
}

}  // namespace
