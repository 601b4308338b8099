/*
 * Shows a reward chest, shakes it while a request is sent, and replaces it with the reward when
 * the answer comes. The calls follow a fixed order: createPopFrienddAwakeReward opens the window,
 * startOpenChest shakes and schedules the request, acceptedRewardStatus builds the picture, and
 * startLuckyBoxAni plays the reveal over it. While busy_ is set, from the shake to the answer,
 * button 1 is ignored. The window can be closed at any point, so the later steps check isOpen()
 * before touching its nodes.
 */
#include "Common/popups/FriendAwakeRewardPopup.h"

#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "Common/XBaseLayer.h"
#include "data/rules/FriendEvents.h"
#include "data/state/ResultRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "network/commands/UserEventNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Vec2 kChestAt{400, 200};
constexpr eng::Vec2 kRevealAt{400, 190};
constexpr float kTextSize = 14;
constexpr float kCountSize = 17;
constexpr float kCountBelow = 48;
constexpr double kShakeSeconds = 0.1;
constexpr float kShakeDistance = 10;
constexpr double kRequestDelay = 0.5;
// Above everything acceptedRewardStatus adds: lights at 1, the picture at 2, the count at 3.
constexpr int kRevealZ = 100;
const eng::Color3B kYellow{240, 200, 0};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// The cell of the big icon strip that shows a reward kind of 3 to 9; -1 for the other kinds.
int iconCell(int kind) {
    switch (kind) {
        case 3:
        case 4:
            return 2;
        case 5:
            return 5;
        case 6:
            return 7;
        case 7:
            return 9;
        case 8:
            return 6;
        case 9:
            return 4;
        default:
            return -1;
    }
}

constexpr int kDragonStoneType = 61;
constexpr int kSoulType = 90;

// The big icons are one strip of sixteen equal cells, each the strip's height tall.
constexpr const char* kBigIcons = "Common/common_icon_big.png";
constexpr int kBigIconCells = 16;

// The strip is loaded once just to measure it, then the cell is cut by its rectangle. For a strip
// 1600 pixels wide and 100 high, cell 5 starts at x 500 and is 100 wide. A strip that fails to
// load gives null, and the reward then has no picture.
eng::Sprite* addBigIcon(eng::Node& parent, int cell, const ui::Place& place) {
    eng::RefPtr<eng::Sprite> strip = eng::Sprite::create(kBigIcons);
    if (!strip || strip->texture() == nullptr) {
        return nullptr;
    }
    const float width = static_cast<float>(strip->texture()->pixelsWide()) / kBigIconCells;
    const float height = static_cast<float>(strip->texture()->pixelsHigh());
    return ui::addSprite(parent, kBigIcons, eng::Rect{{cell * width, 0}, {width, height}}, place);
}

}  // namespace

void FriendAwakeRewardPopup::createPopFrienddAwakeReward(int kind) {
    closing_ = false;
    requestSent_ = false;
    busy_ = false;
    kind_ = kind;
    // The node pointers belong to the previous window's content and the reward to an earlier
    // answer; both are forgotten before the new page is built.
    reward_ = nullptr;
    picture_ = nullptr;
    count_ = nullptr;

    eng::RefPtr<eng::Layer> content = eng::Layer::create();
    content_ = content.get();
    chest_ = nullptr;
    // The image holds two looks of a button, but the chest is only a picture here: the first look
    // stays, the others are taken off the page.
    std::vector<eng::RefPtr<eng::Sprite>> looks =
        cutButtonLooks(*content, "Etc/friend_awaken_box_button.png", 2, {.at = kChestAt});
    if (!looks.empty()) {
        chest_ = looks.front().get();
        for (size_t look = 1; look < looks.size(); ++look) {
            looks[look]->removeFromParent();
        }
    }
    ui::addSprite(*content, "Common/common_popup_shadow.png", {.at = {400, 320}});
    // Two layouts share this space: A and B as a pair at 305 and 335, or C alone at 320 between
    // them. Filling both at once would crowd the lines, so the unused ones are kept empty.
    labelA_ = ui::addLabel(*content, "", {.at = {400, 305}, .size = kTextSize});
    labelB_ = ui::addLabel(*content, "", {.at = {400, 335}, .size = kTextSize, .color = kYellow});
    labelC_ = ui::addLabel(*content, "", {.at = {400, 320}, .size = kTextSize});
    eng::RefPtr<eng::AnimationNode> reveal = eng::AnimationNode::create("UIAnimation/luckybox_reward.sam", this);
    // The reveal waits hidden and paused from the start; startLuckyBoxAni shows it.
    reveal->setVisible(false);
    reveal->pause();
    ui::place(*content, reveal, {.at = kRevealAt, .z = kRevealZ});
    reveal_ = reveal.get();

    XBasePopupWindow* window =
        openWindow(content, {.buttonMode = 1,
                             .kind = 2,
                             .touchDelay = 0,
                             .z = 100,
                             .title = text(kind == kLuckyBox ? "friendawakescene_007" : "friendawakescene_006"),
                             .message = "",
                             .shadow = false});
    window->setLabelButton1(text("common_055"));
    // Button 1 appears only with the reward, in acceptedRewardStatus.
    window->setButton1VisibleState(false);
    labelA_->setString(ex_pFriendReturnData->rrcmt1);
    labelB_->setString(ex_pFriendReturnData->rrcmt2);
}

