/*
 * Builds the popup in one pass and then leaves it to its owner: create() runs init(), which lays
 * out the background, texts, reward slots and buttons and starts the title animation, and
 * setAchievement() fills in what depends on the achievement. Closing takes two steps. A button
 * only reports to the delegate; the owner answers with onAchievementPopupClose(), which gives up
 * touches and reports back that the popup may be removed. Positions are design points, and sizes
 * read back from sprites must be converted before they are mixed with them.
 */
#include "building/achievement/AchievementCompletePopup.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "data/rules/Deliveries.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

constexpr eng::Vec2 kTitleAt{390, 96};
constexpr eng::Color3B kYellow{255, 255, 0};
// Heights of the two reward lines; an icon and its amount share one entry, so they stay level with
// each other.
constexpr std::array<float, 2> kRewardY{265, 300};

}  // namespace

eng::RefPtr<AchievementCompletePopup> AchievementCompletePopup::create(AchievementCompletePopupDelegate* delegate) {
    eng::RefPtr<AchievementCompletePopup> popup = eng::makeRef<AchievementCompletePopup>();
    return popup->init(delegate) ? popup : nullptr;
}

// Only touches that begin on one of its buttons are taken.
AchievementCompletePopup::AchievementCompletePopup()
    : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = false}) {}

AchievementCompletePopup::~AchievementCompletePopup() = default;

// The labels and reward slots made here are what setAchievement() writes into, so it must run
// before that call. The delegate is kept as a plain pointer and is tested before each use.
bool AchievementCompletePopup::init(AchievementCompletePopupDelegate* delegate) {
    setTouchEnabled(true, kTouchPriority, true);
    delegate_ = delegate;
    initBg();
    initLabel();
    initOrderLeft();
    initRewardRight();
    initButton();
    initLabelAnimation();
    startLabelCompleteAnimation();
    return true;
}

void AchievementCompletePopup::initBg() {
    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        dim->setScale(ui::nodeScale(8), ui::nodeScale(4.8f));
    }
    ui::addSprite(*this, "Common/common_popup_back3.png", {.at = {400, 243}});
}

void AchievementCompletePopup::initLabel() {
    ui::addLabel(*this, text("achievementcompletepopup_000"), {.at = {390, 96}, .size = 20, .box = {250, 32}, .z = 1});
    // Stays empty until setAchievement() puts the achievement's name and level into it.
    message_ = ui::addLabel(*this, "", {.at = {390, 150}, .size = 17, .box = {360, 22}, .color = kYellow, .z = 1});
    ui::addLabel(*this, text("achievementcompletepopup_001"), {.at = {390, 180}, .size = 17, .box = {360, 22}, .z = 1});
}

void AchievementCompletePopup::initOrderLeft() {
    ui::addSprite(*this, "Common/common_popup_back4.png", {.at = {284, 289}});
    ui::addLabel(*this, text("achievementcompletepopup_002"), {.at = {282, 221}, .size = 15});
    ui::addSprite(*this, "Common/item_bg.png", {.at = {284, 290}});
}

void AchievementCompletePopup::initRewardRight() {
    ui::addSprite(*this, "Common/common_popup_back4.png", {.at = {488, 289}});
    ui::addLabel(*this, text("common_078"), {.at = {487, 221}, .size = 15});
    // Both slots are made up front and hidden. The "h" is a placeholder that setAchievement()
    // replaces before it shows the slot, and a slot without a reward to draw stays hidden.
    for (size_t k = 0; k < 2; ++k) {
        rewardIcons_[k] = ui::addAtlasLabel(*this, "h", "Common/common_icon_small.png", 30, 30, 'a',
                                            {.at = {419, kRewardY[k]}, .z = 1});
        rewardAmounts_[k] = ui::addLabel(
            *this, "",
            {.at = {442, kRewardY[k]}, .size = 15, .anchor = ui::kLeft, .align = eng::TextAlignment::Left, .z = 1});
        nodes::show(rewardIcons_[k], false);
        nodes::show(rewardAmounts_[k], false);
    }
}

