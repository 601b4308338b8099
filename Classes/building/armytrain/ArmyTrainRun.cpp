// The army training ground's second half: the party on the ground with its gauges, the experience panel that
// foresees one training, and the training run: the gauge that fills while the request is out, the completion
// effect, the rising experience marks and the experience added to every hero with its level-ups.
#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/popups/XBaseEffectBreath.h"
#include "building/armytrain/ArmyTrainRootLayer.h"
#include "data/rules/Rewards.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "support/TextFormat.h"

namespace {

// The index is a hero's place in the drawn party, counted from 0, and not its pos value. y grows
// downwards in these design coordinates, so {334, 330} is the spot in the middle and entries 2 and
// 4 stand on the right-hand side.
constexpr std::array<eng::Vec2, ArmyTrainRootLayer::kPartySlots> kFeet{
    {{334, 330}, {219, 293}, {473, 293}, {126, 358}, {523, 358}}};
// A hero whose pos is 9 or -1 is left out of the party on the ground by initCharacter.
constexpr int32_t kHiddenPosition = 9;
constexpr int32_t kUnplaced = -1;
constexpr int kRunZ = 4;
constexpr eng::Vec2 kEffectAt{400, 200};
constexpr eng::Color3B kPreviewColour{240, 200, 0};
constexpr float kGaugeRise = 6;
constexpr float kFigureHeight = 104;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const LevelInfoTemplate* levelRow(int32_t level) {
    return ex_pTemplateData->find<LevelInfoTemplate>(level);
}

// xp is a running total, so the experience accrued up to the level is taken off before it is
// measured against what the next level needs. With xp 1250, accruedexp 1000 and nextlvexp 400 the
// hero is 250 of 400 along, and the fraction of 62.5 is cut to 62. A missing row or a nextlvexp of
// zero or less gives 0, which also keeps a zero divisor out.
float levelPercent(const xOwnHero& hero) {
    const LevelInfoTemplate* row = levelRow(hero.lv);
    if (row == nullptr || row->nextlvexp <= 0) {
        return 0;
    }
    return static_cast<float>(static_cast<int>(
        percentage(static_cast<float>(hero.xp - row->accruedexp), static_cast<float>(row->nextlvexp))));
}

// The sprite starts fully transparent, so it can be built with the screen and brought in later by
// a fade.
eng::Sprite* fadedSprite(eng::Node& parent, std::string_view path, const ui::Place& place) {
    eng::Sprite* sprite = ui::addSprite(parent, path, place);
    nodes::setAlpha(sprite, 0);
    return sprite;
}

}  // namespace

void ArmyTrainRootLayer::initTrainAnimation() {
    // The position is a placeholder: startTrainAnimation moves the back and the gauge to the
    // selected opponent for each run.
    trainGaugeBack_ = fadedSprite(*this, "Building/army_armytrain_animation_gauge_bg.png", {.at = {0, 0}, .z = kRunZ});
    trainGauge_ = eng::ProgressTimer::create(eng::Sprite::create("Building/army_armytrain_animation_gauge.png"));
    if (trainGauge_) {
        // A midpoint at the left edge and a change rate along x alone make the bar fill from left
        // to right at full height.
        trainGauge_->setMidpoint({0, 0.5f});
        trainGauge_->setBarChangeRate({1, 0});
        trainGauge_->setPercentage(0);
        trainGauge_->setOpacity(0);
        place(trainGauge_, {.at = {0, 0}, .z = kRunZ});
    }
}

void ArmyTrainRootLayer::initTrainCompleteAnimation() {
    complete_.build(
        *this,
        {.caption = "Building/army_armytrain_complete.png", .flash = "Building/army_armytrain_complete_white.png"},
        kEffectAt, {kRunZ, kRunZ, kRunZ, kRunZ});
    // Icons and numbers are made for all slots, even when fewer heroes stand on the ground;
    // rewardIconLabelAnimation uses the first party_.size() of them. The icon is anchored at its
    // right and the number at its left, so placing both at one point sets them side by side.
    for (size_t k = 0; k < kPartySlots; ++k) {
        // The ninth of the sixteen icons: experience.
        expIcons_[k] =
            addAtlasLabel("i", "Common/common_icon.png", 50, 50, 'a', {.at = {0, 0}, .anchor = ui::kRight, .z = kRunZ});
        expNumbers_[k] = addAtlasLabel("", "Dungeon/combat_number.png", 14, 16, '.',
                                       {.at = {0, 0}, .anchor = ui::kLeft, .z = kRunZ});
        nodes::setAlpha(expIcons_[k], 0);
        nodes::setAlpha(expNumbers_[k], 0);
    }
}

