/*
 * Builds the shared login screen, plays its intro and runs the game login from the request to the
 * scene change. initFrame has to succeed first, because the animations use the nodes it creates.
 * The request posts to the address that applyServer derived; answerArrived screens out transport
 * failures, and loginAnswered then opens a message or schedules the loading scene. Touches are
 * held back by two separate gates, Request for waiting and Window for messages, so closing a
 * message does not end a wait.
 */
#include "startup/login/GameLoginFrame.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/scenes/StartupArgs.h"
#include "data/state/ResultRecords.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "network/ExternDataInit.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"

namespace {

constexpr int kCloudZ = 4;
constexpr int kCircleZ = 10;
constexpr double kCircleTurnSeconds = 1.0;
constexpr int kAirshipZ = 3;
constexpr int kLogoZ = 1;
constexpr std::uint8_t kAirshipStartOpacity = 100;
constexpr double kFlySeconds = 1.2;
constexpr double kRightAirshipDelay = 1.0;
constexpr float kFlyDistance = 415;
constexpr float kBobDistance = 15;
constexpr float kLogoStartScale = 3.5f;
constexpr float kLogoElasticPeriod = 0.7f;
constexpr double kFlashSeconds = 0.2;
// "yr_retval" above this refuses the login.
constexpr std::int32_t kHighestAcceptedReturnValue = 999;

// Design units of a move, in window pixels.
float units(float designUnits) {
    return ui::textLength(designUnits);
}

// The reversed move cancels the first one, so each round of 2.4 seconds ends where it began and
// the airship does not drift however long it runs.
eng::RefPtr<eng::Action> bobForever() {
    auto bob = eng::MoveBy::create(kFlySeconds, {-units(kBobDistance), units(kBobDistance)});
    return eng::RepeatForever::create(eng::Sequence::create({bob, bob->reverse()}));
}

// The three actions run together. ScaleBy multiplies the current scale, so an airship created at
// scale 2 arrives at 1.
eng::RefPtr<eng::Action> flyIn(float dx) {
    return eng::Spawn::create({eng::MoveBy::create(kFlySeconds, {units(dx), 0}),
                               eng::ScaleBy::create(kFlySeconds, 0.5f), eng::FadeIn::create(kFlySeconds)});
}

}  // namespace

// The base address must come without a closing slash, since each suffix brings its own. Call this
// before requestApiLogin, which posts to ex_strAPIServerURL as it stands at that moment.
void GameLoginFrame::applyServer(std::string_view serverUrl, std::int32_t serverNo) {
    ex_strServerURL = std::string(serverUrl);
    ex_nServerNo = serverNo;
    ex_strAPIServerURL = ex_strServerURL + "/api.qf";
    ex_strXMLServerURL = ex_strServerURL + "/config/";
    ex_strInfoServerURL = ex_strServerURL + "/info.qf";
}

bool GameLoginFrame::initFrame(const FrameLook& look) {
    // The client is shared, so these time-outs stay in force for later requests until other code
    // sets them, even when init fails below.
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.connectTimeout = kConnectTimeout;
    client.totalTimeout = kTotalTimeout;
    if (!init(Scene::Login)) {
        return false;
    }
    ex_bFirstShowPromotion = false;
    ex_bShowPromotion = false;
    XBaseSceneManager::create()->stackClear();

    if (look.animatedBackground) {
        addLoopingAnimation(std::string(look.background), "start", {.at = {400, 240}});
    } else {
        addSprite(look.background, {.anchor = ui::kTopLeft});
    }
    logo_ = addSprite("Game/login_logo.png", {.at = look.logoAt, .z = kLogoZ});
    if (logo_) {
        logo_->setVisible(false);
    }
    // Both start far out to the side. With a flight of 415 design units the left one goes from x
    // -267 to 148 and the right one from 1087 to 672.
    leftAirship_ = addSprite("Game/login_left_airship.png", {.at = {-267, 230}, .z = kAirshipZ, .scale = 2});
    rightAirship_ = addSprite("Game/login_right_airship.png", {.at = {1087, 227}, .z = kAirshipZ, .scale = 2});
    for (eng::Sprite* airship : {leftAirship_, rightAirship_}) {
        if (airship) {
            airship->setOpacity(kAirshipStartOpacity);
        }
    }
    auto flash = eng::LayerColor::create({255, 255, 255, 255}, ui::windowSize({kDesignWidth, kDesignHeight}));
    flash->setPosition({getWindowX(0), getWindowY(kDesignHeight)});
    flash->setOpacity(0);
    // The local reference ends with this method, so from here the layer's hold on its child keeps
    // flash_ valid.
    flash_ = flash.get();
    addChild(flash, look.flashZ);
    // The busy circle stays transparent until an edition starts it: the airships and clouds show that the
    // login is working.
    circle_ = addSprite("Game/loading_progress_circle.png", {.at = {400, 240}, .z = kCircleZ});
    if (circle_) {
        circle_->setOpacity(0);
    }
    return true;
}

