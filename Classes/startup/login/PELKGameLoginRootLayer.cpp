/*
 * Runs the publisher's login as a chain of callbacks and short scheduled steps: SDK
 * initialization, SDK login, push token, area list, choice of an area, game login. Each link
 * stores what the later ones need in shared session values, so the order matters: the area list
 * request needs the app id and mid of the SDK login, and the game login also needs the ticket and
 * the push token. The area list lives in ex_PelkServerList, which the picker reads too, while the
 * code of the chosen area is kept in the settings for the next visit.
 */
#include "startup/login/PELKGameLoginRootLayer.h"

#include <charconv>

#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/gate/PelkNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"

namespace {

// The publisher's login result that means the player did not log in.
constexpr int kSdkLoginFailed = -100;
// The ad result that makes the area list request pass withAreaCode999 as true.
constexpr int kAdAreaCode999 = 1;
constexpr int kLoginTypePublisher = 6;

std::string publisherAppId() {
    return std::to_string(eng::Settings::shared().getInt(kPublisherAppIdSetting, kDefaultPublisherAppId));
}

// The decimal number at the start of an area code; 0 when it starts with none.
std::int32_t leadingNumber(std::string_view code) {
    // "12abc" gives 12 and "-5x" gives -5. A number too large for 32 bits, such as 3000000000,
    // gives 0 as well, because from_chars reports an error for it.
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
    return error == std::errc() ? number : 0;
}

}  // namespace

eng::RefPtr<eng::Scene> PELKGameLoginRootLayer::scene(int /*unused*/) {
    auto layer = eng::makeRef<PELKGameLoginRootLayer>();
    return layer->init() ? sceneWith(layer) : nullptr;
}

// Only a failing frame fails the screen. A sprite, label or button that could not be made stays
// null, which is why the other methods test these pointers before each use.
bool PELKGameLoginRootLayer::init() {
    if (!initFrame("Game/pelk_gamelogin_bg.png")) {
        return false;
    }
    serverNameBack_ = addSprite("Game/pelk_servername_bg.png", {.at = {350, 330}});
    if (serverNameBack_) {
        serverNameBack_->setVisible(false);
    }
    serverName_ = addLabel("", {.at = {350, 330}, .size = 17, .z = 1});
    serverChange_ = buttons_.add("Game/pelk_serverchange_button.png", {.at = {500, 330}, .tag = kServerChangeTag},
                                 [this] { openServerListPopup(); });
    // The start button plays its sound itself, since the screen also presses it.
    start_ = buttons_.add("Game/pelk_gamestart_button.png",
                          {.at = {400, 357}, .anchor = ui::kTop, .tag = kStartTag, .sound = ""},
                          [this] { gameStartButtonTouched(); });
    // Both buttons stay hidden until an area list has arrived; refreshRecentServer then shows
    // them.
    for (ButtonSet::Button* button : {serverChange_, start_}) {
        if (button) {
            button->setVisible(false);
        }
    }
    return true;
}

// The result is a reference, so a missing label needs a string that outlives the call: the static
// empty one.
const std::string& PELKGameLoginRootLayer::serverName() const {
    static const std::string none;
    return serverName_ ? serverName_->string() : none;
}

void PELKGameLoginRootLayer::onEnterTransitionDidFinish() {
    GameLoginFrame::onEnterTransitionDidFinish();
    getPayCountry();
    // Within this class the waiting state ends when the SDK refuses a step, when the area list has
    // been handled or when the app returns to the foreground.
    setWaiting(true);
    reqInitialize(publisherAppId().c_str());
}

// The callback only schedules the next step, 0.2 seconds later. The code is captured by value
// because the argument no longer exists when the step runs.
void PELKGameLoginRootLayer::PELK_Initialize_Return(int code, const char* /*message*/) {
    scheduleOnce(
        "PELKGameLoginRootLayer.initialized",
        [this, code](float) {
            if (code == 0) {
                reqLogin();
                return;
            }
            setWaiting(false);
            showMessage(localText("xbasenetwork_004"), MessageKind::NetworkError);
        },
        kSdkStepDelay);
}

