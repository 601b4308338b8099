/*
 * Loads and shows the rows of an invitation page and keeps its local counts. onInitLoadData either
 * posts the list request, whose answer leads to onSetFriendInviteList, or draws at once from the
 * shared invitation list; the rows are then made by matching the platform's friends against the
 * invited ids. A derived page calls countInvitation and playInviteReward after an invitation, and
 * the second holds input closed until the icon's animation reports its end.
 */
#include "friend/FriendInvitePage.h"

#include <algorithm>

#include "Common/ScreenMetrics.h"
#include "data/rules/FriendEvents.h"
#include "data/state/UserGameInfo.h"
#include "engine/render/Label.h"
#include "network/commands/FriendNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

constexpr eng::Vec2 kTakeIconAt{200, 228};

// The take-icon layer's icon for an invitation reward type.
int inviteRewardIcon(int32_t type) {
    // Dia gives icon 6 and bonus energy 2; any other type, ruby included, gives 5.
    switch (type) {
        case rules::kInviteDia:
            return 6;
        case rules::kInviteBonusEnergy:
            return 2;
        default:
            return 5;
    }
}

}  // namespace

FriendInvitePage::FriendInvitePage(int takeTag0, int cellTag0, const Page& page)
    : FriendEventLayer({.countTitle = "Etc/friend_invite_label.png",
                        .cellBack = "Etc/friend_invite_bg.png",
                        .takeTag = takeTag0,
                        .cellTag = cellTag0,
                        .detailList = FriendRewardInfoPopup::kInviteList,
                        .takeRequestTag = kTakeTag}),
      page_(page) {}

bool FriendInvitePage::onInitLoadData(bool requestList) {
    // The frame must exist before the right part and the icon are added, and a failure here stops
    // the page from being built.
    if (!initEventFrame(kInviteTab)) {
        return false;
    }
    initRightSet();
    takeIcon_ = XBaseTakeIconLabelLayer::create(this, inviteRewardIcon(rules::kInviteDia), -1);
    if (takeIcon_) {
        takeIcon_->setIconPosition(getWindowPoint(kTakeIconAt));
        addChild(takeIcon_, 1);
    }
    if (requestList) {
        onRequestFriendInviteList();
    } else {
        // Without a request the page draws what ex_pFriendInviteList already holds, and passes
        // false so that rowsMade can tell this from a new answer.
        onSetFriendInviteList(false);
    }
    return true;
}

void FriendInvitePage::onRequestFriendInviteList() {
    *ex_pFriendInviteList = {};
    // Stays busy until the list's answer arrives; the handler below lifts it before drawing.
    setBusy(true);
    post(page_.listTag, FriendNetwork{}.getRequestMumbiFriendInviteList());
}

void FriendInvitePage::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == page_.listTag) {
            setBusy(false);
            // The answer has to be processed before the rows are made, since they read the shared
            // list.
            FriendNetwork{}.resposeDataPacketProcess(ok.json());
            onSetFriendInviteList(true);
        } else {
            onAnswer(ok);
        }
    });
}

void FriendInvitePage::onSetFriendInviteList(bool fresh) {
    showCount(ex_pFriendInviteList->cnt);
    // A reference, so the sort below reorders the shared array itself. Comparing bytes puts lower
    // case ahead of upper case here: "ann" comes before "Zed".
    std::vector<xAppFriend>& platformFriends = ex_FriendArray;
    // Byte-wise, descending.
    std::sort(platformFriends.begin(), platformFriends.end(),
              [](const xAppFriend& a, const xAppFriend& b) { return a.nick > b.nick; });
    const std::vector<std::string>& invited = ex_pFriendInviteList->invited;
    rows_.clear();
    for (const xAppFriend& entry : platformFriends) {
        // The ids are compared exactly, and the derived page then decides in listsFriend whether
        // an invited friend keeps a row.
        const bool wasInvited = std::find(invited.begin(), invited.end(), entry.id) != invited.end();
        if (!listsFriend(wasInvited)) {
            continue;
        }
        rows_.push_back({.userId = entry.id,
                         .imageUrl = entry.imageUrl,
                         .imagePath = entry.imageUrl.empty() ? std::string() : profileImageName(entry.id),
                         .nickname = entry.nick,
                         .invited = wasInvited});
    }
    rowsMade(fresh);
    // Follows the filling of rows_, because the table reads its length through cellCount.
    rebuildTable(static_cast<unsigned>(rows_.size()), page_.tableSize, page_.tableBottomLeft);
    showNoFriend(rows_.empty());
    refreshRewardInfo();
}

void FriendInvitePage::showNoFriend(bool shown) {
    // The label is made the first time the list is empty and afterwards only shown or hidden.
    if (noFriend_ == nullptr && shown) {
        noFriend_ = addLabel(text("friendinvitescene_000"), {.at = {216, 270}, .size = 17, .z = 2});
    }
    if (noFriend_ != nullptr) {
        noFriend_->setVisible(shown);
    }
}

// Must be given a row inside rows_, so that the flag reaches the cell drawn later. The id is also
// stored in the shared list, which keeps the friend marked when the rows are made again.
void FriendInvitePage::countInvitation(FriendInviteCellDataSource& row) {
    ++ex_pUserGameInfo->ui.dic;
    xFriendInviteList& list = *ex_pFriendInviteList;
    ++list.cnt;
    list.invited.push_back(row.userId);
    row.invited = true;
    showCount(list.cnt);
    // Comes after the increase, so the rule sees the new count: the fifth invitation passes 5, not
    // 4.
    rules::unlockNextGift(list.gifts, list.cnt);
}

void FriendInvitePage::playInviteReward(int32_t type, int32_t count) {
    // Returns before the gate is closed: without the icon layer no end of animation would come to
    // open it again.
    if (!takeIcon_) {
        return;
    }
    takeIcon_->setIconType(inviteRewardIcon(type));
    takeIcon_->setLabel(support::formatText(".%d", count));
    takeIcon_->startAnimation();
    // The page rests while the reward rises.
    gates_.close(InputGate::Effect);
}

void FriendInvitePage::endTakeIconLabelAnimation(XBaseTakeIconLabelLayer*) {
    gates_.open(InputGate::Effect);
}

}  // namespace friends
