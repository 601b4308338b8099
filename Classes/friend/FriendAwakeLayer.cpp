/*
 * Fills the screen from ex_pFriendReturnData: initLoadData reuses the kept status or posts a
 * request for it, and both ways meet in statusReady. A call-back then runs in steps: touch,
 * question, short delay, messenger answer, short delay, result. callBackFlow_ and tableLocked_
 * keep other cell touches out until callbackUIProcess ends it. A chest starts in openChest, and
 * its answer (chestAnswered) and the window's close (chestClosed) may come in either order. Notice
 * and chest both close InputGate::Window, so each of their endings has to see that it opens again.
 */
#include "friend/FriendAwakeLayer.h"

#include "Common/Sound.h"
#include "Common/popups/FriendAwakeRewardPopup.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseImageNoticeLayer.h"
#include "data/rules/FriendEvents.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/AppFiles.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace friends {

// Kept outside the layer, so the time survives the screen and a later opening can still reuse the
// status.
int64_t FRIEND_AWAKEN_TIME = 0;

namespace {

constexpr const char* kNoticeImage = "Vari/friend_notice.png";
constexpr int kNoticeZ = 100;
// Used twice in a call-back: between the confirmed question and the send, and between the
// messenger's answer and its result.
constexpr double kFlowDelay = 0.2;
const eng::Color3B kYellow{240, 200, 0};

// The messenger platform's failures and the texts that name them.
const char* messengerFailureText(int code) {
    switch (code) {
        case -32:
            return "friendinvitescene_006";
        case -31:
            return "friendinvitescene_013";
        case -30:
            return "friendinvitescene_009";
        case -17:
        case -16:
        case -14:
            return "friendinvitescene_010";
        // nullptr tells callbackUIProcess that the code has no text of its own, and that it must
        // choose a general one.
        default:
            return nullptr;
    }
}

}  // namespace

// The handlers only capture this. chest_ is still empty here and is looked up when a button is
// pressed, after initLoadData has made the window. The window gets a pointer to chestEvents_,
// which is declared before chest_ and therefore outlives it on destruction.
FriendAwakeLayer::FriendAwakeLayer()
    : chestEvents_({.closed = [this](const PopupResult&) { chestClosed(); },
                    .button1 = [this](const PopupResult&) { chest_->close(); },
                    .closeButton = [this](const PopupResult&) { chest_->close(); }}),
      noticeEvents_([this](const PopupResult&) { noticeClosed(); }) {}

// Defined here because the unique_ptr members point to types that the header only declares;
// deleting them needs the full types.
FriendAwakeLayer::~FriendAwakeLayer() = default;