// The wait begins when the delay has passed, not at the call. Until then the screen still takes
// touches unless the caller has called setWaiting itself.
void GameLoginFrame::startProgressCircle(double delay) {
    scheduleOnce(
        "GameLoginFrame.circle",
        [this](float) {
            setWaiting(true);
            if (circle_) {
                // Without this a second start would add another rotation to the running one and
                // the circle would turn faster.
                circle_->stopAllActions();
                circle_->setOpacity(255);
                circle_->runAction(eng::RepeatForever::create(eng::RotateBy::create(kCircleTurnSeconds, 180)));
            }
        },
        delay);
}

// Unscheduling by name also stops a circle whose delay is still running. The Request gate is left
// as it is, so a caller that wants touches back must call setWaiting(false) too.
void GameLoginFrame::stopProgressCircle() {
    unschedule("GameLoginFrame.circle");
    if (circle_) {
        circle_->stopAllActions();
        circle_->setOpacity(0);
    }
}

bool GameLoginFrame::isCircleTurning() const {
    return circle_ && circle_->opacity() == 255;
}

void GameLoginFrame::startIntroAnimation() {
    if (auto clouds = XBaseCloudLayer::create(XBaseCloudLayer::kZooming, 0)) {
        addChild(clouds, kCloudZ);
    }
    if (leftAirship_) {
        // The callback holds its own reference to the sprite. Bobbing starts only after the
        // flight, so the two moves do not mix.
        eng::RefPtr<eng::Sprite> left(leftAirship_);
        leftAirship_->runAction(eng::Sequence::create(
            {flyIn(kFlyDistance), eng::CallFunc::create([left] { left->runAction(bobForever()); })}));
    }
    if (rightAirship_) {
        eng::RefPtr<eng::Sprite> right(rightAirship_);
        // The right airship sets the pace: 1.0 second of delay and 1.2 of flight bring the logo in
        // after 2.2 seconds.
        rightAirship_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kRightAirshipDelay), flyIn(-kFlyDistance), eng::CallFunc::create([this, right] {
                 startLogoAnimation();
                 right->runAction(bobForever());
             })}));
    } else {
        // Without the right airship no callback would ever reveal the logo, so it starts at once.
        startLogoAnimation();
    }
}

// The logo shrinks from 3.5 times its size with an elastic overshoot, while the flash rises and
// fades within the first 0.4 seconds. The flash plays even when the logo picture is missing.
void GameLoginFrame::startLogoAnimation() {
    if (logo_) {
        logo_->setVisible(true);
        logo_->setScale(ui::nodeScale(kLogoStartScale));
        logo_->runAction(eng::EaseElasticOut(eng::ScaleTo::create(kFlySeconds, ui::nodeScale()), kLogoElasticPeriod));
    }
    flash_->runAction(eng::Sequence::create({eng::FadeIn::create(kFlashSeconds), eng::FadeOut::create(kFlashSeconds)}));
}

void GameLoginFrame::setWaiting(bool waiting) {
    gates_.set(InputGate::Request, waiting);
    if (waiting) {
        // A button already held down is cancelled as well, so a press begun before the wait does
        // not go through during it.
        buttons_.touchCancelled({});
    }
}

void GameLoginFrame::showMessage(const std::string& text, MessageKind kind, std::string_view buttonKey) {
    openKind_ = kind;
    gates_.close(InputGate::Window);
    messages_.show({.text = text, .button = localText(buttonKey), .z = 101}, [this, kind](Messages::Answer answer) {
        // Opened before messageClosed runs, because that may show the next message, which closes
        // the gate again. Opening it afterwards would let touches through beneath that message.
        gates_.open(InputGate::Window);
        // A displaced message was not answered by the player, so the action of its kind must not
        // run.
        if (answer == Messages::Answer::Displaced) {
            return;
        }
        messageClosed(kind, answer == Messages::Answer::Confirmed);
    });
}

