/*
 * Lets the player choose friends for one shared invitation and, while the account is not linked,
 * takes it through the link. Sending runs from sendTouched through messageSuccessFacebook to a
 * delayed callback that posts the chosen ids; invitationAnswered then adds the reward and sets the
 * list again. Linking runs from connectTouched through getUserInfo and getAccessTokenFacebook to
 * the login request, and facebookLinked acts on its result. The flags of the rows and selected_
 * have to change together. Sending closes the Window gate, which opens again when the message was
 * not sent or the answer has been worked.
 */
#include "friend/FriendInviteRootLayer_US.h"

#include "Common/SessionValues.h"
#include "Common/scenes/StartupArgs.h"
#include "data/rules/FriendEvents.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/FriendNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

// The hooks of the connection act through a timer of this length, so their work runs after the
// call that reported the result has returned.
constexpr double kHookDelay = 0.1;
constexpr double kMessageDelay = 0.2;
// A failed step of the connection ends in loginFacebookResult with this code.
constexpr int kConnectionFailed = 5;
// The social network's answer to a message: 3 sent.
constexpr int kMessageSent = 3;
constexpr eng::Color3B kBlack{0, 0, 0};
// The list leaves room below it for the send bar.
constexpr eng::Size kTableSize{397, 320};
constexpr eng::Vec2 kTableAt{0, 408};

}  // namespace

// Null when the page cannot load its data, so a caller has to test the result before showing it.
eng::RefPtr<eng::Scene> FriendInviteRootLayer_US::scene(bool requestList) {
    eng::RefPtr<FriendInviteRootLayer_US> layer = eng::makeRef<FriendInviteRootLayer_US>();
    if (!layer->onInitLoadData(requestList)) {
        return nullptr;
    }
    return sceneWith(layer);
}

// The popup keeps a pointer to withdrawEvents_, so the handlers are declared before it and outlive
// it. The button1 handler names withdraw_ before that member is built, which works because it is
// read only when the button is pressed.
FriendInviteRootLayer_US::FriendInviteRootLayer_US()
    : FriendInvitePage(kTakeTag0, kCellTag0,
                       {.listTag = kListTag, .tableSize = kTableSize, .tableBottomLeft = kTableAt}),
      withdrawEvents_(
          {.closed =
               [this](const PopupResult& result) { withdrawClosed(result.code == GameWithdrawPopup::kConfirmed); },
           .button1 = [this](const PopupResult&) { withdraw_->close(); }}),
      withdraw_(std::make_unique<GameWithdrawPopup>(*this, &withdrawEvents_)) {
    // The back key closes the withdrawal before the reward detail.
    addBackKeyCloser([this] { return withdraw_->closeByBackKey(); });
}

FriendInviteRootLayer_US::~FriendInviteRootLayer_US() = default;

// The link is stored per server: on server 2 the key is "LoginType_2". With nothing stored the
// account counts as not linked.
int FriendInviteRootLayer_US::loginType() const {
    return eng::Settings::shared().getInt(support::formatText("LoginType_%d", ex_nServerNo), kNotLinked);
}

// Writes the key that loginType reads; both have to build it alike.
void FriendInviteRootLayer_US::setLoginType(int type) {
    eng::Settings::shared().setInt(support::formatText("LoginType_%d", ex_nServerNo), type);
}

// The bar is made once. Each new set of rows calls this again, and sendBack_ tells that the
// widgets already stand.
void FriendInviteRootLayer_US::buildSendBar() {
    if (sendBack_ != nullptr) {
        return;
    }
    sendBack_ = addSprite("Etc/facebook_invite_back.png", {.at = {33, 402}, .anchor = ui::kTopLeft, .z = 1});
    buttons_.add("Etc/facebook_send_invite_button.png",
                 {.at = {40, 420}, .anchor = ui::kTopLeft, .z = 2, .tag = kSendTag}, [this] { sendTouched(); });
    selectedLabel_ = addLabel("", {.at = {240, 444}, .size = 15, .color = kBlack, .z = 2});
    buttons_.add("Etc/facebook_unlockall_button.png",
                 {.at = {280, 420}, .anchor = ui::kTopLeft, .z = 2, .tag = kUnselectAllTag},
                 [this] { unselectAllTouched(); });
}