void ArmyTrainRootLayer::initCharacter() {
    party_.clear();
    for (const xOwnHero& hero : player().ownHeroes) {
        // The size check keeps the index below kPartySlots, which kFeet and the arrays for marks,
        // effects and flags rely on.
        if (hero.pos == kHiddenPosition || hero.pos == kUnplaced || party_.size() >= kPartySlots) {
            continue;
        }
        const HeroTemplate* row = ex_pTemplateData->find<HeroTemplate>(hero.hn);
        if (row == nullptr) {
            continue;
        }
        // Slots fill without gaps in the order of ownHeroes. If the first hero has pos 9 and the
        // second is placed, the second gets index 0 and stands at {334, 330}.
        const size_t k = party_.size();
        const eng::Vec2 feet = kFeet[k];
        PartyHero drawn{.heroNo = hero.hn};
        addSprite("Dungeon/combat_character_shadow.png", {.at = feet, .z = 1});
        // This height stands in when the figure's picture can't be created, so the gauge still has
        // a sensible place: in slot 0 that is 330 - 104 - 6 = 220.
        float height = kFigureHeight;
        drawn.figure = addSprite(row->imgpath1, {.at = feet, .anchor = ui::kBottom, .z = 2});
        if (drawn.figure != nullptr) {
            // The two slots on the right are mirrored against slots 1 and 3 on the left.
            if (k == 2 || k == 4) {
                drawn.figure->setFlipX(true);
            }
            // The breath stretches the figure from its feet: it keeps the bottom-left corner where it stands.
            const eng::Rect box = drawn.figure->boundingBox();
            height = ui::designLength(box.size.height);
            drawn.figure->setAnchorPoint({0, 0});
            drawn.figure->setPosition(box.origin.x, box.origin.y);
            XBaseEffectBreath::startCharacterBreathingWithScale(*drawn.figure, 1);
        }
        // The gauge and the level over the hero's head.
        drawn.gaugeCentre = {feet.x, feet.y - height - kGaugeRise};
        drawn.gaugeBack = addSprite("Dungeon/combat_gage_back.png", {.at = drawn.gaugeCentre, .z = 2});
        drawn.gauge = eng::ProgressTimer::create(eng::Sprite::create("Dungeon/combat_friend_gage.png"));
        if (drawn.gauge) {
            drawn.gauge->setMidpoint({0, 0.5f});
            drawn.gauge->setBarChangeRate({1, 0});
            place(drawn.gauge, {.at = drawn.gaugeCentre, .z = 3});
        }
        const eng::Vec2 badge{drawn.gaugeCentre.x - 48, drawn.gaugeCentre.y};
        addSprite("Hero/inventory_hero_dipose.png", {.at = badge, .z = 3});
        drawn.level = addLabel(support::formatText("%d", hero.lv), {.at = badge, .size = 13, .z = 4});
        party_.push_back(std::move(drawn));
        // The hero is shown from the list because drawn has been moved from and must not be used
        // any more.
        showPartyGauge(party_.back());
    }
}

// The hero is looked up by number on each call rather than kept as a pointer, so the gauge shows
// the current experience when trainExpAdd calls this again after the gain.
void ArmyTrainRootLayer::showPartyGauge(PartyHero& drawn) {
    const xOwnHero* hero = player().getOwnHeroAtHeroNo(drawn.heroNo);
    if (drawn.gauge && hero != nullptr) {
        drawn.gauge->setPercentage(levelPercent(*hero));
    }
}

// An index outside the party, negative ones included, gives null, so callers have to check the
// result.
eng::Label* ArmyTrainRootLayer::partyLevelLabel(int k) const {
    return k >= 0 && static_cast<size_t>(k) < party_.size() ? party_[static_cast<size_t>(k)].level : nullptr;
}

void ArmyTrainRootLayer::initGetTrainExp() {
    addSprite("Building/stadium_rule_back.png", {.at = {675, 92}, .scale = 0.8f});
    gainText_ = addLabel("", {.at = {675, 92}, .size = 14, .z = 1});
    previewText_ = addLabel("", {.at = {768, 122}, .size = 14, .anchor = ui::kRight, .color = kPreviewColour, .z = 1});
    // Beside the panel rather than over its text.
    badge_ = addSprite("Vari/armytrain_multiple2.png", {.at = {555, 92}, .z = 2, .scale = 0.8f});
    nodes::show(badge_, false);
    // This comes last because it fills the labels and the badge made above; without gainText_ it
    // would return at once.
    refreshGetTrainExp();
}