eng::RefPtr<eng::Scene> FriendAwakeLayer::scene() {
    eng::RefPtr<FriendAwakeLayer> layer = eng::makeRef<FriendAwakeLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

bool FriendAwakeLayer::initLoadData() {
    if (!initBack(Scene::FriendAwake)) {
        return false;
    }
    addSprite("Etc/friend_awaken_top.png", {.at = {400, 48}, .z = 1});
    initRightSet();
    // Made once and kept for the layer's life, which is why the chest methods use chest_ without a
    // null check.
    chest_ = std::make_unique<FriendAwakeRewardPopup>(*this, &chestEvents_);
    // The back key: the message (the base's), then the chest window, then the notice.
    addBackKeyCloser([this] { return chest_->closeByBackKey(); });
    addBackKeyCloser([this] {
        if (!notice_) {
            return false;
        }
        closeNotice();
        return true;
    });

    const xFriendReturnData& status = *ex_pFriendReturnData;
    const int64_t now = time_error_adjustment();
    // With a fetch at 1000 the stored time is 1060, so the status is reused up to 1120 and
    // requested again from 1121 on. A result of -1 leads to a request whatever the time.
    if (FRIEND_AWAKEN_TIME + FRIEND_AWAKEN_TIME_DELAY >= now && status.result != -1) {
        statusReady();
        return true;
    }
    FRIEND_AWAKEN_TIME = now + FRIEND_AWAKEN_TIME_DELAY;
    // The screen stays busy, with its table and right panel unfilled, until onHttpRequestCompleted
    // takes the answer.
    setBusy(true);
    post(kStatusTag, UserEventNetwork{}.getRequestFriendReturnStatus());
    return true;
}

void FriendAwakeLayer::initRightSet() {
    addSprite("Etc/friend_awaken_event.png", {.at = {580, 137}, .z = 1});
    returnees_ = addLabel("", {.at = {555, 165}, .size = 28, .z = 2});
    // The right panel's shade of the friend screens, under the texts that stand between the two panels.
    addSprite("Common/common_popup_shadow_middle.png", {.at = {578, 265}});
    addLabel(text("friendawakescene_000"), {.at = {580, 216}, .size = 16, .z = 2});
    freeChests_ = addLabel("", {.at = {580, 260}, .size = 16, .color = kYellow, .z = 2});
    // The back is the recommendation event's 112 x 128 reward cell; here it is stretched to 230 x 170 to hold
    // the chest's title.
    if (eng::Sprite* back = addSprite("Etc/friend_recommand_bg.png", {.at = {580, 365}, .z = 1})) {
        // The factors, about 2.05 across and 1.33 down, are multiplied onto the present scale so
        // that whatever addSprite has set is kept.
        back->setScale(back->scaleX() * 230.0f / 112.0f, back->scaleY() * 170.0f / 128.0f);
        chestItems_.push_back(back);
    }
    std::vector<eng::RefPtr<eng::Sprite>> looks =
        cutButtonLooks(*this, "Etc/friend_awaken_box_button.png", 2, {.at = {580, 365}, .z = 2, .scale = 0.5f});
    // Of the two looks cut from the picture the first stays as the chest; the loop starts at 1 to
    // take the other off the layer.
    for (size_t look = 1; look < looks.size(); ++look) {
        looks[look]->removeFromParent();
    }
    if (!looks.empty()) {
        chestItems_.push_back(looks.front().get());
    }
    chestItems_.push_back(addLabel(text("friendawakescene_006"), {.at = {580, 319}, .size = 16, .z = 2}));
    chestButton_ =
        buttons_.add("Etc/friend_cell_button.png", {.at = {580, 413}, .z = 2, .tag = kChestTag, .scale = 0.6f},
                     [this] { rewardRightButtonTouched(); });
    chestItems_.push_back(addLabel(text("common_109"), {.at = {580, 413}, .size = 15, .z = 3}));
    // The adding calls may have given null, and their results went into the list unchecked, so
    // each entry is tested here and in refreshRightSet.
    for (eng::Node* item : chestItems_) {
        if (item) {
            item->setVisible(false);
        }
    }
    if (chestButton_) {
        chestButton_->setVisible(false);
    }
}

// Runs when the status is ready and again after a chest's answer, since both can change the
// counts. The number of free chests shown is the same value that rewardRightButtonTouched uses to
// choose between a free and a bought chest.
void FriendAwakeLayer::refreshRightSet() {
    const xFriendReturnData& status = *ex_pFriendReturnData;
    returnees_->setString(support::formatText("%d", status.returneecnt));
    freeChests_->setString(support::formatText(text("friendawakescene_001"), status.getOpenEnableRandomReward()));
    for (eng::Node* item : chestItems_) {
        if (item) {
            item->setVisible(true);
        }
    }
    if (chestButton_) {
        chestButton_->setVisible(true);
    }
}

void FriendAwakeLayer::statusReady() {
    initAwakeFriend();
    showNotice();
    refreshRightSet();
}

// Builds the cells anew from the status entries that have flag 0 and whose id is also found in
// ex_AppFriendArray. The index in "fl" is kept: if entries 0 and 2 qualify and entry 1 has flag 1,
// the two cells get positions 0 and 2, so the table index must not be used on "fl".
void FriendAwakeLayer::initAwakeFriend() {
    cells_.clear();
    const std::vector<xAwakenFriendData>& callable = ex_pFriendReturnData->fl;
    for (size_t i = 0; i < callable.size(); ++i) {
        // callbackUIProcess sets this flag after a successful call, so a friend called earlier is
        // left out when the kept status is reused.
        if (callable[i].flag != 0) {
            continue;
        }
        for (const xAppFriend& appFriend : ex_AppFriendArray) {
            if (appFriend.id != callable[i].id) {
                continue;
            }
            // The id names a file: one that is no plain name gets the fall-back picture.
            cells_.push_back({.position = i,
                              .id = appFriend.id,
                              .imageUrl = appFriend.imageUrl,
                              .imageFile = appFriend.imageUrl.empty() ? std::string() : profileImageName(appFriend.id),
                              .nickname = appFriend.nick});
            // One match is enough; a repeated id in ex_AppFriendArray gives no second cell.
            break;
        }
    }
    // Comes after the cells are complete, because cellCount and fillCell read cells_.
    rebuildTable(static_cast<unsigned>(cells_.size()));
    if (!empty_) {
        empty_ = addLabel(text("friendawakescene_002"), {.at = {210, 270}, .size = 17, .z = 2});
    }
    empty_->setVisible(cells_.empty());
}

void FriendAwakeLayer::fillCell(eng::Node& content, unsigned idx) {
    const FriendAwakeCellDataSource& cell = cells_[idx];
    ui::addSprite(content, "Etc/friend_cell_back_1.png",
                  {.at = cellPoint({44, 0}), .anchor = ui::kBottomLeft, .local = true});
    // The friend's picture is used only if its file is already there; nothing is fetched here. The
    // fall-back has a scale of its own, 0.7 instead of 0.4.
    if (!cell.imageFile.empty() && isFileExist(cell.imageFile)) {
        ui::addSprite(content, appFilePath() + cell.imageFile,
                      {.at = cellPoint({54, 11}), .anchor = ui::kBottomLeft, .z = 1, .scale = 0.4f, .local = true});
    } else {
        ui::addSprite(content, "Etc/friend_none.png",
                      {.at = cellPoint({54, 11}), .anchor = ui::kBottomLeft, .z = 1, .scale = 0.7f, .local = true});
    }
    ui::addLabel(content, cell.nickname,
                 {.at = cellPoint({190, 30}), .size = 17, .box = {142, 23}, .z = 1, .local = true});
    // State 0 gets the call button, any other state the picture in its place. redrawCell after a
    // successful call thus also takes the button away.
    if (cell.state == 0) {
        addCellButton(content, idx, kCallKind, "Etc/friend_cell_button.png", {268, 5}, 1.0f,
                      [this](unsigned i) { onCallBackTouched(i); });
        addCellCaption(content, text("friendawakescene_003"));
    } else {
        addCellPicture(content, "Etc/friend_awaken_awken.png", {326, 29});
    }
}

void FriendAwakeLayer::showNotice() {
    if (notice_ || !isFileExist(kNoticeImage)) {
        return;
    }
    notice_ = XBaseImageNoticeLayer::create(&noticeEvents_, appFilePath() + kNoticeImage);
    if (!notice_) {
        return;
    }
    // Closed only once the notice exists: after a failed creation nothing would come to open the
    // gate again.
    gates_.close(InputGate::Window);
    addChild(notice_, kNoticeZ, kNoticeTag);
}

void FriendAwakeLayer::closeNotice() {
    if (notice_) {
        // The extra reference keeps the notice alive through its own touch handling, since
        // noticeClosed gives up notice_ and may run inside this call.
        const eng::RefPtr<XBaseImageNoticeLayer> notice = notice_;
        notice->closeButtonTouched(kBackKeyTag);
    }
}

// Moves the notice out of the member first, so a second call finds notice_ empty and returns
// without touching the gate again.
void FriendAwakeLayer::noticeClosed() {
    if (!notice_) {
        return;
    }
    const eng::RefPtr<XBaseImageNoticeLayer> notice = std::move(notice_);
    notice->removeFromParent();
    chestOpen_ = false;
    gates_.open(InputGate::Window);
}

bool FriendAwakeLayer::takesCellTouch() const {
    return !tableLocked_ && !callBackFlow_ && !messages_.isOpen() && acceptsInput();
}

// Touching a cell only selects it; the call starts from the cell's button. While a call-back runs
// the touch is refused, so selected_ still names the confirmed friend when the result arrives.
void FriendAwakeLayer::tableCellTouched(XBaseTableView* /*table*/, XBaseTableViewCell* cell) {
    if (cell != nullptr && takesCellTouch()) {
        selected_ = static_cast<int>(cell->getIdx());
    }
}

void FriendAwakeLayer::onCallBackTouched(unsigned idx) {
    if (idx >= cells_.size() || !takesCellTouch()) {
        return;
    }
    // Stored before the question opens. While it is open takesCellTouch refuses touches, so the
    // answer belongs to this friend.
    selected_ = static_cast<int>(idx);
    messages().show({.text = text("friendawakescene_004"), .button = text("friendawakescene_003")},
                    [this](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            callBackConfirmed();
                        }
                    });
}