// Needs an open window. The shake has no end of its own: it lasts until acceptedRewardStatus stops
// it.
void FriendAwakeRewardPopup::startOpenChest() {
    if (!isOpen()) {
        return;
    }
    busy_ = true;
    if (chest_) {
        // The distance is in design units, so it is scaled to the screen. Each round goes left and
        // back in 0.2 seconds, which leaves the chest where it began; the request follows after
        // two and a half rounds.
        const float step = kShakeDistance * ex_fScale;
        chest_->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveBy::create(kShakeSeconds, {-step, 0}), eng::MoveBy::create(kShakeSeconds, {step, 0})})));
    }
    // On the owner, not the window: a window closed while the chest shakes still sends the request, so that a
    // chest already paid for is not lost; the owner waits for its answer.
    parent().scheduleOnce(
        "FriendAwakeRewardPopup.request", [this](float) { requestOpenChest(); }, kRequestDelay);
}

void FriendAwakeRewardPopup::requestOpenChest() {
    // Set again because opening the window anew within the delay has cleared it.
    busy_ = true;
    requestSent_ = true;
    // The price is taken from the return record when the request is sent, not when the shake
    // began.
    const int32_t ruby = rules::friendReturnChestPrice(*ex_pFriendReturnData);
    // The answer goes to the screen that owns the window, which shows the reward or its error.
    if (auto* screen = dynamic_cast<XBaseLayer*>(&parent())) {
        screen->post(kRequestTag, UserEventNetwork{}.getRequestRateReward(ruby));
    }
}

// Keeps the pointer, not a copy: the record must stay alive until startLuckyBoxAni has read its
// kind. The flags are reset before the check for an open window, so an answer that arrives after
// the close, or without a reward, still ends the waiting.
void FriendAwakeRewardPopup::acceptedRewardStatus(const xFriendReturnRewardData* reward) {
    reward_ = reward;
    requestSent_ = false;
    busy_ = false;
    if (!isOpen() || reward == nullptr) {
        return;
    }
    eng::Vec2 at = kChestAt;
    if (chest_) {
        chest_->stopAllActions();
        chest_->setVisible(false);
    }
    labelA_->setString("");
    labelB_->setString("");
    labelC_->setString("");
    window()->setLabelButton1(text("common_055"));
    window()->setButton1VisibleState(true);
    addLights(at);

    picture_ = nullptr;
    count_ = nullptr;
    bool counted = false;
    bool commentC = false;
    if (reward->giftType == 1) {
        const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(reward->primaryNo);
        // Items of these two types get no picture, count or comment, and picture_ stays null.
        if (item != nullptr && item->itemtype != kDragonStoneType && item->itemtype != kSoulType) {
            picture_ = ui::addSprite(*content_, item->imgpath, {.at = at, .z = 2});
            counted = commentC = true;
        }
    } else if (reward->giftType == 2) {
        if (const HeroTemplate* hero = ex_pTemplateData->find<HeroTemplate>(reward->primaryNo)) {
            picture_ = ui::addSprite(*content_, hero->imgpath2, {.at = at, .z = 2});
        }
        // A hero fills the pair A and B and shows no count; the other pictured kinds use the count
        // and the single line C.
        labelA_->setString(reward->comment1);
        labelB_->setString(reward->comment2);
    } else if (const int cell = iconCell(reward->giftType); cell >= 0) {
        picture_ = addBigIcon(*content_, cell, {.at = at, .z = 2});
        counted = commentC = true;
    }
    if (counted) {
        // Stands 48 below the picture's centre, at y 248 for the chest's place; a count of 5 reads
        // "+ 5".
        count_ = ui::addLabel(*content_, support::formatText("+ %d", reward->count),
                              {.at = {at.x, at.y + kCountBelow}, .size = kCountSize, .z = 3});
    }
    if (commentC) {
        labelC_->setString(reward->comment1);
    }
}

void FriendAwakeRewardPopup::addLights(eng::Vec2 at) {
    if (eng::Sprite* light = ui::addSprite(*content_, "Building/stadium_effect_box_light.png", {.at = at, .z = 1})) {
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(5, -180)));
    }
    if (eng::Sprite* glow = ui::addSprite(*content_, "Game/town_yellow_light.png", {.at = at, .z = 1})) {
        glow->runAction(
            eng::RepeatForever::create(eng::Sequence::create({eng::FadeIn::create(0.75), eng::FadeOut::create(0.75)})));
    }
}

// Comes after acceptedRewardStatus, which supplies both the reward and the picture; without a
// reward nothing plays.
void FriendAwakeRewardPopup::startLuckyBoxAni() {
    if (!isOpen() || reward_ == nullptr) {
        return;
    }
    // A reward that made no picture has nothing to fade in; the reveal still plays.
    if (picture_) {
        picture_->setOpacity(0);
        picture_->runAction(eng::FadeIn::create(0.1));
    }
    // Items and heroes get the square reveal, the kinds drawn from the icon strip the round one.
    reveal_->play(reward_->giftType == 1 || reward_->giftType == 2 ? "square" : "circle");
    reveal_->setVisible(true);
}

// Hides the reveal again after whichever section has run, so that the picture beneath is left in
// view.
void FriendAwakeRewardPopup::OnAnimSectionEnd(int /*id*/, const std::string& /*section*/) {
    if (reveal_ && isOpen()) {
        reveal_->pause();
        reveal_->setVisible(false);
    }
}

void FriendAwakeRewardPopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    if (busy_) {
        return;
    }
    // Set before the base class call, so that whatever runs inside it already sees the popup as
    // closing.
    closing_ = true;
    PopupWindowPage::popupButton1Touched(window, result);
}

// Unlike button 1 this does not look at busy_: the player may leave while the chest shakes, and
// the scheduled request still goes out.
void FriendAwakeRewardPopup::popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) {
    closing_ = true;
    PopupWindowPage::popupCloseButtonTouched(window, result);
}
