/*
 * Takes a platform login from the device facts to the next scene, and fetches the friends'
 * pictures along the way. The steps are spaced out by later, and one handler receives the HTTP
 * answers and sorts them by tag. An accepted login stores the user number and whether a character
 * exists; the number names the file of a purchase still to be reported, the flag picks the next
 * scene. If such a purchase is sent, the scene change waits for its answer.
 */
#include "startup/login/PlatformLoginFrame.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Common/SessionValues.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/StartupArgs.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Log.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/PayNetwork.h"
#include "network/http/AppFiles.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"

namespace {

// "yr_retval" from here on refuses the login.
constexpr std::int32_t kRefusingReturnValue = 1000;
constexpr double kSceneFade = 0.2;

// In debug mode the error messages also carry the status and result codes.
bool debugMode() {
    return ex_pTemplateData->setting().debugmode == 1;
}

// The whole word has to be a number: "12" passes, "12x" and an empty word do not. After a failure
// the number may already have been changed, as "12x" stores 12, so callers must look at the result
// first.
bool readNumber(std::string_view word, std::int32_t& number) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc() && end == word.data() + word.size();
}

}  // namespace

// User 42 has the file "42_purchase.txt", so purchases of different users on one device do not
// mix.
std::string PlatformLoginFrame::purchaseFileName(std::int32_t userNo) {
    return support::formatText("%d_purchase.txt", userNo);
}

// The file holds five words separated by white space: server number, store code, pay country and
// two proofs. "3 1 KR a b" gives server 3, store 1, country KR and the proofs a and b. If one of
// the two numbers cannot be read, there is no purchase.
std::optional<PendingPurchase> PlatformLoginFrame::readPurchase(std::string_view contents) {
    std::istringstream words{std::string(contents)};
    std::string serverNo;
    std::string storeCode;
    PendingPurchase purchase;
    words >> serverNo >> storeCode >> purchase.payCountry >> purchase.proof1 >> purchase.proof2;
    if (!readNumber(serverNo, purchase.serverNo) || !readNumber(storeCode, purchase.storeCode)) {
        return std::nullopt;
    }
    return purchase;
}

// The id "123" gives "123.jpg" inside kImageFolder. An empty result tells queueDownloads to skip
// this friend.
std::string PlatformLoginFrame::profileImagePath(std::string_view friendId) {
    // The id comes from the platform and becomes a file name: only a plain name may.
    if (friendId.empty() || !isPlainPathComponent(std::string(friendId) + ".jpg")) {
        return {};
    }
    return support::formatText("%s%s.jpg", kImageFolder, friendId);
}

// Runs the step once, after stepDelay_. Whatever the step captures has to be still valid by then.
void PlatformLoginFrame::later(std::string key, std::function<void()> step) {
    scheduleOnce(
        std::move(key), [step = std::move(step)](float) { step(); }, stepDelay_);
}

// Touches: the pressed tag follows the finger.

bool PlatformLoginFrame::onTouchBegan(const eng::Touch& touch) {
    if (blocked_) {
        return true;  // the refused screen keeps every touch and does nothing
    }
    // The base class goes first, because its handling decides which button touchedTag reports. A
    // touch that starts beside the two login buttons leaves pressedTag_ as it was.
    const bool taken = GameLoginFrame::onTouchBegan(touch);
    const int tag = buttons_.touchedTag();
    touchOnButton_ = tag == kLoginButtonTag || tag == kGuestButtonTag;
    if (touchOnButton_) {
        pressedTag_ = tag;
    }
    return taken;
}

void PlatformLoginFrame::onTouchMoved(const eng::Touch& touch) {
    GameLoginFrame::onTouchMoved(touch);
    // Sliding off the button gives the press up for good: touchOnButton_ is now false, so sliding
    // back onto it does not restore pressedTag_.
    if (touchOnButton_ && buttons_.touchedTag() == eng::kInvalidTag) {
        touchOnButton_ = false;
        pressedTag_ = kNoButton;
    }
}

// Profile pictures.

void PlatformLoginFrame::downloadProfileImages(const PlatformFriendList* appFriends, const PlatformFriendList* friends,
                                               std::string_view tag) {
    // Each call starts a new count. The list of app friends must not be null; the second list may
    // be.
    downloadsAsked_ = 0;
    downloadsDone_ = 0;
    // Set before the first request is queued, because onHttpRequestCompleted recognizes a
    // picture's answer by this tag.
    imageTag_ = std::string(tag);
    ex_AppFriendArray.clear();
    ex_FriendArray.clear();
    for (const PlatformFriend& person : *appFriends) {
        ex_AppFriendArray.push_back({.id = person.id, .nick = person.nick, .imageUrl = person.imageUrl});
    }
    if (friends) {
        for (const PlatformFriend& person : *friends) {
            ex_FriendArray.push_back({.id = person.id, .nick = person.nick, .imageUrl = person.imageUrl});
        }
    }
    if (!createFolder(kImageFolder)) {
        eng::logWarning("The folder {} cannot be made", kImageFolder);
        return;
    }
    // The second list continues the count of the first, so that downloadsAsked_ covers both.
    int counted = queueDownloads(*appFriends, tag, 0);
    if (friends) {
        counted = queueDownloads(*friends, tag, counted);
    }
    downloadsAsked_ = counted;
    // With nothing to fetch no answer will ever arrive, so the next step is scheduled here.
    // Otherwise imageDownloaded schedules it.
    if (counted == 0) {
        later("PlatformLoginFrame.allowPush", [this] { callGetAllowPushReturn(); });
    }
}