void FriendAwakeLayer::callBackConfirmed() {
    // Both flags are set before the delay, not at the send, or a touch in between could change
    // selected_.
    callBackFlow_ = true;
    tableLocked_ = true;
    scheduleOnce(
        "FriendAwakeLayer.send", [this](float) { callbackSendMessage(); }, kFlowDelay);
}

void FriendAwakeLayer::callbackSendMessage() {
    // No messenger answer follows from this return, so the flags have to be cleared here or the
    // table would stay locked.
    if (selected_ < 0 || static_cast<size_t>(selected_) >= cells_.size()) {
        callBackFlow_ = tableLocked_ = false;
        return;
    }
    setBusy(true);
    // The messenger platform sends the text to the friend and answers through messageSuccessMumbi or
    // linkMessageSuccessMumbi; until then the screen waits.
    message_ = rules::friendCallBackMessage(ex_pTemplateData->setting().mumbiinvitement, text("common_111"),
                                            cells_[static_cast<size_t>(selected_)].nickname, ex_pUserGameInfo->ui.um);
}

void FriendAwakeLayer::messageSuccessMumbi(int code) {
    messengerAnswered(code);
}

void FriendAwakeLayer::linkMessageSuccessMumbi(int code) {
    messengerAnswered(code);
}

// Both messenger callbacks end here; code 0 is success. The code is kept in members for the
// delayed step to read. Busy is cleared in either case, but the result step is scheduled only
// while a call-back runs, so a stray answer changes no cell.
void FriendAwakeLayer::messengerAnswered(int code) {
    messengerCode_ = code;
    messengerOk_ = code == 0;
    setBusy(false);
    if (callBackFlow_) {
        scheduleOnce(
            "FriendAwakeLayer.result", [this](float) { callbackUIProcess(); }, kFlowDelay);
    }
}

