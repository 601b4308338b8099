/*
 * Plays short effects with one set of twelve pieces that init() hangs invisibly on the parent and
 * that are used again for each effect. An effect method stores the centre and size, then starts a
 * pillar of light, a burst or a reward strip, which put their pieces back to a starting opacity,
 * scale and position before running actions on them. The action that closes an effect calls end(),
 * which tells the delegate. That callback holds a reference to this object, so it stays alive
 * until the action is finished. The label methods at the end work on the caller's own nodes and
 * report nothing.
 */
#include "Common/widgets/XBaseEffectUI.h"

#include <algorithm>

#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// The result number lies at a lower depth than the other pieces, so the lights are drawn over it.
constexpr int kPieceZ = 5;
constexpr int kResultZ = 0;
// The burst's size and lift for any size but the icons' half size.
constexpr float kIconSize = 0.5f;
constexpr float kBurstSize = 0.7f;

// Turns the distances written in the effects into the parent's coordinates. With ex_fScale 1 and
// ex_fScaleFactor 2 a rise of 50 becomes 25.
float unit() {
    return ex_fScale / ex_fScaleFactor;
}

// The cell size is given in full-size pixels and divided by the resource scale. `first` is the
// character of the sheet's first cell; the others follow in character order.
eng::RefPtr<eng::LabelAtlas> digits(std::string_view sheet, int cell, int cellHeight, char first) {
    eng::RefPtr<eng::LabelAtlas> label =
        eng::LabelAtlas::create("", sheet, static_cast<int>(static_cast<float>(cell) / ex_fScaleFactor),
                                static_cast<int>(static_cast<float>(cellHeight) / ex_fScaleFactor), first);
    if (label) {
        label->setAnchorPoint({0.5f, 0.5f});
    }
    return label;
}

eng::RefPtr<eng::LabelAtlas> combatDigits() {
    // The sheet starts at '.', so '/' picks its second cell and '0' its third. That is why the
    // result texts are formatted as "/%d".
    return digits("Dungeon/combat_number.png", 14, 16, '.');
}

eng::RefPtr<eng::Action> riseAndFade(float rise) {
    return eng::Spawn::create({eng::MoveBy::create(0.55, {0, rise}), eng::FadeOut::create(0.55)});
}

}  // namespace

XBaseEffectUI::~XBaseEffectUI() = default;

// Gets the pieces ready and answers false without a parent or when one cannot be loaded. The
// effects use the pieces without checking them, so start them only after a true answer.
bool XBaseEffectUI::init(eng::Node* parent, XBaseEffectUIDelegate* delegate) {
    parent_ = parent;
    delegate_ = delegate;
    timeScale_ = 1.0f;
    keepLevelUp_ = false;
    if (!parent_) {
        return false;
    }
    const auto sprite = [](std::string_view path, eng::Vec2 anchor) {
        eng::RefPtr<eng::Sprite> piece = eng::Sprite::create(path);
        if (piece) {
            piece->setAnchorPoint(anchor);
        }
        return piece;
    };
    buffLight_ = sprite("Dungeon/buff_light.png", {0.5f, 0.5f});
    levelUpImage_ = sprite("Dungeon/eff_levelup.png", {0.5f, 0.5f});
    failedImage_ = sprite("Building/soul_shop_failed.png", {0.5f, 0.5f});
    circleLight1_ = sprite("Dungeon/eff_magic_cicle_light1.png", {0.5f, 0.5f});
    // Anchored at the bottom centre, so that stretching its height makes it grow upwards from a
    // fixed foot.
    circleLight0_ = sprite("Dungeon/eff_magic_cicle_light0.png", {0.5f, 0});
    resultNumber_ = combatDigits();
    for (int i = 0; i < 3; ++i) {
        rewardIcons_[i] = digits("Building/castle_mission_icon.png", 60, 60, '0');
        rewardNumbers_[i] = combatDigits();
    }
    const std::vector<eng::Node*> pieces = {buffLight_.get(),        levelUpImage_.get(),     failedImage_.get(),
                                            circleLight1_.get(),     circleLight0_.get(),     resultNumber_.get(),
                                            rewardIcons_[0].get(),   rewardIcons_[1].get(),   rewardIcons_[2].get(),
                                            rewardNumbers_[0].get(), rewardNumbers_[1].get(), rewardNumbers_[2].get()};
    // Checked before anything is added, so a failure leaves no pieces on the parent.
    if (std::ranges::find(pieces, nullptr) != pieces.end()) {
        return false;
    }
    for (eng::Node* piece : pieces) {
        // Fully transparent rather than detached: a piece shows once an effect raises its opacity.
        piece->setOpacity(0);
        piece->setScale(ex_fScale);
        parent_->addChild(eng::RefPtr<eng::Node>(piece), piece == resultNumber_.get() ? kResultZ : kPieceZ);
    }
    return true;
}