// Returns the count passed in plus the downloads queued here. Friends without a picture address,
// without a usable file name or with a picture already stored are not counted: starting at 2,
// three friends of whom one is stored give 4.
int PlatformLoginFrame::queueDownloads(const PlatformFriendList& list, std::string_view tag, int counted) {
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    for (const PlatformFriend& person : list) {
        const std::string path = profileImagePath(person.id);
        if (person.imageUrl.empty() || path.empty() || isFileExist(path)) {
            continue;
        }
        client.addDownloadTask(person.imageUrl, path, tag, static_cast<XBaseLayer*>(this),
                               &XBaseLayer::onHttpRequestCompleted);
        if (++counted > kDownloadLimit) {
            break;
        }
    }
    return counted;
}

void PlatformLoginFrame::imageDownloaded(XBaseHttpClientFile& sender) {
    sender.responseAfterRequest(true);
    // Failed pictures count too, so the step follows the last answer: with three asked, the third
    // one triggers it.
    if (++downloadsDone_ == downloadsAsked_) {
        later("PlatformLoginFrame.allowPush", [this] { callGetAllowPushReturn(); });
    }
}

void PlatformLoginFrame::callGetAllowPushReturn() {
    sendGetAllowPush();
}

// The device facts, one step apart.

void PlatformLoginFrame::startDeviceFacts() {
    // The chain waits for time, not for results: each step is scheduled as soon as the request
    // before it has been made. Five delays pass before the login is sent.
    later("PlatformLoginFrame.uuid", [this] {
        onRequestAppID();
        later("PlatformLoginFrame.osVersion", [this] {
            onRequestOSTopVersion();
            later("PlatformLoginFrame.deviceName", [this] {
                onRequestDeviceName();
                later("PlatformLoginFrame.macAddress", [this] {
                    onRequestDevideID();
                    later("PlatformLoginFrame.login", [this] { requestApiLogin(); });
                });
            });
        });
    });
}

// The qualified name calls the sending code of GameLoginFrame itself, even if a derived class
// overrides it.
void PlatformLoginFrame::sendLogin(LoginRequest values) {
    GameLoginFrame::requestApiLogin(std::move(values));
}

void PlatformLoginFrame::sendMessengerLogin(int type, const std::string& pushToken) {
    sendLogin({.type = type,
               .did = ex_strDeviceID,
               .dnm = ex_strDeviceName,
               .img = "",
               .ptoken = pushToken,
               .appid = ex_strAppID,
               .mumbiid = ex_strMuMbiUserId,
               .mtoken = ex_strMumbiAccessToken,
               .devicekey = "",
               .deviceseq = "",
               .marketsrc = "AOS",
               .paycountry = ex_strPayCountry});
}

// Answers.

void PlatformLoginFrame::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (sender == nullptr || response == nullptr) {
        return;
    }
    const std::string& tag = response->request().tag;
    // A picture that did not come is simply missing: every answer counts.
    if (!imageTag_.empty() && tag == imageTag_) {
        imageDownloaded(*sender);
        return;
    }
    // The first failure is reported to the client with false and without a message. Only when the
    // client has already resent the request does the player see one.
    if (!response->succeed || response->code != XBaseHttpClientFile::kStatusOk) {
        if (sender->resendCount() == 0) {
            sender->responseAfterRequest(false);
        } else {
            showNetworkMessage(response->code);
        }
        return;
    }
    if (tag == kLoginTag) {
        loginAnswered(*sender, *response);
    } else if (tag == kPayInfoTag) {
        purchaseAnswered(*sender, *response);
    } else {
        // Answers with other tags need no handling here, but the client is still told that they
        // arrived.
        sender->responseAfterRequest(true);
    }
}

void PlatformLoginFrame::loginAnswered(XBaseHttpClientFile& sender, const HttpResponsePacket& answer) {
    AccountsAndUserDataNetwork network;
    network.resposeDataPacketProcess(answer.json());
    const std::int32_t rs = network.serverResult();
    // Tested ahead of the general check because this result shows the network message instead of
    // the server message.
    if (rs == XBaseNetwork::kResultSecondSuccess) {
        showNetworkMessage(answer.code);
        return;
    }
    if (rs != XBaseNetwork::kResultSuccess || network.getRcValue() != XBaseNetwork::kResultSuccess) {
        showServerMessage(answer.code, 0, 0);
        return;
    }
    // The values are stored before loginAccepted runs, as it may go straight on to the purchase
    // check, which needs userNo_, and to the scene change, which needs hasCharacter_.
    const xLoginData& login = *network.getLoginResultData();
    S_XSE = login.xse;
    hasCharacter_ = login.hasCharacter;
    ex_bIsGuest = login.isGuest;
    ex_bIsAlreadyRecommand = login.alreadyRecommended;
    userNo_ = login.userno;
    loginAccepted(sender, login);
}

