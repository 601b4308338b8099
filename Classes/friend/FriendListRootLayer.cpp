/*
 * Shows the player's friends with a gift button each, and beside them the friend count, the gift
 * energy and the diamonds. The server's list is unpacked into ex_pUserGameInfo, and
 * onSetFriendList derives the cells, badges and texts from it. A cell holds a position in the
 * shared friendships rather than a copy, so the cells have to be made again when that list changes
 * its order or size. Gifts and removals change the local data first and post the request
 * afterwards, without waiting for the answer. A gift's animation closes the Effect gate until it
 * has ended.
 */
#include "friend/FriendListRootLayer.h"

#include <algorithm>

#include "Common/ScreenMetrics.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/FriendNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

// Above the page's own widgets, which lie at 1 to 3.
constexpr int kTakeZ = 13;
constexpr eng::Vec2 kTakeAt{230, 150};
// Index of an icon in the common icon strip, counted in cells of 50: icon 6 starts at x = 300.
constexpr int kDiaIcon = 6;
constexpr int kEnergyIcon = 2;
constexpr float kIconCell = 50;

const SettingTemplate& settings() {
    return ex_pTemplateData->setting();
}

}  // namespace

// Null when the frame of the page could not be made.
eng::RefPtr<eng::Scene> FriendListRootLayer::scene() {
    eng::RefPtr<FriendListRootLayer> layer = eng::makeRef<FriendListRootLayer>();
    return layer->onInitLoadData() ? sceneWith(layer) : nullptr;
}

FriendListRootLayer::~FriendListRootLayer() = default;

// The right side is built before the list is requested, because onSetFriendList writes to its
// labels without testing them. The close button is registered with the tutorial before the
// tutorial starts, so that it can be found by name.
bool FriendListRootLayer::onInitLoadData() {
    if (!initFrame(kListTab)) {
        return false;
    }
    initRight();
    onRequestFriendList();
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (ButtonSet::Button* close = button(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Friends));
    return true;
}

// The count, invitation and diamond labels stay empty until the list arrives. The gift energy
// needs only the player's data and the settings, so it is filled at once.
void FriendListRootLayer::initRight() {
    buildRightBack();
    friendCount_ = addLabel("", {.at = {579, 136}, .size = 17, .z = 2});
    invitation_ =
        addLabel("", {.at = {434, 220}, .size = 16, .anchor = ui::kLeft, .align = eng::TextAlignment::Left, .z = 2});
    giftEnergy_ =
        addLabel("", {.at = {434, 326}, .size = 16, .anchor = ui::kLeft, .align = eng::TextAlignment::Left, .z = 2});
    addSprite("Etc/friend_diamond_count_back.png", {.at = {482, 396}, .anchor = ui::kTopLeft, .z = 1});
    addSprite("Common/common_icon.png", eng::Rect{kDiaIcon * kIconCell, 0, kIconCell, kIconCell},
              {.at = {480, 412}, .z = 2});
    dia_ = addLabel("", {.at = {544, 412}, .size = 15, .z = 2});
    buttons_.add("Common/common_button.png", {.at = {611, 381}, .anchor = ui::kTopLeft, .z = 2, .tag = kMarketTag},
                 [this] { onGoShopButtonTouched(); });
    addLabel(text("friendlistscene_008"), {.at = {674, 413}, .size = 17, .box = {100, 23}, .z = 3});
    refreshGiftEnergy();
}

// Made once, at the first empty list; afterwards onSetFriendList only switches the visibility of
// these nodes.
void FriendListRootLayer::initNoFriend() {
    if (!noFriend_.empty()) {
        return;
    }
    // This label has to stay first in noFriend_, since showsEmptyList judges the whole notice by
    // it.
    noFriend_.push_back(addLabel(text("friendlistscene_001"), {.at = {216, 210}, .size = 17, .z = 2}));
    if (ButtonSet::Button* invite = buttons_.add("Common/common_button.png",
                                                 {.at = {154, 251}, .anchor = ui::kTopLeft, .z = 2, .tag = kInviteTag},
                                                 [] { openInvitePage(); })) {
        noFriend_.push_back(invite->sprite());
    }
    noFriend_.push_back(addLabel(text("friendlistscene_003"), {.at = {216, 282}, .size = 17, .z = 3}));
}

