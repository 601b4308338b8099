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
    burst_ = ui::addSprite(*this, "Building/army_armytrain_effect_bg.png", {.at = kTitleAt, .z = 2});
    leftWing_ = ui::addSprite(*this, "Building/army_armytrain_effect_left.png", {.at = kTitleAt, .z = 2});
    rightWing_ = ui::addSprite(*this, "Building/army_armytrain_effect_right.png", {.at = kTitleAt, .z = 2});
    completeLabel_ = ui::addSprite(*this, "Etc/achivement_complete_label.png", {.at = kTitleAt, .z = 3});
    whiteFlash_ = ui::addSprite(*this, "Etc/achivement_complete_label_white.png", {.at = kTitleAt, .z = 3});
    for (eng::Sprite* start : {burst_, completeLabel_}) {
        if (start) {
            start->setScale(0);
        }
    }
    for (eng::Sprite* start : {leftWing_, rightWing_, whiteFlash_}) {
        if (start) {
            start->setOpacity(0);
        }
    }
}

void AchievementCompletePopup::startLabelCompleteAnimation() {
    setPlayEffect("quest_complete_effect", false);
    if (burst_) {
        burst_->runAction(eng::Sequence::create({ui::scaleTo(0.08, 1.25f, 1.5f), ui::scaleTo(0.12, 1),
                                                 eng::DelayTime::create(0.1), ui::scaleTo(0.3, 1, 0)}));
    }
    if (completeLabel_) {
        // The label waits while the white flash comes and goes, then grows, holds and shrinks away.
        constexpr double kFlashIn = 0.01;
        constexpr double kFlashOut = 0.2;
        eng::Sprite* flash = whiteFlash_;
        completeLabel_->runAction(eng::Sequence::create(
            {eng::CallFunc::create([this] { labelLabelAnimation(); }), eng::CallFunc::create([flash] {
                 if (flash) {
                     flash->runAction(
                         eng::Sequence::create({eng::FadeIn::create(kFlashIn), eng::FadeOut::create(kFlashOut)}));
                 }
             }),
             eng::DelayTime::create(kFlashIn + kFlashOut), ui::scaleTo(0.08, 1), ui::scaleTo(0.12, 1),
             eng::DelayTime::create(0.5), eng::ScaleTo::create(0.3, 0),
             eng::CallFunc::create([this] { labelLabelAnimation(); })}));
    }
}

void AchievementCompletePopup::labelLabelAnimation() {
    const float shift = ui::textLength(150);
    for (auto [wing, direction] : {std::pair{leftWing_, -1.0f}, std::pair{rightWing_, 1.0f}}) {
        if (wing == nullptr) {
            continue;
        }
        wing->stopAllActions();
        wing->setPosition(ui::placePosition(*this, kTitleAt, false));
        wing->setScale(ui::nodeScale());
        wing->setOpacity(255);
        wing->runAction(
            eng::Spawn::create({eng::FadeOut::create(0.3), eng::MoveBy::create(0.3, eng::Vec2{direction * shift, 0})}));
    }
}

void AchievementCompletePopup::setAchievement(int kind, std::string_view name, int level, int type1, int count1,
                                              int type2, int count2) {
    if (message_) {
        message_->setString(support::formatText(text("achievementcompletepopup_003"), std::string(name), level));
    }
    ui::addSprite(*this, support::formatText("%s%d.png", "Building/archivement_icon_", kind), {.at = {286, 292}});
    levelText_ = ui::addLabel(*this, support::formatText(text("achievementcompletepopup_004"), level),
                              {.at = {286, 344}, .size = 17, .color = kYellow});
    const std::array<std::pair<int, int>, 2> rewards{std::pair{type1, count1}, std::pair{type2, count2}};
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
    const eng::RefPtr<AchievementCompletePopup> keep(this);
    if (delegate_) {
        delegate_->onAchievementCompletePopupClose();
    }
}