// Starts the selection anew for new rows, then brings the bar in line with it. The bar is built
// before refreshSelection, which would otherwise find no buttons or label to update.
void FriendInviteRootLayer_US::rowsMade(bool fresh) {
    selected_ = 0;
    for (FriendInviteCellDataSource& row : rows_) {
        row.selected = false;
    }
    // Right after the list has come, with 40 or more friends, the last 40 are chosen.
    if (fresh && rows_.size() >= static_cast<size_t>(kMaxSelected)) {
        // With 45 rows this marks 5 to 44, and with exactly 40 it starts at 0. With 39 the block
        // is skipped and nothing is chosen.
        for (size_t i = rows_.size() - kMaxSelected; i < rows_.size(); ++i) {
            rows_[i].selected = true;
        }
        selected_ = kMaxSelected;
    }
    buildSendBar();
    refreshSelection();
}

// Shows the buttons and the count only while something is chosen, for example "12/40". The back of
// the bar is not touched here; showNoFriend switches it.
void FriendInviteRootLayer_US::refreshSelection() {
    const bool shown = selected_ > 0;
    if (ButtonSet::Button* send = buttons_.find(kSendTag)) {
        send->setVisible(shown);
    }
    if (ButtonSet::Button* clear = buttons_.find(kUnselectAllTag)) {
        clear->setVisible(shown);
    }
    if (selectedLabel_ != nullptr) {
        selectedLabel_->setString(support::formatText("%d/%d", selected_, kMaxSelected));
        selectedLabel_->setVisible(shown);
    }
}

// The notice is made the first time it is needed, for the login type of that moment; later calls
// only switch its visibility. A linked account gets a text alone, any other also gets the connect
// button.
void FriendInviteRootLayer_US::showNoFriend(bool shown) {
    const bool linked = loginType() != kNotLinked;
    if (shown && noFriend_ == nullptr) {
        if (linked) {
            noFriend_ = addLabel(text("friendinvitescene_018"), {.at = {216, 270}, .size = 17, .z = 2});
        } else {
            noFriend_ = addLabel(text("friendinvitescene_016"), {.at = {216, 190}, .size = 17, .z = 2});
            buttons_.add("Game/facebook_connect_button.png",
                         {.at = {150, 240}, .anchor = ui::kTopLeft, .z = 2, .tag = kConnectTag},
                         [this] { connectTouched(); });
        }
    }
    if (noFriend_ != nullptr) {
        noFriend_->setVisible(shown);
    }
    if (ButtonSet::Button* connect = buttons_.find(kConnectTag)) {
        connect->setVisible(shown);
    }
    if (sendBack_ != nullptr) {
        sendBack_->setVisible(!shown);
    }
}

// The check box is drawn from row.selected, so whoever changes that flag has to redraw the cell or
// rebuild the table for it to show.
void FriendInviteRootLayer_US::fillCell(eng::Node& content, unsigned idx) {
    const FriendInviteCellDataSource& row = rows_[idx];
    fillCellLook(content, {.imageName = row.imagePath,
                           .fallback = "Etc/friend_none.png",
                           .nickname = row.nickname,
                           .back = "Etc/friend_cell_back_2.png",
                           .nicknameY = 30});
    if (ButtonSet::Button* box = addCellButton(content, idx, kCheckKind, "Common/common_check_button.png", {302, 13},
                                               1.0f, [this](unsigned i) { toggleSelection(i); })) {
        // The checked look shows while the row is chosen.
        box->setOwnerShowsPressed(true);
        // Exactly one of the two looks is visible: the plain box for a free row, the checked one
        // for a chosen row.
        box->sprite()->setVisible(!row.selected);
        if (eng::Sprite* checked = box->pressedSprite()) {
            checked->setVisible(row.selected);
        }
    }
}

// Keeps selected_ equal to the number of marked rows and at most 40. At 40 a touch on a free row
// changes nothing, while a touch on a chosen one brings the count to 39 and makes room again.
void FriendInviteRootLayer_US::toggleSelection(unsigned idx) {
    if (idx >= rows_.size() || !acceptsScreenInput()) {
        return;
    }
    FriendInviteCellDataSource& row = rows_[idx];
    if (row.selected) {
        row.selected = false;
        --selected_;
    } else if (selected_ < kMaxSelected) {
        row.selected = true;
        ++selected_;
    } else {
        return;
    }
    refreshSelection();
    redrawCell(idx);
}

