/*
 * Carries one invitation at a time from the touched row to its reward. The touch checks the daily
 * limit, a question confirms it, the message goes out through the platform, and its result leads
 * either to a failure text or to the request, the counts and the reward. inviting_ and row_ hold
 * the invitation meanwhile, messagePending_ and messageOut_ say whether an answer is still
 * awaited, and endInvitation must close each path so that the next touch is accepted.
 */
#include "friend/FriendInviteRootLayer.h"

#include <algorithm>

#include "data/rules/FriendEvents.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "network/commands/FriendNetwork.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

// Seconds, waited twice: between the confirmation and the message, and between its result and the
// reward or failure text.
constexpr double kStepDelay = 0.2;

const SettingTemplate& settings() {
    return ex_pTemplateData->setting();
}

// The page rewards dia, bonus energy or, for any other setting, ruby.
int32_t rewardType() {
    // A setting of 0 or 7, for example, counts as ruby, so the reward and its icon work with one
    // of the three known types.
    const int32_t type = settings().inviterewardtype;
    return type == rules::kInviteDia || type == rules::kInviteBonusEnergy ? type : rules::kInviteRuby;
}

}  // namespace

std::string invitationText(const std::string& setting, const std::string& friendNick, const std::string& playerNick) {
    // The setting serves as the format for exactly two names, the friend's and then the player's.
    // "%s, %s invites you" passes; a text that also says "100%" has three signs and gives an empty
    // message, because the third would have no argument.
    if (std::count(setting.begin(), setting.end(), '%') != 2) {
        return {};
    }
    return support::formatText(setting, friendNick, playerNick);
}

eng::RefPtr<eng::Scene> FriendInviteRootLayer::scene(bool requestList) {
    eng::RefPtr<FriendInviteRootLayer> layer = eng::makeRef<FriendInviteRootLayer>();
    // A layer that cannot be initialised gives a null scene, which the caller has to expect.
    return layer->onInitLoadData(requestList) ? sceneWith(layer) : nullptr;
}

FriendInviteRootLayer::FriendInviteRootLayer()
    : FriendInvitePage(kTakeTag0, kCellTag0,
                       {.listTag = kListTag, .tableSize = {397, 360}, .tableBottomLeft = {0, 445}}) {}

void FriendInviteRootLayer::fillCell(eng::Node& content, unsigned idx) {
    const FriendInviteCellDataSource& row = rows_[idx];
    fillCellLook(content, {.imageName = row.imagePath,
                           .fallback = "Etc/friend_none.png",
                           .nickname = row.nickname,
                           .secondLine = text("friendinvitescene_001"),
                           .back = "Etc/friend_cell_back_2.png"});
    // An invited friend gets a picture and no button, so the row cannot start a second invitation.
    if (row.invited) {
        addCellPicture(content, "Etc/friend_invite.png", {325, 30});
        return;
    }
    static constexpr std::array<const char*, 3> kRewardTexts{"friendinvitescene_002", "friendinvitescene_003",
                                                             "friendinvitescene_019"};
    const int32_t type = settings().inviterewardtype;
    addCellButton(content, idx, kInviteKind, "Etc/friend_cell_button.png", {268, 5}, 1.0f,
                  [this](unsigned i) { onFriendInviteReqTouched(i); });
    // Types 1 to 3 pick entries 0 to 2, so type 2 shows friendinvitescene_003. The range is tested
    // on the setting itself, and a value outside it leaves the caption empty.
    addCellCaption(content, type >= 1 && type <= 3 ? text(kRewardTexts[static_cast<size_t>(type - 1)]) : "");
}

void FriendInviteRootLayer::onFriendInviteReqTouched(unsigned idx) {
    // The flag refuses further touches while an invitation is under way, and the index is checked
    // because the rows may have been made again since the cell was drawn.
    if (inviting_ || !acceptsScreenInput() || idx >= rows_.size()) {
        return;
    }
    inviting_ = true;
    row_ = static_cast<int>(idx);
    // With a limit of 20, a count of 19 still goes ahead and 20 shows the message. The count grows
    // in countInvitation, so failed messages do not use it up.
    if (ex_pUserGameInfo->ui.dic < settings().dailyinvitecnt) {
        confirmInvite(idx);
        return;
    }
    messages().show({.text = text("friendinvitescene_006"), .button = text("common_000"), .z = 100},
                    [this](Messages::Answer) { endInvitation(); });
}