bool FriendListRootLayer::showsEmptyList() const {
    return !noFriend_.empty() && noFriend_.front() != nullptr && noFriend_.front()->isVisible();
}

// The page stays busy until the answer with this tag is handled below.
void FriendListRootLayer::onRequestFriendList() {
    setBusy(true);
    post(kListTag, FriendNetwork{}.getRequestFriendShipData(1));
}

// Only the list's answer needs work here: gifts and removals have already changed the local data
// when they are posted. The answer is unpacked before onSetFriendList, which reads the friendships
// it fills.
void FriendListRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == kListTag) {
            setBusy(false);
            FriendNetwork{}.resposeDataPacketProcess(ok.json());
            onSetFriendList();
            listed_ = true;
        }
    });
}

// Builds the whole view from the shared friendships. It runs after the list has come and again
// after a removal, so the counters start from zero and the widgets made here are kept from the
// first run.
void FriendListRootLayer::onSetFriendList() {
    cells_.clear();
    takeable_ = 0;
    requests_ = 0;
    // One time for the whole pass, so that all gift states are judged at the same moment.
    const int64_t now = time_error_adjustment();
    const std::vector<xFriendShipData>& friendships = ex_pUserGameInfo->friendships;
    for (size_t i = 0; i < friendships.size(); ++i) {
        const xFriendShipData& friendship = friendships[i];
        if (rules::isListedFriend(friendship)) {
            const rules::GiftState gift = rules::giftState(friendship, now);
            takeable_ += gift == rules::GiftState::Take ? 1 : 0;
            cells_.push_back({.position = i, .userNo = friendship.uno, .gift = gift});
        } else if (friendship.state == rules::kFriendRequestReceived) {
            // A received request gets no cell; it only counts for the badge.
            ++requests_;
        }
    }
    // Lowest level first; friends of one level come in no fixed order.
    std::sort(cells_.begin(), cells_.end(),
              [&friendships](const FriendListCellDataSource& a, const FriendListCellDataSource& b) {
                  return friendships[a.position].mhlv < friendships[b.position].mhlv;
              });
    // Comes after the sort, because fillCell looks up cells_ by row. The sort moves only the
    // cells: levels 12, 3 and 7 are shown as 3, 7, 12, while each position still points to its own
    // friendship.
    rebuildTable(static_cast<unsigned>(cells_.size()));
    if (cells_.empty()) {
        initNoFriend();
    }
    for (eng::Node* node : noFriend_) {
        if (node) {
            node->setVisible(cells_.empty());
        }
    }
    // The button itself is switched as well as its sprite in the notice. Before the first empty
    // list there is no such button, and the test skips it.
    if (ButtonSet::Button* invite = button(kInviteTag)) {
        invite->setVisible(cells_.empty());
    }
    const SettingTemplate& setting = settings();
    friendCount_->setString(
        support::formatText(text("common_187"), static_cast<int32_t>(cells_.size()), setting.maxfriendcnt));
    // The first number is the sum of both settings: with 20 daily invitations and 50 friends the
    // text gets 70 and 50.
    invitation_->setString(support::formatText(text("friendlistscene_004"),
                                               setting.dailyinvitecnt + setting.maxfriendcnt, setting.maxfriendcnt));
    dia_->setString(support::formatText(text("common_007"), ex_pUserGameInfo->ui.dia));
    setBadges(takeable_, requests_);
    // The two animation layers are made at the first list and used again for each gift. If one
    // cannot be made, playTake skips the effect and the gift still goes through.
    if (!diaTake_) {
        diaTake_ = XBaseTakeIconLabelLayer::create(this, kDiaIcon, -1);
        if (diaTake_) {
            diaTake_->setIconPosition(getWindowPoint(kTakeAt));
            addChild(diaTake_, kTakeZ);
        }
    }
    if (!energyTake_) {
        energyTake_ = XBaseTakeIconLabelLayer::create(this, kEnergyIcon, -1);
        if (energyTake_) {
            energyTake_->setIconPosition(getWindowPoint(kTakeAt));
            addChild(energyTake_, kTakeZ);
        }
    }
}

