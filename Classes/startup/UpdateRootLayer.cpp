/*
 * Runs a chain of asynchronous questions in which each answer starts the next step. Once the scene
 * is fully shown the gate is asked; its answer leads to the maintenance scene or to the SDK's
 * network check, then to the update check, and from there to the login, an update popup or a
 * message. SDK results are stored in members and handled 0.2 s later by a scheduled call.
 * updateMode_ decides what the popup's second button does, and a message's close action decides
 * whether the screen quits, retries or replaces itself with a fresh copy that starts the chain
 * again.
 */
#include "startup/UpdateRootLayer.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/StartupArgs.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/gate/QuenGateNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"
#include "support/TextFormat.h"

namespace {

// The gate's own ladders: the plain network texts, the local button, and a restart without a fade.
AnswerPolicy gatePolicy(bool envelope, bool rs2IsSuccess) {
    // The ladders differ only in envelope and rs2IsSuccess. Messages take z 101, one above the
    // update popup at 100, so a message opened over the popup stays on top.
    return {.rs2IsSuccess = rs2IsSuccess,
            .envelope = envelope,
            .detailedTexts = false,
            .button = AnswerPolicy::ButtonText::Local,
            .z = UpdateRootLayer::kMessageZ,
            .restartFade = 0};
}

const std::string& local(std::string_view key) {
    return ex_pLocalLanguageDic->text(key);
}

}  // namespace

// gateAnswers_ takes the gate's own answer, without an envelope and without rs2 as success;
// appGateAnswers_ takes the app requests, with both. The third ladder, the base class's answers(),
// gets its policy in initLayer.
UpdateRootLayer::UpdateRootLayer()
    : gateAnswers_(*this, gatePolicy(false, false)), appGateAnswers_(*this, gatePolicy(true, true)) {}

// Gives null when initLayer fails, so a half-built layer is never wrapped in a scene.
eng::RefPtr<eng::Scene> UpdateRootLayer::scene(int /*unused*/) {
    auto layer = eng::makeRef<UpdateRootLayer>();
    return layer->initLayer() ? sceneWith(layer) : nullptr;
}

bool UpdateRootLayer::initLayer() {
    XBaseHttpClientFile* client = XBaseHttpClientFile::sharedHttpClientFile();
    // The timeouts go on the shared client, so they outlive this screen until another one sets its
    // own, as the loading screen does.
    client->connectTimeout = kTimeoutSeconds;
    client->totalTimeout = kTimeoutSeconds;
    if (!init(Scene::Update)) {
        return false;
    }
    // This ladder handles the answers whose tag is not the gate's: it expects the envelope but
    // does not take rs2 as success.
    answers().setPolicy(gatePolicy(true, false));
    XBaseSceneManager::create()->stackClear();

    addSprite("Game/loading_bg.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    if (eng::Sprite* circle = addSprite("Game/loading_progress_circle.png", {.at = {400, 240}})) {
        circle->setOpacity(255);
        circle->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0, 180)));
    }
    bar_ = eng::ProgressTimer::create(eng::Sprite::create("Game/loading_progressbar.png"));
    // Bar, point and label are built hidden. They appear with the first progress report, so a
    // start without an update never shows an empty bar.
    if (bar_) {
        bar_->setMidpoint({0, 0});
        bar_->setBarChangeRate({1, 0});
        bar_->setPercentage(0);
        bar_->setVisible(false);
        place(bar_, {.at = {400, 466}});
    }
    point_ = addSprite("Game/loading_progressbar_point.png", {.at = {150, 466}});
    if (point_) {
        point_->setVisible(false);
        point_->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(0.1, ui::nodeScale(1.1f)), eng::ScaleTo::create(0.1, ui::nodeScale())})));
    }
    percentage_ = addLabel("0%", {.at = {400, 466}, .size = 15, .color = {166, 166, 166}});
    percentage_->setVisible(false);
    return true;
}

// The first request waits for the end of the transition, because its answer may itself open
// another scene or a message.
void UpdateRootLayer::onEnterTransitionDidFinish() {
    XBaseLayer::onEnterTransitionDidFinish();
    requestPelkUpdateInfo();
}

