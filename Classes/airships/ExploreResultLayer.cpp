/*
 * Shows the outcome of one exploration in a container layer built afresh for each showing and hung
 * on the owner. createLayerExploreResult must run first: it builds the parts, fills in the reward
 * and leaves the banner invisible. startLabelAnimation then plays the banner, the result line and
 * the experience effects. Closing takes two steps: the buttons end the touches and call closed_,
 * and the owner answers with removeContainer, which takes the layer down and makes isOpen false.
 */
#include "airships/ExploreResultLayer.h"

#include <algorithm>
#include <string>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr int kTouchPriority = -1;
constexpr int kCutInZ = 30;
constexpr int kGuideNpc = 9;
constexpr const char* kSmallIcons = "Common/common_icon_small.png";
constexpr int kIconCell = 30;
constexpr eng::Vec2 kBannerAt{278, 96};
constexpr eng::Vec2 kHeroAt{166, 301};
constexpr eng::Vec2 kGaugeAt{166, 348};
constexpr float kHalvesStep = 150;
constexpr int kExperienceIcon = 8;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

ExploreResultLayer::ExploreResultLayer(eng::Node& owner, std::function<void()> closed)
    : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = false, .skipsAtOrBelowOpacity = 0}),
      owner_(owner),
      closed_(std::move(closed)) {}

// The header only forward-declares the types behind takeIcon_ and gauge_, so the destructor that
// releases them stands here, where they are complete.
ExploreResultLayer::~ExploreResultLayer() = default;

void ExploreResultLayer::createLayerExploreResult(const xExploreReward& reward, int32_t heroNo, bool levelUp) {
    container_ = eng::Layer::create();
    owner_.addChild(container_, 100);
    heroNo_ = heroNo;
    levelUp_ = levelUp;
    experience_ = reward.m_nRewardXp;
    effect_ = eng::makeRef<XBaseEffectUI>();
    // The button set outlives a single showing, so the buttons of the last one are dropped before
    // buildFrame adds the same two tags again.
    buttons_.clear();
    buildFrame();
    buildHero();
    buildReward();
    // The reward rows: the gold, then each item with its name and count.
    if (rows_[0].amount != nullptr) {
        rows_[0].amount->setString(support::formatText("%d", reward.m_nRewardGold));
        nodes::show(rows_[0].icon, true);
        nodes::show(rows_[0].amount, true);
    }
    // Item k goes into row k + 1, because row 0 holds the gold. With three rows the bound lets k
    // reach 1 at most, so a third item in the reward is not shown.
    for (size_t k = 0; k < reward.m_arrItem.size() && k + 1 < rows_.size(); ++k) {
        const xOwnItem& item = reward.m_arrItem[k];
        const ItemTemplate* row = ex_pTemplateData->find<ItemTemplate>(item.in);
        Row& shown = rows_[k + 1];
        if (shown.amount == nullptr) {
            continue;
        }
        // An item number without a template row still shows its count, only without a name: three
        // of them read " x 3".
        shown.amount->setString(support::formatText("%s x %d", row != nullptr ? row->name : std::string(), item.cnt));
        nodes::show(shown.icon, true);
        nodes::show(shown.amount, true);
    }
    if (warning_ != nullptr) {
        warning_->setString(reward.m_nWithheldGold > 0 ? text("common_227") : std::string());
    }
    buildBanner();
    effect_->init(container_.get(), this);
    setTouchEnabled(true, kTouchPriority, true);
}

void ExploreResultLayer::buildFrame() {
    popups::addBackdrop(*container_, {400, 240}, ui::kCenter, 10, 8);
    ui::addSprite(*container_, "Common/common_popup_back3.png", {.at = {288, 243}});
    ui::addLabel(*container_, text("exploreresultlayer_000"), {.at = {278, 96}, .size = 17});
    resultLine_ = ui::addLabel(*container_, "", {.at = {278, 170}, .size = 17});
    eng::RefPtr<XBaseNpcCutIn> cutIn = eng::makeRef<XBaseNpcCutIn>();
    cutIn->createNpcCutIn(kGuideNpc, 0, 0);
    container_->addChild(cutIn, kCutInZ);
    buttons_.add("Common/common_close_button.png",
                 {.at = {494, 96}, .z = 4, .tag = kCloseTag, .sound = "", .parent = container_.get()},
                 [this](int tag) { closeButtonTouched(tag); });
    if (ButtonSet::Button* confirm =
            buttons_.add("Common/common_button.png",
                         {.at = {278, 421}, .z = 4, .tag = kConfirmTag, .sound = "", .parent = container_.get()},
                         [this](int tag) { confirmButtonTouched(tag); })) {
        popups::addButtonLabel(*container_, *confirm->sprite(), 17, text("common_000"), 5);
    }
}