void AchievementCompletePopup::initButton() {
    if (buttons_.add("Common/common_button.png", {.at = {322, 388}, .anchor = ui::kTopLeft, .tag = kOkTag, .sound = ""},
                     [this](int tag) { buttonTouched(tag); })) {
        // The button is anchored at its top-left corner, so its caption goes half a button further
        // right and down. The bounding box is in window units and designLength() takes it back to
        // design units: a button 120 design units wide puts the caption at x = 322 + 60 = 382.
        if (const ButtonSet::Button* ok = buttons_.find(kOkTag)) {
            const eng::Rect box = ok->sprite()->boundingBox();
            ui::addLabel(
                *this, text("common_000"),
                {.at = {322 + ui::designLength(box.size.width) / 2, 388 + ui::designLength(box.size.height) / 2},
                 .size = 17,
                 .z = 1});
        }
    }
    buttons_.add("Common/common_close_button.png",
                 {.at = {586, 64}, .anchor = ui::kTopLeft, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
}

void AchievementCompletePopup::initLabelAnimation() {
    // The title is built at the same point as the plain heading from initLabel(), with its layers
    // at z 2 and 3, over that heading's z 1.
    title_.build(*this,
                 {.caption = "Etc/achivement_complete_label.png", .flash = "Etc/achivement_complete_label_white.png"},
                 kTitleAt, {.burst = 2, .wings = 2, .caption = 3, .flash = 3});
}

void AchievementCompletePopup::startLabelCompleteAnimation() {
    title_.play({});
}

// Call it once, after create(): the kind icon and the level text are added anew by each call and
// would pile up.
void AchievementCompletePopup::setAchievement(int kind, std::string_view name, int level, int type1, int count1,
                                              int type2, int count2) {
    if (message_) {
        message_->setString(support::formatText(text("achievementcompletepopup_003"), std::string(name), level));
    }
    ui::addSprite(*this, support::formatText("%s%d.png", "Building/archivement_icon_", kind), {.at = {286, 292}});
    levelText_ = ui::addLabel(*this, support::formatText(text("achievementcompletepopup_004"), level),
                              {.at = {286, 344}, .size = 17, .color = kYellow});
    const std::array<std::pair<int, int>, 2> rewards{std::pair{type1, count1}, std::pair{type2, count2}};
    // The icon letter decides whether a slot is used, and slots don't move up. If the first type
    // has no letter and the second has one with a count of 50, the line at y 265 stays hidden and
    // "50" appears at y 300.
    for (size_t k = 0; k < 2; ++k) {
        const char letter = rules::giftAmountIconLetter(rewards[k].first);
        if (letter == 0) {
            continue;
        }
        if (rewardIcons_[k]) {
            rewardIcons_[k]->setString(std::string(1, letter));
        }
        if (rewardAmounts_[k]) {
            rewardAmounts_[k]->setString(support::formatText("%d", rewards[k].second));
        }
        nodes::show(rewardIcons_[k], true);
        nodes::show(rewardAmounts_[k], true);
    }
}

// The tag is ignored, which lets the owner call this for the back key with a tag of its own.
// Nothing closes here; without a delegate there is just the sound.
void AchievementCompletePopup::closeButtonTouched(int) {
    setPlayEffect("basic_button", false);
    if (delegate_) {
        delegate_->onAchievementCompletePopupButtonTouched();
    }
}

void AchievementCompletePopup::buttonTouched(int) {
    setPlayEffect("basic_button", false);
    if (delegate_) {
        delegate_->onAchievementCompletePopupButtonTouched();
    }
}

void AchievementCompletePopup::onAchievementPopupClose() {
    detachTouch();
    // The owner drops its reference and removes the popup from its parent inside the callback
    // below. This local reference keeps the object alive until the function has returned.
    const eng::RefPtr<AchievementCompletePopup> keep(this);
    if (delegate_) {
        delegate_->onAchievementCompletePopupClose();
    }
}