void UpdateRootLayer::requestPelkUpdateInfo() {
    const std::string url = QuenGateNetwork::serviceUrl(serviceAddress(kGateUrlSetting), kMarket, getRequestVersion());
    // The callback is named through the base class; being virtual, it still arrives in this
    // class's onHttpRequestCompleted. The tag is what tells the gate's answer from others there.
    XBaseHttpClientFile::sharedHttpClientFile()->addGetTask(url, REQUEST_QUENGATE_INFO, static_cast<XBaseLayer*>(this),
                                                            &XBaseLayer::onHttpRequestCompleted);
}

// Answers.

void UpdateRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (response && response->request().tag == REQUEST_QUENGATE_INFO) {
        // The network object is a temporary and gone before the check runs; the check reads the
        // shared ex_QuenGateInfo, so the answer has to be processed first.
        gateAnswers_.handle(sender, response, [this](const HttpResponsePacket& answer) {
            QuenGateNetwork().resposeQuenGateInfoPacketProcess(answer.json());
            QuenGateMaintenanceCheck();
        });
        return;
    }
    answers().handle(sender, response);
}

void UpdateRootLayer::onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    appGateAnswers_.handle(sender, response);
}

// An empty client status skips the maintenance question altogether and goes on to the network
// check, so the SDK then decides about updates.
void UpdateRootLayer::QuenGateMaintenanceCheck() {
    if (!ex_QuenGateInfo.clientStatus.empty() && ex_QuenGateInfo.isMaintenanceRunning()) {
        scheduleOnce(
            "maintenance", [this](double) { openScene(scenes::Maintenance{}, 0); }, kMaintenanceDelay);
        return;
    }
    reqCheckNetworkStatus();
}

// Decides by text alone. "prepare" leaves the screen as it is, "test" and "service" go to the
// login, and a status outside the list, the empty one included, gives an error box and no further
// step.
void UpdateRootLayer::QuenGateUpdateCheck() {
    const std::string& status = ex_QuenGateInfo.clientStatus;
    if (status == "prepare") {
        return;
    }
    if (status == "test" || status == "service") {
        gameStart();
    } else if (status == "upgraderecommend") {
        openUpdateRecommandPopup();
    } else if (status == "upgradeneed") {
        openUpdateNeedPopup();
    } else if (status == "finish") {
        onViewPopup(local("gameloadinglayer_005"), "common_001", CloseAction::Quit);
    } else {
        eng::messageBox("QuenGateInfo", "QuenGateInfo ClientStatus Setting Error");
    }
}

// The SDK's results: each value is kept at once and acted on a little later.

void UpdateRootLayer::PELK_UPDATE_recvNetworkStatus(int status) {
    networkStatus_ = status;
    // Only 1 counts as wifi. Each other value is written as "3g", even 0 or less, which
    // checkNetworkStatus then treats as no network.
    ex_strNetworkStatus = status == 1 ? "wifi" : "3g";
    // The lambda reads the member when it fires, not the value of this call, so a newer result
    // arriving within the 0.2 s is the one acted on. The three handlers below work the same way.
    scheduleOnce(
        "networkStatus", [this](double) { checkNetworkStatus(networkStatus_); }, kCallbackDelay);
}

void UpdateRootLayer::PELK_UPDATE_recvCheckUpdateSDK(int result) {
    checkResult_ = result;
    scheduleOnce(
        "checkUpdate", [this](double) { checkUpdate(checkResult_); }, kCallbackDelay);
}

void UpdateRootLayer::PELK_UPDATE_recvUpdateProcess(int progress) {
    progress_ = progress;
    // The SDK's progress is already a percentage, hence the total of 100.
    scheduleOnce(
        "updateProcess", [this](double) { setProgressPercentage(progress_, 100); }, kCallbackDelay);
}

void UpdateRootLayer::PELK_UPDATE_recvUpdateResult(int result) {
    updateResult_ = result;
    scheduleOnce(
        "updateResult", [this](double) { updateResult(updateResult_); }, kCallbackDelay);
}