// Both numbers are gifts times the energy of one. With 5 energy each, 3 gifts counted and at most
// 50 friends, the text gets 15 and 250.
void FriendListRootLayer::refreshGiftEnergy() {
    const int32_t energy = settings().normaldungeonclearenergy;
    giftEnergy_->setString(support::formatText(text("friendlistscene_007"), ex_pUserGameInfo->ui.deegc * energy,
                                               settings().maxfriendcnt * energy));
}

// Goes through cell.position, because the row number is the sorted order and not the place in
// friendships.
void FriendListRootLayer::fillCell(eng::Node& content, unsigned idx) {
    const FriendListCellDataSource& cell = cells_[idx];
    const xFriendShipData& friendship = ex_pUserGameInfo->friendships[cell.position];
    fillCellLook(content, {.imageName = profileImageName(friendship.mbid),
                           .fallback = "Airships/explore_friend_sample.png",
                           .nickname = friendship.nick,
                           .secondLine = support::formatText(text("friendlistscene_009"), friendship.mhlv)});
    addCellButton(content, idx, kDeleteKind, "Etc/friend_delete_button.png", {6, 2}, 0.7f,
                  [this](unsigned i) { onFriendDeleteTouched(i); });
    // With no gift to give or take, the cell has neither the button nor its caption.
    if (cell.gift != rules::GiftState::None) {
        addCellButton(content, idx, kGiftKind, "Etc/friend_cell_button.png", {268, 5}, 1.0f,
                      [this](unsigned i) { onFriendGiveTakeTouched(i); });
        addCellCaption(content,
                       text(cell.gift == rules::GiftState::Give ? "friendlistscene_010" : "friendlistscene_011"));
    }
}

// Turns a row into its friendship, or null for a row past the end of the list. The pointer leads
// into the shared data, so changes through it are lasting ones.
xFriendShipData* FriendListRootLayer::friendOf(unsigned idx) {
    if (idx >= cells_.size()) {
        return nullptr;
    }
    return ex_pUserGameInfo->getFriendShipDataAtIndex(static_cast<int32_t>(cells_[idx].position));
}

// The cell's state picks the direction. A touch in state None does nothing, even if it arrives
// before the button is gone.
void FriendListRootLayer::onFriendGiveTakeTouched(unsigned idx) {
    xFriendShipData* friendship = friendOf(idx);
    if (friendship == nullptr || !acceptsInput()) {
        return;
    }
    if (cells_[idx].gift == rules::GiftState::Give) {
        giveGift(idx, *friendship);
    } else if (cells_[idx].gift == rules::GiftState::Take) {
        takeGift(idx, *friendship);
    }
}

void FriendListRootLayer::giveGift(unsigned idx, xFriendShipData& friendship) {
    const int64_t now = time_error_adjustment();
    // Changes the player's data first, so that the diamond label below shows the new amount.
    rules::giveFriendGift(*ex_pUserGameInfo, friendship, settings(), now);
    cells_[idx].gift = rules::GiftState::None;
    dia_->setString(support::formatText(text("common_007"), ex_pUserGameInfo->ui.dia));
    playTake(diaTake_.get(), settings().gifttofrienddiacount);
    postOptimistic(kGiveTag, FriendNetwork{}.getRequestGiftEnergy(friendship.uno));
    // Redrawn after the state became None, which removes the gift button from the row.
    redrawCell(idx);
}