void FriendInviteRootLayer::confirmInvite(unsigned idx) {
    messages().show({.text = support::formatText(text("friendinvitescene_007"), rows_[idx].nickname),
                     .button = text("friendinvitescene_014"),
                     .z = 100},
                    [this](Messages::Answer answer) {
                        // Any answer but a confirmation ends the invitation, with nothing sent or
                        // counted.
                        if (answer != Messages::Answer::Confirmed) {
                            endInvitation();
                            return;
                        }
                        // Input stays closed through the delay, the message and its result, until
                        // endInvitation opens it.
                        gates_.close(InputGate::Window);
                        messagePending_ = true;
                        scheduleOnce(
                            "sendMessage", [this](float) { callbackSendMessage(); }, kStepDelay);
                    });
}

void FriendInviteRootLayer::callbackSendMessage() {
    // The row is tested again because the list may have changed during the delay. messagePending_
    // is cleared here since no message will bring an answer.
    if (row_ < 0 || row_ >= static_cast<int>(rows_.size())) {
        messagePending_ = false;
        showFailure(text("friendinvitescene_009"));
        return;
    }
    const FriendInviteCellDataSource& row = rows_[static_cast<size_t>(row_)];
    // The flags are set before the message is handed over: messageAnswered goes no further while
    // messageOut_ is false, so an answer arriving during the call would otherwise be lost.
    sent_ = false;
    messageOut_ = true;
    setBusy(true);
    mumbiSendMessage(row.userId, invitationText(settings().mumbiinvitement, row.nickname, ex_pUserGameInfo->ui.um));
}

void FriendInviteRootLayer::messageSuccessMumbi(int result) {
    messageAnswered(result);
}

void FriendInviteRootLayer::linkMessageSuccessMumbi(int result) {
    messageAnswered(result);
}

// Both platform callbacks end here. The first answer clears messageOut_, so a second one for the
// same message returns early and cannot schedule another reward.
void FriendInviteRootLayer::messageAnswered(int result) {
    result_ = result;
    sent_ = result == 0;
    if (!messageOut_) {
        return;
    }
    messageOut_ = false;
    setBusy(false);
    if (messagePending_) {
        messagePending_ = false;
        scheduleOnce(
            "afterMessage", [this](float) { callbackUIProcess(); }, kStepDelay);
    }
}

void FriendInviteRootLayer::callbackUIProcess() {
    if (!sent_) {
        // The platform's result picks the text: -32 shares the daily-limit message, and -17, -16
        // and -14 share one. Other values get a general text, or one with the number in it when
        // debugmode is 1.
        switch (result_) {
            case -32:
                showFailure(text("friendinvitescene_006"));
                return;
            case -31:
                showFailure(text("friendinvitescene_013"));
                return;
            case -30:
                showFailure(text("friendinvitescene_009"));
                return;
            case -17:
            case -16:
            case -14:
                showFailure(text("friendinvitescene_010"));
                return;
            default:
                showFailure(settings().debugmode == 1 ? support::formatText(text("friendinvitescene_011"), result_)
                                                      : text("friendinvitescene_012"));
                return;
        }
    }
    // The message has gone out, but without its row there is nobody to count it for, so the
    // invitation ends without a request or a reward.
    if (row_ < 0 || row_ >= static_cast<int>(rows_.size())) {
        endInvitation();
        return;
    }
    FriendInviteCellDataSource& row = rows_[static_cast<size_t>(row_)];
    // The counts and the reward below do not wait for the server's answer to this request.
    postOptimistic(kInviteTag, FriendNetwork{}.getRequestMumbiFriendInvite(row.userId));
    countInvitation(row);
    // Follows countInvitation, which may just have unlocked the next count reward.
    refreshRewardButton();
    const int32_t type = rewardType();
    const int32_t count = settings().inviterewardcount;
    rules::addInvitationReward(*ex_pUserGameInfo, type, count);
    playInviteReward(type, count);
    // Redrawn after countInvitation has marked the row, so fillCell now shows the invited picture
    // in place of the button.
    redrawCell(static_cast<unsigned>(row_));
    showNoFriend(rows_.empty());
    endInvitation();
}

void FriendInviteRootLayer::showFailure(const std::string& message) {
    // The invitation ends only when the player answers the text, so no other row can be touched
    // behind it.
    messages().show({.text = message, .button = text("common_000"), .z = 100},
                    [this](Messages::Answer) { endInvitation(); });
}

void FriendInviteRootLayer::endInvitation() {
    gates_.open(InputGate::Window);
    inviting_ = false;
}

}  // namespace friends