void PELKGameLoginRootLayer::PELK_Login_Return(int code, const char* /*text*/, const char* ticket, const char* mid) {
    sdkLoginResult_ = code;
    // The texts are copied at once, with null read as empty, so that the delayed step does not
    // depend on memory owned by the caller.
    std::string ticketText = ticket ? ticket : "";
    std::string midText = mid ? mid : "";
    scheduleOnce(
        "PELKGameLoginRootLayer.loggedIn",
        [this, code, ticketText = std::move(ticketText), midText = std::move(midText)](float) {
            if (code == 0) {
                // These values have to be in place before the push token is asked for:
                // pushMessageDeviceId goes on to requestAreaList, which puts the app id and the
                // mid into its address. The ticket is read later, by requestLogin.
                ex_strPelkAppID = publisherAppId();
                ex_strPelkMID = midText;
                ex_strPelkTicket = ticketText;
                sendPushMeassageDeviceToken();
            } else if (code == kSdkLoginFailed) {
                setWaiting(false);
                showMessage(localText("pelk_015"), MessageKind::SdkLoginFailed);
            }
        },
        kSdkStepDelay);
}

// Continues the chain after the SDK login. A null token counts as an empty one and does not stop
// the login; the area list is requested either way.
void PELKGameLoginRootLayer::pushMessageDeviceId(const char* token) {
    pushToken_ = token ? token : "";
    ex_strPushToken = pushToken_;
    startIntroAnimation();
    requestAreaList(false, false);
}

// Asks for the area list again, this time with the ad flag "1". A result of 1 also passes
// withAreaCode999 as true, any other result passes false. The answer carries the same tag as the
// first list and is handled the same way.
void PELKGameLoginRootLayer::PELK_AD_Initialize_Return(int result) {
    adInitializeResult_ = result;
    scheduleOnce(
        "PELKGameLoginRootLayer.adInitialized",
        [this, result](float) { requestAreaList(true, result == kAdAreaCode999); }, kSdkStepDelay);
}

void PELKGameLoginRootLayer::onEnterForeground() {
    setWaiting(false);
}

void PELKGameLoginRootLayer::onEnterBackground() {
    eng::logLine(eng::LogLevel::Info, "PELKGameLoginRootLayer::onEnterBackground");
}

void PELKGameLoginRootLayer::PELK_ShowFloatIcon() {
    reqShowFloatIcon(true);
}

void PELKGameLoginRootLayer::requestAreaList(bool adAgent, bool withAreaCode999) {
    const std::string host = eng::Settings::shared().getString(kAreaListUrlSetting, kDefaultServiceUrl);
    const std::string url =
        PelkNetwork::areaListUrl(host, ex_strPelkAppID, ex_strPelkMID, adAgent ? "1" : "0", withAreaCode999);
    // The cast picks the base class that the callback pointer belongs to; the answer then reaches
    // this screen's override through the virtual call.
    XBaseHttpClientFile::sharedHttpClientFile()->addGetTask(url, kAreaListTag, static_cast<XBaseLayer*>(this),
                                                            &XBaseLayer::onHttpRequestCompleted);
}

void PELKGameLoginRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (!answerArrived(sender, response)) {
        return;
    }
    const std::string& tag = response->request().tag;
    if (tag == kAreaListTag) {
        // A body that is no answer at all (not JSON, or cut short) failed in transfer; read as an empty list it
        // would leave the player without a start button and without a word.
        if (!response->json().exists()) {
            showMessage(localText("xbasenetwork_001"), MessageKind::NetworkError);
            return;
        }
        areaListAnswered(*response);
        sender->responseAfterRequest(true);
    } else if (tag == kLoginTag) {
        loginAnswered(*sender, *response);
    }
}

// One area is chosen and started without the player. With two or more, the saved area is only
// selected and the player still presses start, or the picker opens. With none, only the labels and
// buttons are refreshed.
void PELKGameLoginRootLayer::areaListAnswered(const HttpResponsePacket& answer) {
    PelkNetwork::createServerListData(answer.json());
    refreshRecentServer();
    const auto& areas = ex_PelkServerList.areas;
    if (areas.size() == 1) {
        // Start only once the area was accepted, so that a refused area never logs in at an older address.
        if (chooseArea(nullptr, areas.front().area_code)) {
            gameStartButtonTouched();
        }
    } else if (areas.size() >= 2) {
        // The saved code counts only if the new list still has it: with "12" saved and the areas
        // "10" and "11" on offer, the picker opens.
        const std::string saved = eng::Settings::shared().getString(kAreaCodeSetting);
        if (!saved.empty() && ex_PelkServerList.getServerInfoByAreaCode(saved)) {
            chooseArea(nullptr, saved);
        } else {
            openServerListPopup();
        }
    }
    setWaiting(false);
}