void FriendInviteRootLayer_US::unselectAllTouched() {
    for (FriendInviteCellDataSource& row : rows_) {
        row.selected = false;
    }
    selected_ = 0;
    refreshSelection();
    // Up to 40 rows change at once, so the whole table is made again instead of redrawing single
    // cells.
    rebuildTable(static_cast<unsigned>(rows_.size()), kTableSize, kTableAt);
}

void FriendInviteRootLayer_US::sendTouched() {
    if (!acceptsScreenInput() || selected_ == 0) {
        return;
    }
    // The ids are joined with a comma after each one, the last included: 11 and 12 become
    // "11,12,". The string is kept as a member because the server request needs it after the rows
    // are gone.
    pendingIds_.clear();
    for (const FriendInviteCellDataSource& row : rows_) {
        if (row.selected) {
            pendingIds_ += row.userId + ",";
        }
    }
    // Closed before the social network is called, so the selection cannot be toggled while its
    // message is out.
    gates_.close(InputGate::Window);
    // The social network's invitation carries the invitation page's address.
    facebookSendMessage(pendingIds_, ex_pTemplateData->setting().pelkfriendinviteurl);
}

// Results 0 to 2 clear the flag and 3 sets it; a value outside that range leaves it as it was. The
// callback is scheduled in each case, since it also has to open the gate after a message that was
// not sent.
void FriendInviteRootLayer_US::messageSuccessFacebook(int result) {
    if (result >= 0 && result <= kMessageSent) {
        sentFlag_ = result == kMessageSent;
    }
    scheduleOnce(
        "messageSuccess", [this](float) { callbackMessageSuccessFB(); }, kMessageDelay);
}

void FriendInviteRootLayer_US::callbackMessageSuccessFB() {
    if (!sentFlag_) {
        // The rows and their marks stay, so the player can send the same selection again.
        gates_.open(InputGate::Window);
        return;
    }
    sentFlag_ = false;
    // The invitations are counted while the rows still exist; after the clear below there would be
    // no marks to read.
    for (FriendInviteCellDataSource& row : rows_) {
        if (row.selected) {
            countInvitation(row);
        }
    }
    rows_.clear();
    // The table is emptied together with rows_, because fillCell indexes rows_ without a check.
    rebuildTable(0, kTableSize, kTableAt);
    setBusy(true);
    post(kInviteTag, FriendNetwork{}.getRequestMumbiFriendInvite(pendingIds_));
}

// The answer is unpacked first, then the follow-up reads the shared data. Only the invitation and
// login tags are handled here.
void FriendInviteRootLayer_US::onAnswer(const HttpResponsePacket& ok) {
    if (ok.request().tag == kInviteTag) {
        FriendNetwork{}.resposeDataPacketProcess(ok.json());
        invitationAnswered();
    } else if (ok.request().tag == kLoginTag) {
        AccountsAndUserDataNetwork{}.resposeDataPacketProcess(ok.json());
        facebookLinked(*ex_pFacebookBefoUserInfo);
    }
}

void FriendInviteRootLayer_US::invitationAnswered() {
    setBusy(false);
    const xFriendInvite& reward = *ex_pFriendInvite;
    // The reward is added with the type and count from the server. A count of 0 still passes
    // through here but plays no effect.
    rules::addInvitationReward(*ex_pUserGameInfo, reward.rt, reward.rc);
    refreshRewardButton();
    if (reward.rc > 0) {
        playInviteReward(reward.rt, reward.rc);
    }
    onSetFriendInviteList(false);
    // Ends the lock that sendTouched began, after the list has been set again.
    gates_.open(InputGate::Window);
}

// The leading :: calls the free function; without it the member of the same name, which takes the
// user's data, would hide it.
void FriendInviteRootLayer_US::connectTouched() {
    if (!acceptsScreenInput()) {
        return;
    }
    setBusy(true);
    ::getUserInfo();
}