void ExploreResultLayer::buildHero() {
    ui::addSprite(*container_, "Common/common_popup_back4.png", {.at = {172, 289}});
    ui::addLabel(*container_, text("common_110"), {.at = {172, 221}, .size = 15});
    heroFrame_ = ui::addSprite(*container_, "Common/item_bg.png", {.at = kHeroAt});
    // The level and the experience come from the player's own hero, the picture from the hero's
    // template row, and either may be missing. Without an own hero the level reads 0 and the gauge
    // stays empty; without a template row just the picture is left out.
    const xOwnHero* hero = ex_pUserGameInfo->getOwnHeroAtHeroNo(heroNo_);
    if (const HeroTemplate* row = ex_pTemplateData->find<HeroTemplate>(heroNo_)) {
        ui::addSprite(*container_, row->imgpath2, {.at = kHeroAt, .z = 1, .scale = 0.9f});
    }
    ui::addSprite(*container_, "Hero/inventory_hero_dipose.png", {.at = {132, 265}, .z = 1});
    ui::addLabel(*container_, support::formatText("%d", hero != nullptr ? hero->lv : 0),
                 {.at = {132, 265}, .size = 13, .z = 2});
    ui::addSprite(*container_, "Common/common_exp_gauge_bg.png", {.at = kGaugeAt});
    gauge_ = eng::ProgressTimer::create(eng::Sprite::create("Common/common_exp_gauge.png"));
    if (gauge_) {
        // The midpoint on the left edge and a change rate along x alone make the bar grow from
        // left to right.
        gauge_->setMidpoint({0, 0.5f});
        gauge_->setBarChangeRate({1, 0});
        ui::place(*container_, gauge_, {.at = kGaugeAt, .z = 1});
        float percent = 0;
        const LevelInfoTemplate* level =
            hero != nullptr ? ex_pTemplateData->find<LevelInfoTemplate>(hero->lv) : nullptr;
        // A level row that names another level leaves the gauge empty.
        if (level != nullptr && level->lv == hero->lv && level->nextlvexp > 0) {
            // The share of the current level that is done, cut to a whole percent. With xp 1250,
            // accruedexp 1000 and nextlvexp 400 it is 250 * 100 / 400 = 62.5, shown as 62. The
            // result is capped at 100 here, and an xp below accruedexp, which gives a negative
            // share, is raised to 0 below.
            percent = static_cast<float>(
                static_cast<int>(std::min(100.0, static_cast<double>(hero->xp - level->accruedexp) * 100.0 /
                                                     static_cast<double>(level->nextlvexp))));
        }
        gauge_->setPercentage(std::max(percent, 0.0f));
    }
    takeIcon_ = XBaseTakeIconLabelLayer::create(nullptr, kExperienceIcon, -1);
    if (takeIcon_) {
        // The icon is only placed and labelled here, a gain of 120 as ".120". It starts moving in
        // startLabelAnimation, and only when experience was gained.
        takeIcon_->setIconPosition(getWindowPoint(kGaugeAt));
        takeIcon_->setLabel(support::formatText(".%d", experience_));
        container_->addChild(takeIcon_, 6);
    }
}

void ExploreResultLayer::buildReward() {
    ui::addSprite(*container_, "Common/common_popup_back4.png", {.at = {376, 289}});
    ui::addLabel(*container_, text("common_078"), {.at = {375, 221}, .size = 15});
    const float ys[] = {261, 296, 331};
    const char* glyphs[] = {"h", "d", "d"};
    for (size_t row = 0; row < rows_.size(); ++row) {
        // The atlas starts at 'a' and has cells of 30 by 30, so "h" picks the cell with index 7
        // for the gold and "d" the one with index 3 for both items.
        rows_[row].icon =
            ui::addAtlasLabel(*container_, glyphs[row], kSmallIcons, kIconCell, kIconCell, 'a', {.at = {307, ys[row]}});
        rows_[row].amount =
            ui::addLabel(*container_, "",
                         {.at = {330, ys[row]}, .size = 15, .anchor = ui::kLeft, .align = eng::TextAlignment::Left});
        // Rows start hidden and createLayerExploreResult shows the ones it fills, so a reward
        // without items leaves only the gold row visible.
        nodes::show(rows_[row].icon, false);
        nodes::show(rows_[row].amount, false);
    }
    warning_ = ui::addLabel(*container_, "", {.at = {375, 330}, .size = 15, .color = eng::Color3B{190, 10, 10}});
}