// The refusal flag takes precedence over the return value. Without the flag, a yr_retval of 999
// still lets the player in, while 1000 refuses.
void PlatformLoginFrame::loginAccepted(XBaseHttpClientFile& sender, const xLoginData& login) {
    if (login.loginRefused) {
        showBlockMessage("common_186");
    } else if (login.yr_retval >= kRefusingReturnValue) {
        showBlockMessage("common_056");
    } else {
        proceedAfterLogin(sender);
    }
}

void PlatformLoginFrame::proceedAfterLogin(XBaseHttpClientFile& sender) {
    sender.responseAfterRequest(true);
    // True means that a purchase was sent; purchaseAnswered then makes the move instead.
    if (!checkPurchase()) {
        nextSceneMove();
    }
}

// The pending purchase: resent once the login has given the user number, then removed.

bool PlatformLoginFrame::checkPurchase() {
    // Returns true only once the request has been queued. With no file, an unreadable one or one
    // for another server it returns false, the file is left alone and the login simply moves on.
    const std::string name = purchaseFileName(userNo_);
    if (!isFileExist(name)) {
        return false;
    }
    std::ifstream file(appFilePath() + name);
    std::stringstream contents;
    contents << file.rdbuf();
    const std::optional<PendingPurchase> purchase = readPurchase(contents.str());
    if (!purchase) {
        eng::logWarning("The pending purchase of user {} cannot be read; it is left as it is", userNo_);
        return false;
    }
    // A purchase is reported only to the server it was made on. The file stays in place for a
    // later login there.
    if (purchase->serverNo != ex_nServerNo) {
        return false;
    }
    PayNetwork network;
    // The file is not removed yet: if this request gets no usable answer, the purchase is still
    // there at the next login.
    XBaseHttpClientFile::sharedHttpClientFile()->addPostTask(
        ex_strAPIServerURL,
        network.getRequestPayData(purchase->storeCode, purchase->payCountry, purchase->proof1, purchase->proof2, 0, 0),
        kPayInfoTag, static_cast<XBaseLayer*>(this), &XBaseLayer::onHttpRequestCompleted);
    return true;
}

void PlatformLoginFrame::purchaseAnswered(XBaseHttpClientFile& sender, const HttpResponsePacket& answer) {
    // Reached only when the transfer itself succeeded, since onHttpRequestCompleted deals with
    // failed ones earlier.
    PayNetwork network;
    network.resposeDataPacketProcess(answer.json());
    sender.responseAfterRequest(true);
    deletePurchase();
    nextSceneMove();
}

void PlatformLoginFrame::deletePurchase() {
    std::error_code ignored;
    // With the error code overload, a file that is already gone or cannot be removed raises no
    // exception and does not hold up the scene change.
    std::filesystem::remove(appFilePath() + purchaseFileName(userNo_), ignored);
}

// Moving on.

void PlatformLoginFrame::nextSceneMove() {
    if (!mayMoveOn()) {
        return;
    }
    later("PlatformLoginFrame.nextScene", [this] {
        // Asked again when the delay is over, because another scene change may have begun in the
        // meantime.
        if (isSceneChanging()) {
            return;
        }
        // A player with a character enters the village through the door scene; one without goes to
        // the character selection.
        if (hasCharacter_) {
            xDoorSceneEnterData village;
            village.nNextScene = sceneNumber(Scene::Village);
            openScene(scenes::Door{.data = village}, kSceneFade);
        } else {
            openScene(scenes::CharacterSelect{}, kSceneFade);
        }
    });
}

// Messages.

void PlatformLoginFrame::showNetworkMessage(int httpStatus) {
    // The debug text has the HTTP status filled in; the normal one is shown as it stands.
    const std::string text =
        debugMode() ? support::formatText(localText("xbasenetwork_000"), httpStatus) : localText("xbasenetwork_001");
    showMessage(text, MessageKind::NetworkError, "common_000");
}

void PlatformLoginFrame::showServerMessage(int httpStatus, int rs, int rc) {
    const std::string text = debugMode() ? support::formatText(localText("xbasenetwork_005"), httpStatus, rs, rc)
                                         : localText("xbasenetwork_004");
    showMessage(text, MessageKind::NetworkError, "common_000");
}

// The kind LoginRefused sets this message apart from that of showPublisherRefusal, which is shown
// as a NetworkError.
void PlatformLoginFrame::showBlockMessage(std::string_view key) {
    showMessage(localText(key), MessageKind::LoginRefused, "common_000");
}

void PlatformLoginFrame::showPublisherRefusal(std::string_view key) {
    showMessage(localText(key), MessageKind::NetworkError, "common_000");
}

// From here on onTouchBegan claims each touch before the buttons can see it.
void PlatformLoginFrame::loginRefusalClosed() {
    // The account may not play: the screen stays with its touches blocked (the back key still opens the exit).
    blocked_ = true;
}