void PELKGameLoginRootLayer::refreshRecentServer() {
    if (serverChange_) {
        serverChange_->setVisible(true);
    }
    // The area shown is always the one saved in the settings, looked up in the current list.
    // Without a match the label shows the text pelk_000 and the start button stays hidden, so
    // start is offered only for an area that exists.
    const xPelkServerInfo* recent =
        ex_PelkServerList.getServerInfoByAreaCode(eng::Settings::shared().getString(kAreaCodeSetting));
    if (serverName_) {
        serverName_->setVisible(true);
        serverName_->setString(recent ? recent->name : localText("pelk_000"));
    }
    if (serverNameBack_) {
        serverNameBack_->setVisible(true);
    }
    if (start_) {
        start_->setVisible(recent != nullptr);
    }
}

void PELKGameLoginRootLayer::openServerListPopup() {
    // An earlier picker goes first, so that at most one is open and picker_ always refers to it.
    removePicker();
    picker_ = PELK_SelectServerPopup::create(this);
    if (picker_) {
        setWindowOpen(true);
        addChild(picker_, kPickerZ);
    }
}

// Touch handling is switched off before the popup leaves its parent, and the reference is dropped
// last. Calling this without a picker is allowed and only marks the window as closed.
void PELKGameLoginRootLayer::removePicker() {
    if (picker_) {
        picker_->deleteTouch();
        picker_->removeFromParent();
        picker_ = nullptr;
    }
    setWindowOpen(false);
}

void PELKGameLoginRootLayer::selectPELKServerTouched(PELK_SelectServerPopup* /*popup*/, const char* areaCode) {
    chooseArea(nullptr, areaCode ? areaCode : "");
}

// The picker closes whatever the outcome. An unknown or refused area leaves the saved code and the
// applied server as they were.
bool PELKGameLoginRootLayer::chooseArea(PELK_SelectServerPopup* /*popup*/, const std::string& areaCode) {
    const xPelkServerInfo* area = ex_PelkServerList.getServerInfoByAreaCode(areaCode);
    removePicker();
    if (area == nullptr) {
        return false;
    }
    if (area->status1 == kAreaRefused) {
        showMessage(localText("pelk_014"), MessageKind::AreaRefused);
        return false;
    }
    // Saved before the refresh, because refreshRecentServer reads the code back from the settings
    // to find the name and to show the start button.
    eng::Settings::shared().setString(kAreaCodeSetting, areaCode);
    refreshRecentServer();
    // The server gets the area code as a number: "12" is passed on as 12.
    applyServer(area->server_addr, leadingNumber(area->area_code));
    return true;
}

void PELKGameLoginRootLayer::closePELKServerTouched(PELK_SelectServerPopup* /*popup*/) {
    removePicker();
}

void PELKGameLoginRootLayer::gameStartButtonTouched() {
    setPlayEffect("basic_button");
    // Without a server address there is nowhere to send the login, so the buttons stay as they
    // are.
    if (ex_strServerURL.empty()) {
        return;
    }
    // The controls disappear while the login is under way. If it is refused, loginRefusalClosed
    // brings them back through refreshRecentServer.
    for (ButtonSet::Button* button : {serverChange_, start_}) {
        if (button) {
            button->setVisible(false);
        }
    }
    if (serverNameBack_) {
        serverNameBack_->setVisible(false);
    }
    if (serverName_) {
        serverName_->setVisible(false);
    }
    requestLogin();
}

void PELKGameLoginRootLayer::requestLogin() {
    requestApiLogin({.type = kLoginTypePublisher,
                     .did = ex_strDeviceID,
                     .dnm = ex_strDeviceName,
                     .img = "",
                     .ptoken = ex_strPushToken,
                     .appid = ex_strPelkAppID,
                     .mumbiid = ex_strPelkMID,
                     .mtoken = ex_strPelkTicket,
                     .devicekey = ex_strDeviceKey,
                     .deviceseq = ex_strDeviceSeq,
                     .marketsrc = "AOS",
                     .paycountry = ex_strPayCountry});
}

// Repeats the SDK login without a new initialization. The result arrives at PELK_Login_Return
// again, so on success the token and the area list are fetched anew as well.
void PELKGameLoginRootLayer::retryPublisherLogin() {
    reqLogin();
}

void PELKGameLoginRootLayer::loginRefusalClosed() {
    // The player may press start again: the area is still chosen.
    refreshRecentServer();
}