// A positive status continues to the update check; 0 or less ends in a message whose closing
// empties the request queue and restarts the gate.
void UpdateRootLayer::checkNetworkStatus(int status) {
    if (status > 0) {
        reqCheckUpdateSDK();
        return;
    }
    onViewPopup(local("xbasenetwork_001"), "common_001", CloseAction::NetworkError);
}

// 0 means nothing to update, 1 a needed and 2 a recommended update. The remaining results put
// their number into the message text and restart the gate on closing, with 7 having a text of its
// own.
void UpdateRootLayer::checkUpdate(int result) {
    switch (result) {
        case 0:
            gameStart();
            break;
        case 1:
            openUpdateNeedPopup();
            break;
        case 2:
            openUpdateRecommandPopup();
            break;
        case 7:
            onViewPopup(support::formatText(local("pelk_012"), result), "common_001", CloseAction::RestartCheckSeven);
            break;
        default:
            onViewPopup(support::formatText(local("pelk_013"), result), "common_001", CloseAction::RestartCheck);
            break;
    }
}

// Results 1, 4, 6 and 11 offer another try, 7 leaves the client, and 8 to 10 ask the update
// question again. Values not listed, such as 3 or 5, change nothing on the screen.
void UpdateRootLayer::updateResult(int result) {
    switch (result) {
        case 1:
            onViewPopup(local("pelk_009"), "pelk_010", CloseAction::RetryUpdate);
            break;
        case 2:
            // The result comes in through a delayed call, so a scene change may already be under
            // way; a second replacement is not started then.
            if (!isSceneChanging()) {
                replaceScene(UpdateRootLayer::scene(0), kRestartFade);
            }
            break;
        case 4:
            onViewPopup(local("pelk_009"), "pelk_010", CloseAction::RetryUpdateFour);
            break;
        case 6:
            onViewPopup(local("pelk_009"), "pelk_010", CloseAction::UpgradeAsync);
            break;
        case 7:
            clientExit();
            break;
        case 8:
        case 9:
            openUpdateNeedPopup();
            break;
        case 10:
            openUpdateRecommandPopup();
            break;
        case 11:
            onViewPopup(support::formatText(local("pelk_011"), result), "pelk_010", CloseAction::UpgradeAsyncEleven);
            break;
        default:
            break;
    }
}

void UpdateRootLayer::setProgressPercentage(int value, int total) {
    if (!bar_ || !point_) {
        return;
    }
    bar_->setVisible(true);
    point_->setVisible(true);
    percentage_->setVisible(true);
    // A total of 0 or less counts as finished. The ratio is clamped before the cast, so a value of
    // -5 of 100 shows 0 and 130 of 100 shows 100.
    const double ratio = total > 0 ? static_cast<double>(value) * 100.0 / total : 100.0;
    const int percent = static_cast<int>(std::min(100.0, std::max(0.0, ratio)));
    bar_->setPercentage(static_cast<float>(percent));
    percentage_->setString(support::formatText("%d%%", value < total ? percent : 100));
    // The point moves 5 units per percent from x 150: at 37 percent it stands at 150 + 185 = 335,
    // and at 100 percent at 650. Only x changes; y is kept.
    point_->setPosition({getWindowX(150.0f + 5.0f * static_cast<float>(percent)), point_->position().y});
}

void UpdateRootLayer::gameStart() {
    openScene(scenes::Login{}, 0);
}

// The update popup.

void UpdateRootLayer::openUpdateRecommandPopup() {
    openUpdatePopup(UpdateMode::Recommended);
}

void UpdateRootLayer::openUpdateNeedPopup() {
    openUpdatePopup(UpdateMode::Needed);
}

void UpdateRootLayer::openUpdatePopup(UpdateMode mode) {
    // One popup at a time: an older one is taken off the screen before the member is overwritten,
    // or it would stay visible with its button calls ignored by the identity checks below.
    if (updatePopup_) {
        updatePopup_->removeFromParent();
    }
    updatePopup_ = UpdatePopup::create(this, 1);
    if (!updatePopup_) {
        return;
    }
    // The mode is set only once a popup exists, since it gives the second button its meaning: go
    // on to the login when recommended, quit when needed.
    updateMode_ = mode;
    addChild(updatePopup_, kUpdatePopupZ);
    updatePopup_->setUpdate();
    updatePopup_->setTitle(local("gameloadinglayer_000"));
    updatePopup_->setDescMessage(
        local(mode == UpdateMode::Recommended ? "gameloadinglayer_001" : "gameloadinglayer_003"));
    updatePopup_->setLabelButton1(local("gameloadinglayer_000"));
    updatePopup_->setLabelButton2(
        local(mode == UpdateMode::Recommended ? "gameloadinglayer_002" : "gameloadinglayer_004"));
}