void XBaseEffectUI::end() {
    if (delegate_) {
        delegate_->endUIEffect(this);
    }
}

void XBaseEffectUI::levelUpEffect(eng::Vec2 point, float sizeScale) {
    if (!parent_) {
        return;
    }
    centre_ = point;
    sizeScale_ = sizeScale;
    timeScale_ = 1.0f;
    // The pillar has to start before the burst, because levelUpBurst() overwrites sizeScale_ and
    // the pillar would lose the caller's size.
    fullPillar();
    levelUpBurst();
}

void XBaseEffectUI::iconLevelUpEffect(eng::Vec2 point, bool keepLevelUp) {
    if (!parent_) {
        return;
    }
    centre_ = point + eng::Vec2{0, 10 * unit()};
    keepLevelUp_ = keepLevelUp;
    // This exact constant tells levelUpBurst() to keep the icon size and add no lift. Half the
    // time scale plays both parts at double speed.
    sizeScale_ = kIconSize;
    timeScale_ = 0.5f;
    fullPillar();
    levelUpBurst();
}

void XBaseEffectUI::iconEffect(eng::Vec2 point) {
    if (!parent_) {
        return;
    }
    centre_ = point;
    sizeScale_ = kIconSize;
    fullPillar();
    // The icon's own light: nothing more shows; the effect lasts as long as a burst.
    eng::RefPtr<XBaseEffectUI> self(this);
    // The light's opacity is not raised here; the node only serves as a timer for end().
    buffLight_->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.56), eng::CallFunc::create([self] { self->end(); })}));
}

void XBaseEffectUI::successEffect(eng::Vec2 point, int value) {
    if (!parent_) {
        return;
    }
    centre_ = point;
    sizeScale_ = kIconSize;
    resultNumber_->setString(support::formatText("/%d", value));
    fullPillar();
    successBurst();
}

void XBaseEffectUI::failedEffect(eng::Vec2 point, int value) {
    if (!parent_) {
        return;
    }
    centre_ = point;
    sizeScale_ = kIconSize;
    resultNumber_->setString(support::formatText("/%d", value));
    failedBurst();
}

void XBaseEffectUI::bigButtonSelectEffect(eng::Vec2 point, float sizeScale) {
    if (!parent_) {
        return;
    }
    centre_ = point;
    sizeScale_ = sizeScale;
    lowPillar(true);
}

void XBaseEffectUI::bigButtonRewardEffect(eng::Vec2 point, int kind1, int amount1, int kind2, int amount2, int kind3,
                                          int amount3) {
    if (!parent_) {
        return;
    }
    // Holds the index of the last pair to show, not their number: 0 for one pair, 2 for three. The
    // third pair is tested first, and the first is shown whatever its values. Kinds 1, 4, -1 with
    // amounts 10, 5, -1 give 1, so two pairs appear.
    rewardCount_ = kind3 >= 0 && amount3 >= 0 ? 2 : kind2 >= 0 && amount2 >= 0 ? 1 : 0;
    centre_ = point;
    sizeScale_ = 1.0f;
    // The pillar is told not to report the end, since the strip does so; otherwise the delegate
    // would be called twice.
    lowPillar(false);
    rewardStrip({kind1, kind2, kind3}, {amount1, amount2, amount3});
}