void FriendAwakeLayer::callbackUIProcess() {
    // Cleared before the checks, so the table is free again whichever way the method returns.
    callBackFlow_ = false;
    tableLocked_ = false;
    if (selected_ < 0 || static_cast<size_t>(selected_) >= cells_.size()) {
        return;
    }
    FriendAwakeCellDataSource& cell = cells_[static_cast<size_t>(selected_)];
    if (messengerOk_) {
        // The call is kept at once; its answer only reports an error.
        postOptimistic(kCallTag, UserEventNetwork{}.getRequestFriendReturn(cell.id));
        cell.state = 1;
        // The position dates from the building of the cells, so it is checked against the list as
        // it is now: position 2 needs at least three entries.
        if (cell.position < ex_pFriendReturnData->fl.size()) {
            ex_pFriendReturnData->fl[cell.position].flag = 1;
        }
        // Only this cell is redrawn. Running initAwakeFriend again would drop the friend, whose
        // flag is now 1, instead of showing the picture for a called one.
        redrawCell(static_cast<unsigned>(selected_));
        return;
    }
    const char* key = messengerFailureText(messengerCode_);
    std::string shown;
    if (key != nullptr) {
        shown = text(key);
    } else if (ex_pTemplateData->setting().debugmode == 1) {
        shown = support::formatText(text("friendinvitescene_011"), messengerCode_);
    } else {
        shown = text("friendinvitescene_012");
    }
    messages().show({.text = shown, .button = text("common_000")});
}