void ExploreResultLayer::buildBanner() {
    bannerBack_ = ui::addSprite(*container_, "Building/army_armytrain_effect_bg.png", {.at = kBannerAt, .z = 2});
    bannerLeft_ = ui::addSprite(*container_, "Building/army_armytrain_effect_left.png", {.at = kBannerAt, .z = 2});
    bannerRight_ = ui::addSprite(*container_, "Building/army_armytrain_effect_right.png", {.at = kBannerAt, .z = 2});
    bannerLabel_ = ui::addSprite(*container_, "Etc/explore_complete_label.png", {.at = kBannerAt, .z = 3});
    bannerWhite_ = ui::addSprite(*container_, "Etc/explore_complete_label_white.png", {.at = kBannerAt, .z = 3});
    // These starting poses hide the banner until playBanner runs: the back has no height, the
    // label no size, and the halves and the white label are transparent. The animations grow or
    // fade in from here.
    if (bannerBack_ != nullptr) {
        bannerBack_->setScaleY(0);
    }
    nodes::setAlpha(bannerLeft_, 0);
    nodes::setAlpha(bannerRight_, 0);
    nodes::setAlpha(bannerWhite_, 0);
    if (bannerLabel_ != nullptr) {
        bannerLabel_->setScale(0);
    }
}

void ExploreResultLayer::playBanner() {
    if (bannerBack_ != nullptr) {
        // The back swells past its size, settles, waits and folds flat again, 0.08 + 0.12 + 0.1 +
        // 0.3 = 0.6 seconds in all.
        bannerBack_->runAction(eng::Sequence::create({ui::scaleTo(0.08, 1.25f, 1.5f), ui::scaleTo(0.12, 1.0f),
                                                      eng::DelayTime::create(0.1f), ui::scaleTo(0.3, 1.0f, 0.0f)}));
    }
    // Sends the left and right pieces apart by 150 each while they fade out. It runs twice, so it
    // first puts both back at the centre at full opacity; otherwise the second run would start
    // from where the first left them, moved and transparent. It holds this, so the layer must live
    // as long as the label's actions.
    auto halves = [this] {
        const float offsets[] = {-kHalvesStep, kHalvesStep};
        eng::Sprite* pieces[] = {bannerLeft_, bannerRight_};
        for (int k = 0; k < 2; ++k) {
            eng::Sprite* half = pieces[k];
            if (half == nullptr) {
                continue;
            }
            nodes::placeAt(half, kBannerAt);
            half->setScale(ui::nodeScale(1.0f));
            half->setOpacity(255);
            half->runAction(eng::Spawn::create(
                {eng::FadeTo::create(0.3f, 0), eng::MoveBy::create(0.3f, ui::windowVector({offsets[k], 0}))}));
        }
    };
    if (bannerWhite_ != nullptr) {
        bannerWhite_->runAction(eng::Sequence::create({eng::FadeTo::create(0.01f, 255), eng::FadeTo::create(0.2f, 0)}));
    }
    if (bannerLabel_ != nullptr) {
        // The label grows, holds for 0.12 + 0.5 seconds and shrinks, 1.0 second in all. The halves
        // fly at the start and again once it is gone, so the whole banner ends after about 1.3
        // seconds.
        bannerLabel_->runAction(eng::Sequence::create({eng::CallFunc::create(halves), ui::scaleTo(0.08, 1.0f),
                                                       eng::DelayTime::create(0.12f), eng::DelayTime::create(0.5f),
                                                       ui::scaleTo(0.3, 0.0f), eng::CallFunc::create(halves)}));
    }
}

// Needs a finished createLayerExploreResult, since effect_ is used without a check and the banner
// starts from the poses set there.
void ExploreResultLayer::startLabelAnimation() {
    setPlayEffect("rewar_effect");
    playBanner();
    if (resultLine_ == nullptr) {
        return;
    }
    // Without experience the line gets another text, and the flying icon, its sound and the
    // level-up effect are all skipped, even if levelUp_ is set.
    if (experience_ < 1) {
        resultLine_->setString(text("exploreresultlayer_002"));
        return;
    }
    resultLine_->setString(text("exploreresultlayer_001"));
    if (takeIcon_) {
        takeIcon_->startAnimation();
    }
    setPlayEffect("exp_animation_effect");
    if (levelUp_ && heroFrame_ != nullptr) {
        effect_->iconLevelUpEffect(heroFrame_->position(), true);
    }
}

// The tag is ignored, so the close mark, the confirm button and the map's back key all end the
// popup in the same way, with the same sound. Touches stop before closed_ runs, because that
// callback may take the container down.
void ExploreResultLayer::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    closeLayer();
    closed_();
}

void ExploreResultLayer::confirmButtonTouched(int tag) {
    closeButtonTouched(tag);
}

// Only ends the touches. The container stays on screen and isOpen stays true until
// removeContainer.
void ExploreResultLayer::closeLayer() {
    setTouchEnabled(false);
}

void ExploreResultLayer::removeContainer() {
    if (container_) {
        container_->removeFromParent();
        container_ = nullptr;
    }
    // These parts are also held by references of their own, so removing the container alone would
    // keep them alive. A call without a container does no more than clear them.
    effect_ = nullptr;
    takeIcon_ = nullptr;
    gauge_ = nullptr;
}

float ExploreResultLayer::gaugePercent() const {
    return gauge_ ? gauge_->percentage() : 0;
}

bool ExploreResultLayer::isTakeIconAnimating() const {
    return takeIcon_ && takeIcon_->isAnimating();
}
