/*
 * Builds and moves the strip that shows a dungeon's rewards. All parts hang on one node, strip_,
 * so moving that node moves labels and button together. The mode given to create decides which
 * labels exist: one text with a reset button, or three numbers; the pointers of the other mode
 * stay null. setDungeonReward fills the labels and records the shown dungeon, and until it has run
 * the strip can be lowered but not raised. A touch on the reset button goes through buttons_ to
 * the delegate.
 */
#include "combat/map/BottomRewardSetLayer.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "combat/map/DungeonMapRules.h"
#include "data/rules/DungeonStages.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kIconSheet = "Common/common_icon.png";

}  // namespace

eng::RefPtr<BottomRewardSetLayer> BottomRewardSetLayer::create(BottomRewardSetTouchedDelegate* delegate,
                                                               bool bossMode) {
    auto layer = eng::makeRef<BottomRewardSetLayer>(delegate, bossMode);
    return layer->init() ? layer : nullptr;
}

bool BottomRewardSetLayer::init() {
    strip_ = eng::Node::create();
    addChild(strip_);
    eng::Node& strip = *strip_;
    ui::addSprite(strip, "Dungeon/dungeon_select_reward_background.png", {.at = {237, kLine}});
    ui::addSprite(strip, "Common/reward_label.png", {.at = {34, kLine}});
    const int size = ui::atlasCell(50);
    if (bossMode_) {
        ui::addAtlasLabel(strip, "d", kIconSheet, size, size, 'a', {.at = {79, kLine}});
        text_ = ui::addLabel(strip, "", {.at = {104, kLine}, .size = 15, .anchor = ui::kLeft});
        ButtonSet::Button* reset =
            buttons_.add("Common/common_button.png",
                         {.at = {420, kLine}, .tag = kResetTag, .scale = 0.75f, .sound = "", .parent = &strip},
                         [this](int tag) { bottomRewardSetButtonTouched(tag); });
        resetLabel_ = ui::addLabel(strip, ex_pLanguageDic->text("common_150"), {.at = {420, kLine}, .size = 17});
        // Both stay hidden until setDungeonReward finds the reset on offer. The button and its
        // label are separate children of the strip, so they have to be shown and hidden together.
        if (reset != nullptr) {
            reset->setVisible(false);
        }
        resetLabel_->setVisible(false);
    } else {
        const char* icons[] = {"h", "i", "j"};
        const float iconX[] = {79, 195, 317};
        const float valueX[] = {104, 220, 342};
        for (int i = 0; i < 3; ++i) {
            ui::addAtlasLabel(strip, icons[i], kIconSheet, size, size, 'a', {.at = {iconX[i], kLine}});
            values_[i] = ui::addLabel(strip, "", {.at = {valueX[i], kLine}, .size = 15, .anchor = ui::kLeft});
        }
    }
    setTouchEnabled(true, -1, true);
    return true;
}

float BottomRewardSetLayer::loweredOffset() const {
    return -ui::textLength(kDrop);
}

// The kind is the hundreds digit of the number: 12103 / 100 % 10 is 1, a boss stage, while 12003
// gives 0. A strip built for the other mode has null labels, which the checks skip. A number
// without a row shows an empty text or zeros.
void BottomRewardSetLayer::setDungeonReward(std::int32_t dungeonNo) {
    shownDungeonNo_ = dungeonNo;
    const DungeonTemplate* row = ex_pTemplateData->find<DungeonTemplate>(dungeonNo);
    if (dungeon::kindOf(dungeonNo) == 1) {
        if (text_ != nullptr) {
            text_->setString(row != nullptr ? row->raterewardtext : std::string());
        }
        const bool offered = isBossDungeonInitEnable(dungeonNo);
        if (ButtonSet::Button* reset = resetButton()) {
            reset->setVisible(offered);
        }
        if (resetLabel_ != nullptr) {
            resetLabel_->setVisible(offered);
        }
        return;
    }
    const int values[] = {row != nullptr ? row->basicrewardgold : 0, row != nullptr ? row->basicrewardxp : 0,
                          row != nullptr ? row->basicrewardsp : 0};
    for (int i = 0; i < 3; ++i) {
        if (values_[i] != nullptr) {
            values_[i]->setString(support::formatText("%d", values[i]));
        }
    }
}

void BottomRewardSetLayer::setBottomRewardHeightState(bool lowered) {
    if (!lowered && shownDungeonNo_ < 0) {
        return;
    }
    // A running slide would go on moving the strip after the jump, so it is stopped first. The
    // callback that ends a raise is dropped with it, so moving_ has to be cleared by hand.
    strip_->stopAllActions();
    moving_ = false;
    lowered_ = lowered;
    strip_->setPosition({0, lowered ? loweredOffset() : 0});
}

void BottomRewardSetLayer::startBottomRewardSetUp() {
    if (shownDungeonNo_ < 0) {
        return;
    }
    // lowered_ changes when the slide starts, while moving_ stays true until the last step of the
    // sequence clears it.
    lowered_ = false;
    moving_ = true;
    strip_->stopAllActions();
    strip_->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSlideSeconds, {0, 0}), eng::CallFunc::create([this] { moving_ = false; })}));
}

// Works with no dungeon shown, unlike the raise. moving_ stands for the upward slide only:
// stopping the actions can drop the callback of a raise, so the flag is cleared here although the
// strip is still on its way down.
void BottomRewardSetLayer::startBottomRewardSetDown() {
    lowered_ = true;
    strip_->stopAllActions();
    strip_->runAction(eng::MoveTo::create(kSlideSeconds, {0, loweredOffset()}));
    moving_ = false;
}

bool BottomRewardSetLayer::isBossDungeonInitEnable(std::int32_t dungeonNo) {
    return rules::isBossResetOffered(*ex_pTemplateData, *ex_pUserGameInfo, dungeonNo, time_error_adjustment());
}

void BottomRewardSetLayer::bottomRewardSetButtonTouched(int tag) {
    setPlayEffect("basic_button");
    if (delegate_ != nullptr) {
        delegate_->bottomRewardSetButtonTouched(this, tag);
    }
}