void ArmyTrainRootLayer::initAnimations() {
    heal_ = addAnimation("CombatEffect/buff_heal.sam", &healEnded_, {.at = {170, 401}, .z = 1},
                         {.id = 0, .visible = false});
    levelUp_ = addAnimation("UIAnimation/quest_levelup.sam", &levelUpEnded_,
                            {.at = {0, 0}, .anchor = ui::kTopLeft, .z = 100}, {.id = 1, .visible = false});
}

// Both texts come from one gain: the experience computed for this moment is shown, then fed into
// the preview. A reachedLevel above 0 picks the text that names the level; otherwise the text
// gives the percentages before and after.
void ArmyTrainRootLayer::refreshGetTrainExp() {
    if (gainText_ == nullptr) {
        return;
    }
    const rules::TrainingGain gain =
        rules::trainingGain(player(), *ex_pTemplateData, static_cast<int64_t>(time_error_adjustment()));
    if (badge_) {
        // A multiplier of 2 takes the first picture and any other value the second. At 1 the badge
        // is hidden, so the picture chosen then doesn't matter.
        badge_->setTexture(gain.multiplier == 2 ? std::string_view("Vari/armytrain_multiple2.png")
                                                : std::string_view("Vari/armytrain_multiple3.png"));
        badge_->setVisible(gain.multiplier > 1);
    }
    gainText_->setString(support::formatText(text("armytrainscene_003"), gain.experience));
    const rules::TrainingPreview preview = rules::trainingPreview(player(), *ex_pTemplateData, gain.experience);
    previewText_->setString(
        preview.reachedLevel > 0
            ? support::formatText(text("armytrainscene_004"), preview.reachedLevel)
            : support::formatText(text("armytrainscene_005"), preview.nowPercent, preview.afterPercent));
}

// The run waits for two things, the gauge and the answer, tracked by gaugeRunning_ and waiting_.
// Both flags are set before the request goes out, so that neither end can be mistaken for having
// already come.
void ArmyTrainRootLayer::startTrainAnimation() {
    training_ = true;
    gaugeRunning_ = true;
    lockList(true);
    const rules::ArmyTrainFriendData* entry = getArmyTrainFriendDataAtIndex(selected_);
    // With no entry at the selected index the opponent number is 0.
    opponent_ = entry != nullptr ? entry->userNo : 0;
    waiting_ = true;
    post(kTrainTagName, CombatNetwork().getRequestArmyTrainTrain(opponent_));

    // Under the info button, which the selection placed.
    eng::Vec2 at{115.0f * static_cast<float>(std::max(selected_, 0) % kSlotsPerPage) + 151.0f, 307 + 17};
    if (ButtonSet::Button* info = buttons_.find(kInfoTag); info && info->sprite()) {
        const eng::Rect box = info->sprite()->boundingBox();
        at = getDesignPoint({box.midX(), box.midY()});
        at.y += 17;
    }
    nodes::placeAt(trainGaugeBack_, at);
    if (trainGaugeBack_) {
        trainGaugeBack_->runAction(eng::FadeIn::create(0.1));
    }
    if (trainGauge_) {
        nodes::placeAt(trainGauge_.get(), at);
        // The gauge was built with opacity 0 and endTrainAnimation hides it through its
        // visibility, so both are set here for the first and for later runs.
        trainGauge_->setOpacity(255);
        trainGauge_->setVisible(true);
        trainGauge_->runAction(eng::Sequence::create(
            {eng::ProgressFromTo::create(1.0, 0, 100), eng::CallFunc::create([this] { progressAniEnd(); })}));
    }
}

// If the answer is still out, nothing starts here. gaugeRunning_ is then already false, which
// leaves the next step to whoever clears waiting_.
void ArmyTrainRootLayer::progressAniEnd() {
    gaugeRunning_ = false;
    if (!waiting_) {
        endTrainAnimation();
    }
}

void ArmyTrainRootLayer::endTrainAnimation() {
    if (trainGaugeBack_) {
        trainGaugeBack_->runAction(eng::FadeOut::create(0.001));
    }
    if (trainGauge_) {
        trainGauge_->setPercentage(0);
        trainGauge_->setVisible(false);
    }
    // The short delay runs on the layer itself, not on the gauge that has just been hidden, and
    // the completion effect starts after it.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1), eng::CallFunc::create([this] { startTrainCompleteAnimation(); })}));
}

void ArmyTrainRootLayer::startTrainCompleteAnimation() {
    training_ = true;
    // Silent, the caption held longer and the wings flying once.
    complete_.play({.captionHold = 1.12, .wingsAgain = false, .sound = false}, [this] { endTrainCompleteAnimation(); });
}