void XBaseEffectUI::fullPillar() {
    const float s = ex_fScale;
    const float u = unit();
    const float k = sizeScale_;
    const double t = timeScale_;
    circleLight1_->setPosition(centre_.x, centre_.y + 10 * u + 25 * u * k);
    circleLight1_->setOpacity(255);
    // Starts as a thin vertical line that widens, while the second light below starts flat and
    // rises a tenth of a second later, both times multiplied by timeScale_.
    circleLight1_->setScale(0.001f * s, s * k);
    circleLight1_->runAction(
        eng::Sequence::create({eng::ScaleTo::create(0.3 * t, s * k, 1.3f * s * k), eng::FadeOut::create(0.5 * t)}));

    circleLight0_->setPosition(centre_.x, centre_.y + 10 * u - 100 * u * k);
    circleLight0_->setOpacity(255);
    circleLight0_->setScale(s * k, 0.001f * s);
    circleLight0_->runAction(eng::Sequence::create({eng::DelayTime::create(0.1 * t),
                                                    eng::ScaleTo::create(0.3 * t, 0.9f * s * k, 1.3f * s * k),
                                                    eng::FadeOut::create(0.5 * t)}));
}

// Unlike fullPillar(), this uses one light, keeps its foot 90 units below the centre whatever the
// size, and lasts a fixed 0.9 seconds, as timeScale_ is not applied.
void XBaseEffectUI::lowPillar(bool withEnd) {
    const float s = ex_fScale;
    const float u = unit();
    const float k = sizeScale_;
    circleLight0_->setPosition(centre_.x, centre_.y - 100 * u + 10 * u);
    circleLight0_->setOpacity(255);
    circleLight0_->setScale(s * k, 0.001f * s);
    std::vector<eng::RefPtr<eng::Action>> steps = {
        eng::DelayTime::create(0.1), eng::ScaleTo::create(0.3, 0.9f * s * k, 1.3f * s * k), eng::FadeOut::create(0.5)};
    if (withEnd) {
        eng::RefPtr<XBaseEffectUI> self(this);
        steps.push_back(eng::CallFunc::create([self] { self->end(); }));
    }
    circleLight0_->runAction(eng::Sequence::create(std::move(steps)));
}

void XBaseEffectUI::levelUpBurst() {
    const float s = ex_fScale;
    const float u = unit();
    float lift = 0;
    // Comparing floats exactly works here because the icon effects assign this same constant. Any
    // other size is replaced by the burst's own.
    if (sizeScale_ != kIconSize) {
        sizeScale_ = kBurstSize;
        lift = 40 * u;
    }
    const float k = sizeScale_;
    const double t = timeScale_;
    // For the icon size this is 47.5 units above the centre; for the others 95 * 0.7 + 40 = 106.5.
    const eng::Vec2 at{centre_.x, centre_.y + 95 * u * k + lift};
    for (eng::Sprite* piece : {buffLight_.get(), levelUpImage_.get()}) {
        piece->setOpacity(255);
        piece->setScale(0.01f * s);
        piece->setPosition(at);
    }
    // The fade starts at 0.24 and takes 0.32, so it ends together with the 0.56 of growth.
    buffLight_->runAction(eng::Spawn::create(
        {eng::ScaleTo::create(0.56 * t, 3 * s * k),
         eng::Sequence::create({eng::DelayTime::create(0.24 * t), eng::FadeOut::create(0.32 * t)})}));

    eng::RefPtr<XBaseEffectUI> self(this);
    eng::RefPtr<eng::Action> grow = eng::EaseBackOut(eng::ScaleTo::create(0.56 * t, s * k));
    // Without the flag the picture holds still after growing, fades from 1.0 and ends the effect
    // at 1.32, times timeScale_. With it the effect ends at 0.56 and the picture stays until
    // effectLevelUpImageOpacity() or a later effect changes it.
    if (!keepLevelUp_) {
        grow = eng::Spawn::create(
            {grow, eng::Sequence::create({eng::DelayTime::create(t), eng::FadeOut::create(0.32 * t)})});
    }
    levelUpImage_->runAction(eng::Sequence::create({grow, eng::CallFunc::create([self] { self->end(); })}));
}