// Only the last two kinds look at confirmed. They lead into each other: declining the retry asks
// whether to quit, and declining to quit retries the login.
void GameLoginFrame::messageClosed(MessageKind kind, bool confirmed) {
    switch (kind) {
        case MessageKind::NetworkError:
            XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
            openScene(scenes::Logo{}, 0.2f);
            break;
        case MessageKind::LoginRefused:
            XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
            loginRefusalClosed();
            break;
        case MessageKind::AreaRefused:
            XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
            break;
        case MessageKind::SdkLoginFailed:
            if (confirmed) {
                retryPublisherLogin();
            } else {
                showMessage(localText("xbaselayer_000"), MessageKind::QuitQuestion);
            }
            break;
        case MessageKind::QuitQuestion:
            if (confirmed) {
                clientExit();
            } else {
                retryPublisherLogin();
            }
            break;
    }
}

// True means only that the transport worked with the OK status. The game's own result codes inside
// the body are still unchecked and are left to loginAnswered.
bool GameLoginFrame::answerArrived(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (sender == nullptr || response == nullptr) {
        return false;
    }
    if (!response->succeed || response->code != XBaseHttpClientFile::kStatusOk) {
        if (sender->resendCount() == 0) {
            sender->responseAfterRequest(false);
        } else {
            showMessage(localText("xbasenetwork_001"), MessageKind::NetworkError);
        }
        return false;
    }
    return true;
}

void GameLoginFrame::requestApiLogin(LoginRequest values) {
    // The reset comes before the request, so the session values that loginAnswered stores later
    // are not wiped by it.
    externDataInit();
    S_nFinalEnterNormalDungeonNo = 0;
    S_BOTTOM_CHAT_CNT = 0;
    S_HEAVEN_BOTTOM_CHAT_CNT = 0;
    // Both system fields are filled in here, replacing whatever the caller put in them.
    values.oscode = onRequestOSCode();
    values.osver = onRequestOSTopVersion();
    AccountsAndUserDataNetwork network;
    XBaseHttpClientFile::sharedHttpClientFile()->addPostTask(ex_strAPIServerURL, network.getRequestLoginParams(values),
                                                             kLoginTag, static_cast<XBaseLayer*>(this),
                                                             &XBaseLayer::onHttpRequestCompleted);
}

void GameLoginFrame::loginAnswered(XBaseHttpClientFile& sender, const HttpResponsePacket& answer) {
    AccountsAndUserDataNetwork network;
    network.resposeDataPacketProcess(answer.json());
    const std::int32_t rs = network.serverResult();
    // Two results must both be success, the server's and then the command's own, before the login
    // data is read.
    if (rs != XBaseNetwork::kResultSuccess) {
        showMessage(localText(rs == XBaseNetwork::kResultSecondSuccess ? "xbasenetwork_001" : "xbasenetwork_004"),
                    MessageKind::NetworkError);
        return;
    }
    if (network.getRcValue() != XBaseNetwork::kResultSuccess) {
        showMessage(localText("xbasenetwork_004"), MessageKind::NetworkError);
        return;
    }
    const xLoginData& login = *network.getLoginResultData();
    // Stored before the refusal checks, so a refused login also leaves its session value and guest
    // flag behind.
    S_XSE = login.xse;
    ex_bIsGuest = login.isGuest;
    ex_bIsAlreadyRecommand = login.alreadyRecommended;
    if (login.loginRefused) {
        showMessage(localText("pelk_016"), MessageKind::LoginRefused);
        return;
    }
    // A value of 999 still passes; 1000 is refused.
    if (login.yr_retval > kHighestAcceptedReturnValue) {
        showMessage(localText("pelk_015"), MessageKind::LoginRefused);
        return;
    }
    // The request is reported as done only on the accepted path. After an error or a refusal,
    // messageClosed empties the request queue instead.
    sender.responseAfterRequest(true);
    scheduleOnce(
        "GameLoginFrame.nextScene", [this](float) { moveToLoading(); }, kNextSceneDelay);
}

void GameLoginFrame::moveToLoading() {
    // Another scene change may have begun during the 0.2 seconds of delay; a second one must not
    // be opened on top of it.
    if (!isSceneChanging()) {
        openScene(scenes::Loading{.fromScene = sceneNumber(Scene::Login)}, 0.2f);
    }
}