// This only starts the closing. The reference is kept until onUpdatePopupClose reports the end, so
// the handlers can still ask isClosing in between.
void UpdateRootLayer::closeUpdatePopup() {
    if (updatePopup_) {
        updatePopup_->updatePopupClose();
    }
}

void UpdateRootLayer::onUpdatePopupButton1Touched(UpdatePopup* popup, const PopupResult& /*result*/) {
    // A replaced popup is ignored, and so is a second touch during the closing, which would
    // otherwise request the update twice.
    if (popup != updatePopup_.get() || popup->isClosing()) {
        return;
    }
    closeUpdatePopup();
    reqStartUpdate();
}

void UpdateRootLayer::onUpdatePopupButton2Touched(UpdatePopup* popup, const PopupResult& /*result*/) {
    if (popup != updatePopup_.get() || popup->isClosing()) {
        return;
    }
    // A needed update cannot be skipped, so refusing it leaves the client. The popup is not closed
    // first.
    if (updateMode_ == UpdateMode::Needed) {
        clientExit();
        return;
    }
    closeUpdatePopup();
    gameStart();
}

void UpdateRootLayer::onUpdatePopupCloseButtonTouched(UpdatePopup* popup, const PopupResult& /*result*/) {
    if (popup == updatePopup_.get()) {
        closeUpdatePopup();
    }
}

void UpdateRootLayer::onUpdatePopupClose(UpdatePopup* popup, const PopupResult& /*result*/) {
    // A late report from a replaced popup must not drop the current one or reset its mode.
    if (popup != updatePopup_.get()) {
        return;
    }
    updatePopup_->removeFromParent();
    updatePopup_.reset();
    updateMode_ = UpdateMode::None;
}

// Messages and what closing them does.

void UpdateRootLayer::onViewPopup(std::string text, std::string_view buttonKey, CloseAction action) {
    // Set before show, so it already describes the new message if showing it displaces an older
    // one. The displaced message's callback does nothing and leaves this value alone.
    closeAction_ = action;
    messages().show({.text = std::move(text), .button = local(buttonKey), .z = kMessageZ},
                    [this, action](Messages::Answer answer) {
                        if (answer != Messages::Answer::Displaced) {
                            closed(action, answer == Messages::Answer::Confirmed);
                        }
                    });
}

void UpdateRootLayer::closed(CloseAction action, bool confirmed) {
    // Cleared before the action runs, because the retries can lead to a new message that sets it
    // again.
    closeAction_ = CloseAction::None;
    switch (action) {
        case CloseAction::Quit:
            clientExit();
            break;
        case CloseAction::RestartCheck:
        case CloseAction::RestartCheckSeven:
            restart();
            break;
        case CloseAction::RetryUpdate:
        case CloseAction::RetryUpdateFour:
            // Only the button itself tries again; closing the message in another way, such as by
            // the back key, starts a fresh gate.
            confirmed ? reqStartUpdate() : restart();
            break;
        case CloseAction::UpgradeAsync:
        case CloseAction::UpgradeAsyncEleven:
            confirmed ? reqUpdateInitUpgradeAsync() : restart();
            break;
        case CloseAction::NetworkError:
        case CloseAction::ServerError:
            // Queued requests hold a pointer to this layer as their target, so the queue is
            // emptied before the layer is replaced.
            XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
            restart();
            break;
        case CloseAction::None:
            break;
    }
}

void UpdateRootLayer::restart() {
    replaceScene(UpdateRootLayer::scene(0), 0);
}

void UpdateRootLayer::backKeyTouched() {
    // The gate never leaves by the back key: it only closes an open message.
    messages().closeByBackKey();
}