void XBaseEffectUI::successBurst() {
    const float s = ex_fScale;
    const float u = unit();
    const float k = sizeScale_;
    const eng::Vec2 at{centre_.x, centre_.y + 95 * u * k};
    buffLight_->setOpacity(255);
    buffLight_->setScale(0.01f * s);
    buffLight_->setPosition(at);
    buffLight_->runAction(
        eng::Spawn::create({eng::ScaleTo::create(0.4, 3 * s * k),
                            eng::Sequence::create({eng::DelayTime::create(0.2), eng::FadeOut::create(0.2)})}));
    resultNumber_->setOpacity(255);
    resultNumber_->setScale(s);
    resultNumber_->setPosition(at);
    eng::RefPtr<XBaseEffectUI> self(this);
    // The end hangs on the number because it runs for 0.55 seconds and so outlasts the light's
    // 0.4.
    resultNumber_->runAction(
        eng::Sequence::create({riseAndFade(55 * u * k), eng::CallFunc::create([self] { self->end(); })}));
}

void XBaseEffectUI::failedBurst() {
    const float s = ex_fScale;
    const float u = unit();
    const float k = sizeScale_;
    failedImage_->setOpacity(255);
    failedImage_->setScale(s);
    // The picture stands 50 units, times the size, above the number. Both rise by the same
    // distance in the same time, so the gap stays and the number alone can report the end.
    failedImage_->setPosition(centre_.x, centre_.y + 135 * u * k);
    failedImage_->runAction(riseAndFade(55 * u * k));
    resultNumber_->setOpacity(255);
    resultNumber_->setScale(s);
    resultNumber_->setPosition(centre_.x, centre_.y + 85 * u * k);
    eng::RefPtr<XBaseEffectUI> self(this);
    resultNumber_->runAction(
        eng::Sequence::create({riseAndFade(55 * u * k), eng::CallFunc::create([self] { self->end(); })}));
}

void XBaseEffectUI::rewardStrip(const int (&kinds)[3], const int (&amounts)[3]) {
    const float u = unit();
    // Heights of the pairs above the centre, by the number of pairs.
    static constexpr float kHeights[3][3] = {{80, 0, 0}, {105, 55, 0}, {130, 80, 30}};
    // Builds a new sequence at each call, so that each icon and number runs an action object of
    // its own.
    const auto rise = [u] {
        return eng::Sequence::create(
            {eng::MoveBy::create(0.4, {0, 50 * u}), eng::DelayTime::create(0.3), eng::FadeOut::create(0.4)});
    };
    for (int i = 0; i <= rewardCount_; ++i) {
        const float y = centre_.y + kHeights[rewardCount_][i] * u;
        eng::LabelAtlas* icon = rewardIcons_[i].get();
        eng::LabelAtlas* number = rewardNumbers_[i].get();
        // The kind is written as a decimal number into the icon sheet, which starts at '0', so
        // kind 3 draws the fourth cell. A kind of two digits would draw two cells.
        icon->setString(support::formatText("%d", kinds[i]));
        number->setString(support::formatText("%d", amounts[i]));
        icon->setPosition(centre_.x - 50 * u, y);
        number->setPosition(centre_.x + 30 * u, y);
        icon->setOpacity(255);
        number->setOpacity(255);
        number->runAction(rise());
        // The pairs all run for 1.1 seconds, so one callback on the last icon is enough to report
        // the end once.
        if (i == rewardCount_) {
            eng::RefPtr<XBaseEffectUI> self(this);
            icon->runAction(eng::Sequence::create({rise(), eng::CallFunc::create([self] { self->end(); })}));
        } else {
            icon->runAction(rise());
        }
    }
}

void XBaseEffectUI::labelDecreaseEffectArray(const std::vector<eng::Node*>& labels) {
    for (eng::Node* label : labels) {
        labelDecreaseEffect(label);
    }
}

void XBaseEffectUI::labelDecreaseEffect(eng::Node* label) {
    if (!label) {
        return;
    }
    const float rise = 50 * unit();
    // After the fade the label jumps back down by the same distance, so repeated effects don't
    // make it drift upwards. It stays transparent; the caller has to raise its opacity to show it
    // again.
    label->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::MoveBy::create(1.0, {0, rise}), eng::FadeOut::create(1.0)}),
                               eng::MoveBy::create(0.0001, {0, -rise})}));
}

void XBaseEffectUI::effectLevelUpImageOpacity(int opacity) {
    if (levelUpImage_) {
        // Clamped before narrowing to a byte, as 300 would otherwise wrap round to 44.
        levelUpImage_->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
    }
}
