// The gamble screen's roll: the checks and the charge before it asks, the dice that turn until the answer is
// in, the faces and the total, and the result that the box strip's flash ends.
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "building/gamble/GambleRootLayer.h"
#include "data/rules/Gamble.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/UserEventNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Vec2 kOwnDiaAt{65, 165};
constexpr eng::Vec2 kOwnRubyAt{65, 195};
constexpr int kIconGold = 7;
constexpr int kIconRuby = 5;
constexpr int kIconDia = 6;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
xGambleData& gamble() {
    return *ex_pGambleData;
}

}  // namespace

// The checks run from time to price to payment, and each one that fails leaves before rolling_ is
// set or a request is posted. The old result and the first info label are hidden by then in any
// case.
void GambleRootLayer::startDiceRoll(bool sure) {
    // Kept from before the request so that showRollResult can tell whether the answer moved the
    // box index.
    curidxBefore_ = gamble().curidx;
    infoLabels_[0]->setVisible(false);
    for (eng::Sprite* result : results_) {
        nodes::show(result, false);
    }
    if (!rules::gambleRollAllowed(player().ui, time_error_adjustment())) {
        onViewPopup(PopupKind::TooLate, text("gamblescene_008"), text("common_000"));
        return;
    }
    const std::optional<rules::Price> price = rules::gambleRollPrice(gamble(), sure);
    // The price is taken from the local balance here, ahead of the request. charge has already
    // shown the shortage when it returns false.
    if (!price || !charge(*price)) {
        return;
    }
    showSpent(*price);
    rolling_ = true;
    // This must be false before the loop starts, since diceSectionEnded reads it at the end of
    // each turn to choose between another loop and the stop.
    answerArrived_ = false;
    if (dice_) {
        dice_->setVisible(true);
        dice_->play("loop");
    }
    for (eng::LabelAtlas* face : faces_) {
        nodes::show(face, false);
    }
    setBusy(true);
    waiting_ = true;
    post(kDiceTag, UserEventNetwork{}.getRequestGambleDice(static_cast<int32_t>(price->currency),
                                                           static_cast<int32_t>(price->amount), sure ? 1 : 0));
}

// Payment is all or nothing: on a shortage the popup opens and the balance is untouched.
bool GambleRootLayer::charge(const rules::Price& price) {
    if (const std::optional<rules::Shortage> lack = rules::shortage(player(), price)) {
        showShortage(*lack);
        return false;
    }
    rules::pay(player(), price);
    return true;
}

void GambleRootLayer::showSpent(const rules::Price& price) {
    // The price has been paid by now, so the balances are redrawn even when there is no spent_
    // label to animate.
    refreshOwnBalances();
    if (!spent_) {
        return;
    }
    const bool ruby = price.currency == rules::Currency::Ruby;
    spent_->setIconType(price.currency == rules::Currency::Gold ? kIconGold : ruby ? kIconRuby : kIconDia);
    // Only ruby uses the ruby line; gold and the remaining currency share the other position,
    // though each has its own icon.
    spent_->setIconPosition(getWindowPoint(ruby ? kOwnRubyAt : kOwnDiaAt));
    spent_->setLabel(support::formatText("/%d", price.amount));
    spent_->setVisible(true);
    spent_->startAnimation();
    setPlayEffect("gold_up_down");
}