// The marks and the gain start together. The list is unlocked by trainExpAdd while the marks are
// still on their way, as they take 0.2 + 0.2 + 0.5 = 0.9 seconds.
void ArmyTrainRootLayer::endTrainCompleteAnimation() {
    rewardIconLabelAnimation();
    trainExpAdd();
}

void ArmyTrainRootLayer::rewardIconLabelAnimation() {
    for (size_t k = 0; k < party_.size(); ++k) {
        const eng::Vec2 at{party_[k].gaugeCentre.x, party_[k].gaugeCentre.y + 50};
        // The number font's characters begin at '.', so the leading dot draws the first glyph of
        // the strip in front of the digits.
        nodes::setString(expNumbers_[k], support::formatText(".%d", args_.exp));
        for (eng::Node* node : {static_cast<eng::Node*>(expIcons_[k]), static_cast<eng::Node*>(expNumbers_[k])}) {
            if (node == nullptr) {
                continue;
            }
            // Actions left from an earlier run are stopped and the node is put back at its start,
            // because MoveBy works from wherever the node stands and would otherwise carry it
            // further each time.
            node->stopAllActions();
            nodes::placeAt(node, at);
            node->runAction(
                eng::Sequence::create({eng::FadeIn::create(0.2), eng::DelayTime::create(0.2),
                                       eng::Spawn::create({eng::FadeOut::create(0.5),
                                                           eng::MoveBy::create(0.5, ui::windowVector({0, 50}))})}));
        }
    }
}

void ArmyTrainRootLayer::trainExpAdd() {
    // Cleared first and set again below for a hero that levels up, so the screen counts as
    // training until endUIEffect reports the end of a light.
    training_ = false;
    lockList(false);
    unlockListUnlessTutorial();
    // The selection is also an index into slots_, so a negative one has to be kept out.
    if (selected_ >= 0) {
        showSlotFrame(selected_, 2);
        // The trainer, wherever it stands, may be refreshed.
        const rules::ArmyTrainFriendData* entry = getArmyTrainFriendDataAtIndex(selected_);
        if (entry != nullptr && entry->userNo == 1) {
            nodes::show(slots_[static_cast<size_t>(selected_)].refresh, true);
        }
    }
    // The player's level must be read before the gain, which can raise it; the comparison after
    // the loop decides whether the player's own level-up plays.
    const int32_t levelBefore = player().ui.mhlv;
    const std::vector<rules::LevelRise> rises = rules::gainPartyExperience(player(), *ex_pTemplateData, args_.exp);
    for (size_t k = 0; k < party_.size(); ++k) {
        PartyHero& drawn = party_[k];
        const auto rise = std::find_if(rises.begin(), rises.end(),
                                       [&](const rules::LevelRise& r) { return r.heroNo == drawn.heroNo; });
        // Heroes missing from the rises did not climb, and their flag is reset from any earlier
        // run.
        levelUpFlags_[k] = rise != rises.end();
        if (levelUpFlags_[k]) {
            training_ = true;
            // One light for each level the hero climbed; the label shows where it ends.
            const eng::Vec2 centre =
                drawn.figure ? getDesignPoint({drawn.figure->boundingBox().midX(), drawn.figure->boundingBox().midY()})
                             : drawn.gaugeCentre;
            // A rise from 7 to 9 runs the loop for 7 and 8, so two lights play and the label reads
            // 9.
            for (int32_t level = rise->from; level < rise->to; ++level) {
                effects_[k]->levelUpEffect(centre, 0.75f);
            }
            if (drawn.level) {
                drawn.level->setString(support::formatText("%d", rise->to));
            }
        }
        // Outside the level-up branch, because a hero that stays on its level has gained
        // experience too.
        showPartyGauge(drawn);
    }
    if (player().ui.mhlv > levelBefore && levelUp_) {
        userLevelUp_ = true;
        levelUp_->setVisible(true);
        levelUp_->play("levelup");
    }
    if (status_) {
        status_->setLabelLevel();
        status_->setLabelExp();
    }
    // The panel now foresees the next training, starting from the experience just added.
    refreshGetTrainExp();
}

void ArmyTrainRootLayer::endUIEffect(XBaseEffectUI* effect) {
    training_ = false;
    for (size_t k = 0; k < effects_.size(); ++k) {
        // The callback brings only the effect, so its slot is found by comparing pointers, and the
        // other heroes' flags stay as they are.
        if (effects_[k].get() == effect) {
            levelUpFlags_[k] = false;
        }
    }
}