void FriendAwakeLayer::rewardRightButtonTouched() {
    if (!acceptsInput() || chestOpen_) {
        return;
    }
    const xFriendReturnData& status = *ex_pFriendReturnData;
    // Free chests are used up first; the question with the ruby price comes only when none is
    // left.
    if (status.getOpenEnableRandomReward() > 0) {
        openChest();
        return;
    }
    messages().show(
        {.text = support::formatText(text("friendawakescene_005"), status.rrnrb), .button = text("common_109")},
        [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                buyConfirmed();
            }
        });
}

void FriendAwakeLayer::buyConfirmed() {
    xUserGameInfo& player = *ex_pUserGameInfo;
    const int32_t price = ex_pFriendReturnData->rrnrb;
    // Having exactly the price is enough. With 12 rubies and a price of 30 the prompt gets 18; the
    // price is widened to 64 bits before the subtraction.
    if (player.ui.rb < price) {
        prompts::showRubyShortage(*this, int64_t{price} - player.ui.rb);
        return;
    }
    // The rubies go at once; a refused chest restarts the client, which reads the player again.
    player.ui.rb -= price;
    openChest();
}

// Sets two flags that end separately: chestOpen_ with the window's close, chestAwaited_ with the
// answer. Whichever ends last opens the gate, so a window closed early leaves input shut until
// chestAnswered, and an early answer leaves it shut until chestClosed.
void FriendAwakeLayer::openChest() {
    chestOpen_ = true;
    chestAwaited_ = true;
    gates_.close(InputGate::Window);
    chest_->createPopFrienddAwakeReward(FriendAwakeRewardPopup::kFriendReturn);
    chest_->startOpenChest();
}

void FriendAwakeLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == kStatusTag) {
            UserEventNetwork{}.resposeDataPacketProcess(ok.json());
            setBusy(false);
            statusReady();
        } else if (ok.request().tag == FriendAwakeRewardPopup::kRequestTag) {
            chestAnswered(ok);
        }
    });
    // A resent request still has its answer to come and an ignored one settles nothing, so both
    // leave the busy state as it is. Other outcomes end it.
    if (outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        setBusy(false);
    }
}

void FriendAwakeLayer::chestAnswered(const HttpResponsePacket& ok) {
    UserEventNetwork network;
    network.resposeDataPacketProcess(ok.json());
    // Read from the same network object that has just processed the answer. The reward is kept in
    // a member because the window receives a plain pointer to it; without a reward nothing is
    // applied and the pointer is null.
    reward_ = network.getRewardData();
    if (reward_) {
        rules::applyFriendReturnReward(*ex_pUserGameInfo, *ex_pTemplateData, reward_->giftType, reward_->primaryNo,
                                       reward_->count);
    }
    // A window closed before the answer came shows nothing; the reward is applied all the same.
    chest_->acceptedRewardStatus(reward_.get());
    refreshRightSet();
    chestAwaited_ = false;
    if (!chestOpen_) {
        gates_.open(InputGate::Window);
    }
}

void FriendAwakeLayer::chestClosed() {
    chestOpen_ = false;
    // A chest closed while it shakes still has its answer to come: until then no other chest starts and the
    // screen is not left, so that the answer finds the status it changes.
    if (!chestAwaited_) {
        gates_.open(InputGate::Window);
    }
}

void FriendAwakeLayer::closeButtonTouched(int tag) {
    // The effect is played here for the back key alone; both ways of closing then leave for the
    // village.
    if (tag == kBackKeyTag) {
        setPlayEffect("basic_button");
    }
    leaveToVillage();
}

}  // namespace friends