void GambleRootLayer::diceSectionEnded(const std::string& section) {
    if (!dice_) {
        return;
    }
    // An answer that comes in mid-turn waits for the section to end, so the stop always follows a
    // complete loop.
    if (section == "loop") {
        // The dice turn until the answer is in.
        dice_->play(answerArrived_ ? "stop" : "loop");
        return;
    }
    if (section != "stop") {
        return;
    }
    dice_->pause();
    dice_->setVisible(false);
    refreshDiceLabel();
    const std::string total = std::to_string(gamble().dn1 + gamble().dn2);
    // Without the white label the total goes straight into the normal one and the result follows
    // at once.
    if (rightWhite_ == nullptr) {
        nodes::setString(rightNumber_, total);
        showRollResult();
        return;
    }
    // The total in the white font grows in and settles, then stands in the normal one.
    nodes::setString(rightWhite_, total);
    rightWhite_->setVisible(true);
    rightWhite_->setOpacity(0);
    nodes::show(rightNumber_, false);
    // The resting scale is read before the action changes it. A label at 0.8 grows to 1.2 in 0.2
    // seconds and returns to 0.8 in 0.3. The total is captured by value because the callback runs
    // after this method has returned.
    const float scale = rightWhite_->scaleX();
    rightWhite_->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::FadeIn::create(0.2), eng::EaseBackOut(eng::ScaleTo::create(0.2, scale * 1.5f))}),
         eng::ScaleTo::create(0.3, scale), eng::CallFunc::create([this, total] {
             rightWhite_->setVisible(false);
             nodes::setString(rightNumber_, total);
             nodes::show(rightNumber_, true);
             showRollResult();
         })}));
}

void GambleRootLayer::refreshDiceLabel() {
    // The clamp keeps each face within the six sides: 0 is drawn as 1 and 9 as 6.
    nodes::setString(faces_[0], std::to_string(std::clamp(gamble().dn1, 1, 6)));
    nodes::setString(faces_[1], std::to_string(std::clamp(gamble().dn2, 1, 6)));
    for (eng::LabelAtlas* face : faces_) {
        nodes::show(face, true);
    }
}

void GambleRootLayer::showRollResult() {
    const bool won = rules::gambleRollWon(gamble().dn1, gamble().dn2, gamble().cdtn);
    // There are three outcomes: a win, a loss that left the box index where it was before the
    // roll, and a loss that changed it.
    eng::Sprite* label = won ? results_[0] : (gamble().curidx == curidxBefore_ ? results_[1] : results_[2]);
    if (label != nullptr) {
        label->setVisible(true);
        label->setOpacity(0);
        label->runAction(eng::FadeIn::create(0.2));
    }
    refreshGetRewardButtonVisible();
    // Winning the last box leaves nothing to roll for, so the buttons, numbers, dice and countdown
    // go and info 2 takes their place. Any other outcome brings the roll buttons back.
    if (won && gamble().curidx == rules::kGambleLastBox) {
        showRollButtons(false);
        for (eng::Node* piece : std::array<eng::Node*, 3>{scoreBoard_, leftNumber_, rightNumber_}) {
            nodes::show(piece, false);
        }
        infoLabels_[0]->setVisible(false);
        infoLabels_[1]->setVisible(false);
        nodes::show(dice_.get(), false);
        if (countdown_) {
            countdown_->setVisible(false);
        }
        timeTitle_->setVisible(false);
        showInfo(2);
    } else {
        showRollButtons(true);
    }
    if (won) {
        strip_->startWinAnimation();
    } else {
        strip_->startLoseAnimation();
    }
    strip_->refreshRefreshButton();
}

void GambleRootLayer::gmableWinLoseAnimationEnd() {
    for (eng::Sprite* result : results_) {
        if (result != nullptr && result->isVisible()) {
            // Each visible result is hidden only after its fade has finished; the callback holds
            // the sprite's pointer by value, as the loop variable is gone by then.
            result->runAction(eng::Sequence::create(
                {eng::FadeOut::create(0.5), eng::CallFunc::create([result] { result->setVisible(false); })}));
        }
    }
    nodes::show(dice_.get(), false);
    for (eng::LabelAtlas* face : faces_) {
        nodes::show(face, false);
    }
    // The total gives way to a slash, and the left number takes ndtn from the current data for the
    // next roll.
    nodes::setString(rightNumber_, "/");
    nodes::setString(leftNumber_, std::to_string(gamble().ndtn));
    if (!rules::validGambleIndex(gamble().curidx)) {
        // An index from the server that names no box closes the board.
        refreshGambleSceneState();
    } else if (rules::gambleBoard(player().ui, gamble(), time_error_adjustment()) == rules::GambleBoard::Playing) {
        showInfo(0);
    }
    // This ends the roll that startDiceRoll began, whichever board state was found above.
    rolling_ = false;
}
