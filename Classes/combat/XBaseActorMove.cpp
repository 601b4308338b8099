/*
 * Runs a melee attack as two parallel action sequences, one on the attacker and one on its flash
 * sprite, which both end by putting the sprites back. The fields remember the current attack, so
 * one mover serves one attack at a time.
 */
#include "combat/XBaseActorMove.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

void XBaseActorMove::init(eng::Node* parent, XBaseEffectAttackDelegate* delegate) {
    parent_ = parent;
    delegate_ = delegate;
}

// Uses the target position saved at launch. At scale 1, a target at (500, 200) sized 80 by 100 and
// an attacker 120 high with the side flag set give (460, 220): half the target's width to the
// left, and 20 up for the extra height. Without an attacker or target it returns the start point.
eng::Vec2 XBaseActorMove::getFromToMovePt() const {
    if (attacker_ == nullptr || target_ == nullptr) {
        return start_;
    }
    const float halfWidth = ui::windowLength(target_->contentSize().width) / 2;
    const float x = side_ ? targetPoint_.x - halfWidth : targetPoint_.x + halfWidth;
    const float y = targetPoint_.y + ui::windowLength(attacker_->contentSize().height - target_->contentSize().height);
    return {x, y};
}

// The attacker must be standing at home, since its position now is where it returns to. With a
// null sprite nothing starts and the delegate hears nothing.
void XBaseActorMove::FromNormalAttackTo(eng::Sprite* attacker, eng::Sprite* flash, eng::Sprite* target, bool side) {
    if (attacker == nullptr || flash == nullptr || target == nullptr) {
        return;
    }
    attacker_ = attacker;
    flash_ = flash;
    side_ = side;
    start_ = attacker->position();
    flash->setVisible(true);
    flash->setOpacity(0);
    target_ = target;
    targetPoint_ = target->position();
    // Reads attacker_, target_, side_ and targetPoint_, so it must come after they are set.
    const eng::Vec2 jump = getFromToMovePt();
    const eng::Vec2 slide{ui::textLength(20), 0};
    // Captured by the callbacks, so the mover lives until the sequences are done.
    eng::RefPtr<XBaseActorMove> self(this);
    attacker->stopAllActions();
    flash->stopAllActions();
    attacker->runAction(eng::Sequence::create({
        eng::MoveTo::create(kJumpSeconds, jump),
        eng::CallFunc::create([self] { self->attackEffectStart(); }),
        eng::MoveBy::create(0.2, slide),
        eng::FadeOut::create(0.2),
        eng::DelayTime::create(0.2),
        eng::CallFunc::create([self] { self->actionEndMoveBack(); }),
    }));
    flash->runAction(eng::Sequence::create({
        eng::MoveTo::create(kJumpSeconds, jump),
        eng::Spawn::create({eng::MoveBy::create(0.2, slide), eng::FadeIn::create(0.2)}),
        eng::FadeOut::create(0.2),
        eng::DelayTime::create(0.2),
        eng::CallFunc::create([self] { self->actionEndMoveBack(); }),
    }));
}

void XBaseActorMove::FromNormalAttackToHold(eng::Sprite* attacker, eng::Sprite* flash, bool side) {
    if (attacker == nullptr || flash == nullptr) {
        return;
    }
    attacker_ = attacker;
    flash_ = flash;
    side_ = side;
    start_ = attacker->position();
    flash->stopAllActions();
    flash->setPosition(start_);
    flash->setVisible(true);
    flash->setOpacity(0);
    eng::RefPtr<XBaseActorMove> self(this);
    flash->runAction(eng::Sequence::create({
        eng::FadeIn::create(0.4),
        eng::FadeOut::create(0.4),
        eng::CallFunc::create([self] { self->actionEndMoveBack(); }),
    }));
}

void XBaseActorMove::attackEffectStart() {
    if (delegate_ != nullptr) {
        delegate_->attackEffectStart(this);
    }
}

// FromNormalAttackTo reaches this from both sequences after 0.6 seconds; the second run sets the
// same values again. The attacker's opacity must be restored because its sequence faded it out.
void XBaseActorMove::actionEndMoveBack() {
    if (attacker_ == nullptr || flash_ == nullptr) {
        return;
    }
    attacker_->setOpacity(255);
    flash_->setVisible(false);
    flash_->setOpacity(0);
    attacker_->setPosition(start_);
    flash_->setPosition(start_);
}