void FriendListRootLayer::takeGift(unsigned idx, xFriendShipData& friendship) {
    rules::takeFriendGift(*ex_pUserGameInfo, friendship, settings());
    // After taking, the state is worked out again, so the same row may next offer to give a gift
    // in return.
    cells_[idx].gift = rules::giftStateWithoutTake(friendship, time_error_adjustment());
    refreshGiftEnergy();
    // The badge is counted down instead of going through the list again: 3 becomes 2, and it
    // cannot fall below 0.
    takeable_ = std::max(0, takeable_ - 1);
    setBadges(takeable_, requests_);
    playTake(energyTake_.get(), settings().normaldungeonclearenergy);
    postOptimistic(kTakeTag, FriendNetwork{}.getRequestReceiveEnergy(friendship.uno));
    redrawCell(idx);
}

// The amount is written with a leading dot, so 5 becomes ".5". The gate is closed only when an
// animation really starts; without a layer nothing would come to open it again.
void FriendListRootLayer::playTake(XBaseTakeIconLabelLayer* layer, int32_t amount) {
    if (layer == nullptr) {
        return;
    }
    layer->setLabel(support::formatText(".%d", amount));
    layer->startAnimation();
    gates_.close(InputGate::Effect);
}

// The gate opens only when neither layer is moving, so the end of one animation does not free the
// input while the other still runs.
void FriendListRootLayer::endTakeIconLabelAnimation(XBaseTakeIconLabelLayer*) {
    const bool animating = (diaTake_ && diaTake_->isAnimating()) || (energyTake_ && energyTake_->isAnimating());
    gates_.set(InputGate::Effect, animating);
}

void FriendListRootLayer::onFriendDeleteTouched(unsigned idx) {
    const xFriendShipData* friendship = friendOf(idx);
    if (friendship == nullptr) {
        eng::messageBox("친구 삭제", "친구 삭제 에러");
        return;
    }
    // A friend who may not be removed yet gets only a notice with the waiting time in hours, and
    // no question.
    if (!rules::isRemovable(*friendship, settings(), time_error_adjustment())) {
        messages().show(
            {.text = support::formatText(text("friendlistscene_000"), rules::removalPeriodHours(settings())),
             .button = text("common_000"),
             .z = 100});
        return;
    }
    // The handler keeps the user number and not the row or the pointer, since the list may have
    // been made again by the time the player answers.
    messages().show({.text = support::formatText(text("friendlistscene_012"), friendship->nick),
                     .button = text("common_088"),
                     .z = 100},
                    [this, userNo = friendship->uno](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            removeFriend(userNo);
                        }
                    });
}

// Looks the friend up anew and does nothing if the record is gone.
void FriendListRootLayer::removeFriend(int32_t userNo) {
    xFriendShipData* friendship = ex_pUserGameInfo->getFriendShipDataAtUserNo(userNo);
    if (friendship == nullptr) {
        return;
    }
    // The relation ends locally before the list is rebuilt, because onSetFriendList reads its
    // state to decide which friends get a cell.
    rules::endRelation(*friendship);
    postOptimistic(kDeleteTag, FriendNetwork{}.getRequestFriendDelete(userNo));
    onSetFriendList();
}

void FriendListRootLayer::onGoShopButtonTouched() {
    // The way back is recorded before the shop opens, so that the shop can return to this list.
    pushReturn(scenes::FriendList{});
    openScene(scenes::Shop{.fromScene = sceneNumber(Scene::Friends)});
}

// The tutorial hears of the touch before the page is left. It is missing when the page stopped
// loading early, hence the test.
void FriendListRootLayer::closeButtonTouched(int /*tag*/) {
    if (tutorial_) {
        tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    }
    leaveToVillage();
}

}  // namespace friends