// Null strings become empty ones, and an empty id ends the attempt before any stored value is
// touched.
void FriendInviteRootLayer_US::getUserInfo(const char* userId, const char* /*name*/, const char* imageUrl,
                                           bool isDevice, const char* deviceKey, const char* deviceSeq) {
    const std::string id = userId ? userId : "";
    if (id.empty()) {
        loginFacebookResult(kConnectionFailed);
        return;
    }
    ex_strMuMbiUserId = id;
    ex_strMumbiImageUrl = imageUrl ? imageUrl : "";
    ex_strDeviceKey = deviceKey ? deviceKey : "";
    ex_strDeviceSeq = deviceSeq ? deviceSeq : "";
    ex_bIsDevice.set(ex_nServerNo, isDevice);
    // The old token is dropped before a new one is asked for, so it cannot be taken for this
    // user's.
    ex_strMumbiAccessToken.clear();
    facebookAccessToken();
}

// Needs the id stored by getUserInfo. A missing id or plain token ends the attempt without a login
// request.
void FriendInviteRootLayer_US::getAccessTokenFacebook(const char* token, const char* plainToken) {
    ex_strMumbiAccessToken = token ? token : "";
    ex_strMumbiNoneBase64AccessToken = plainToken ? plainToken : "";
    if (ex_strMuMbiUserId.empty() || ex_strMumbiNoneBase64AccessToken.empty()) {
        loginFacebookResult(kConnectionFailed);
        return;
    }
    post(kLoginTag, AccountsAndUserDataNetwork{}.getRequestFacebookLogin(ex_strMuMbiUserId, ex_strMumbiAccessToken));
}

// Result 1 stores the link and restarts once the message is answered, 2 offers the withdrawal, and
// any other value ends as a failed connection.
void FriendInviteRootLayer_US::facebookLinked(const xFacebookBeforeUserInfo& before) {
    switch (before.result) {
        case 1:
            setLoginType(kLinked);
            setBusy(false);
            messages().show({.text = text("common_195"), .button = text("common_000"), .z = 100},
                            [this](Messages::Answer) { restart(); });
            return;
        case 2:
            // The social network's id is another account's: the player may give this one up for it.
            setBusy(false);
            withdraw_->createPopGameWithdraw(nullptr, false);
            return;
        default:
            loginFacebookResult(kConnectionFailed);
            return;
    }
}

void FriendInviteRootLayer_US::withdrawClosed(bool confirmed) {
    if (confirmed) {
        setLoginType(kLinked);
        openScene(scenes::Loading{.fromScene = 0});
        return;
    }
    setBusy(true);
    loginFacebookResult(kConnectionFailed);
}

void FriendInviteRootLayer_US::loginFacebookResult(int /*code*/) {
    // The place where a failed connection ends.
    scheduleOnce(
        "loginFacebook", [this](float) { setBusy(false); }, kHookDelay);
}

// The account is stored as not linked whether or not the device login worked; only a failure leads
// to a restart.
void FriendInviteRootLayer_US::loginDeviceResult(bool ok) {
    scheduleOnce(
        "loginDevice",
        [this, ok](float) {
            setBusy(false);
            setLoginType(kNotLinked);
            if (ok) {
                messages().show({.text = text("common_200"), .button = text("common_000"), .z = 100});
            } else {
                messages().show({.text = localText("xbasenetwork_004"), .button = text("common_000"), .z = 100},
                                [this](Messages::Answer) { restart(); });
            }
        },
        kHookDelay);
}

void FriendInviteRootLayer_US::logoutYarroResult(int code) {
    scheduleOnce(
        "logoutYarro",
        [this, ok = code == 0](float) {
            if (!ok) {
                setBusy(false);
                messages().show({.text = localText("xbasenetwork_004"), .button = text("common_000"), .z = 100},
                                [this](Messages::Answer) { restart(); });
            }
            // Reached on success and failure alike, so the stored type is "not linked" in both
            // cases.
            setLoginType(kNotLinked);
        },
        kHookDelay);
}

void FriendInviteRootLayer_US::restart() {
    // The queue is emptied before the scene changes, so that requests still waiting in it are not
    // carried into the new start.
    XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
    setBusy(false);
    sceneMoveBySceneNo(-100, 0.2f);
}

}  // namespace friends
