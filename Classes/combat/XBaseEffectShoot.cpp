/*
 * Plays how a combatant takes one blow: the hit variants start their extra animations and pass
 * through begin, which swaps the figure for its flash sprite, jolts it, shakes the backgrounds and
 * animates the damage number. A miss has its own path with a sidestep. Both paths finish in
 * endOfHit, which brings back the breathing figure and then tells the delegate. The init call must
 * come first, as it creates the block and avoid animations and sets the parent that carries the
 * timers.
 */
#include "combat/XBaseEffectShoot.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"

// Both animations are children of the parent and can outlive this object, so they must stop
// reporting to it. They are null if init never ran.
XBaseEffectShoot::~XBaseEffectShoot() {
    for (auto* node : {block_.get(), avoid_.get()}) {
        if (node != nullptr) {
            node->setListener(nullptr);
        }
    }
}

void XBaseEffectShoot::init(eng::Node* parent, XBaseEffectShootDelegate* delegate, eng::Vec2 blockPoint, bool flip,
                            eng::Vec2 dodgePoint, int z) {
    parent_ = parent;
    delegate_ = delegate;
    block_ = ui::makeAnimation("CombatEffect/common_block.sam", this, {.id = kBlockId, .visible = false});
    avoid_ = ui::makeAnimation("CombatEffect/common_avoid.sam", this, {.id = kAvoidId, .visible = false});
    parent->addChild(block_, z + 20);
    // Added before setPos, which reorders the nodes within their parent.
    parent->addChild(avoid_, z + 45);
    setPos(blockPoint, flip, dodgePoint, z);
}

// Can be called again to move the effects to another place or depth; before init it does nothing.
void XBaseEffectShoot::setPos(eng::Vec2 blockPoint, bool flip, eng::Vec2 dodgePoint, int z) {
    if (!block_) {
        return;
    }
    eng::Vec2 point = blockPoint;
    // A negative x scale mirrors the node to the other side of its anchor, so the point moves by
    // the node's width. At scale 1, a left-anchored block 60 wide for x 300 is put at 360 and
    // covers 300 to 360 again.
    if (flip) {
        point.x += ui::windowLength(block_->contentSize().width);
    }
    block_->setPosition(point);
    block_->setScale(ui::nodeScale(flip ? -1.0f : 1.0f), ui::nodeScale());
    avoid_->setPosition(dodgePoint);
    if (block_->parent() != nullptr) {
        block_->parent()->reorderChild(block_.get(), z + 20);
        avoid_->parent()->reorderChild(avoid_.get(), z + 45);
    }
}

// Swings each background around its home and ends exactly there. A critical hit makes three swings
// of 10 in 7 * 0.05 = 0.35 seconds; the others make one swing, of 5 or for poison 4, in 0.15.
void XBaseEffectShoot::shakeBackgrounds(Shake shake) {
    const std::pair<eng::Node*, eng::Vec2> backs[] = {{backgrounds_.top, topHome_}, {backgrounds_.bottom, bottomHome_}};
    for (const auto& [node, home] : backs) {
        if (node == nullptr) {
            continue;
        }
        // A shake may still be running; stopping it and going home first keeps the offsets from
        // adding up.
        node->stopAllActions();
        node->setPosition(home);
        const float offset = ui::windowLength(shake == Shake::Critical ? 10.0f : shake == Shake::Poison ? 4.0f : 5.0f);
        const int swings = shake == Shake::Critical ? 3 : 1;
        std::vector<eng::RefPtr<eng::Action>> moves;
        for (int k = 0; k < swings; ++k) {
            moves.push_back(eng::MoveTo::create(0.05, {home.x + offset, home.y}));
            moves.push_back(eng::MoveTo::create(0.05, {home.x - offset, home.y}));
        }
        moves.push_back(eng::MoveTo::create(0.05, home));
        node->runAction(eng::Sequence::create(moves));
    }
}

// Common path of all hits. The number's animation, or a plain timer without one, decides when the
// hit ends; the jolt of the figure is over long before.
void XBaseEffectShoot::begin(Target target, Backgrounds backgrounds, eng::LabelAtlas* damage, bool side, Shake shake,
                             bool poison) {
    // The backgrounds' home is where they stood when first shaken.
    if (backgrounds.top != nullptr && backgrounds.top != backgrounds_.top) {
        topHome_ = backgrounds.top->position();
    }
    // Compared with the old backgrounds_, so this must run before the assignment below. Reading
    // the position again for the same node could take a point in mid-shake as its home.
    if (backgrounds.bottom != nullptr && backgrounds.bottom != backgrounds_.bottom) {
        bottomHome_ = backgrounds.bottom->position();
    }
    target_ = target;
    backgrounds_ = backgrounds;
    damage_ = damage;
    side_ = side;
    // With nothing to animate the hit ends at once, so the delegate is called before this method
    // returns.
    if (target.still == nullptr || target.flash == nullptr) {
        endOfHit();
        return;
    }
    start_ = target.still->position();
    target.still->setVisible(false);
    if (target.breathing != nullptr) {
        target.breathing->setVisible(false);
    }
    target.flash->stopAllActions();
    target.flash->setPosition(start_);
    target.flash->setVisible(true);
    target.flash->setOpacity(255);
    shakeBackgrounds(shake);

    // The side flag sends the jolt to the right, otherwise it goes left. A normal hit takes 0.07 +
    // 0.07 + 0.03 + 0.03 + 0.15 = 0.35 seconds, poison 0.28. The last move is absolute, so the
    // flash ends exactly on its start point.
    const float reach = ui::textLength(poison ? 13.0f : 20.0f);
    const eng::Vec2 d{side ? reach : -reach, 0};
    const double first = poison ? 0.05 : 0.07;
    const double third = poison ? 0.02 : 0.03;
    eng::Sprite* still = target.still;
    eng::Sprite* flash = target.flash;
    flash->runAction(eng::Sequence::create({
        eng::MoveBy::create(first, d),
        eng::MoveBy::create(first, {-d.x, -d.y}),
        eng::MoveBy::create(third, d),
        eng::MoveTo::create(0.03, start_),
        eng::DelayTime::create(poison ? 0.13 : 0.15),
        eng::CallFunc::create([still, flash] {
            // Shows the still picture until endOfHit replaces it with the breathing one. The
            // sprites are captured directly, so a later change of target_ does not affect this
            // callback.
            still->setVisible(true);
            flash->setVisible(false);
            flash->setOpacity(0);
        }),
    }));

    // Keeps this object alive until the end callback has run.
    eng::RefPtr<XBaseEffectShoot> self(this);
    // The wait of 1.3 seconds matches the length of the number's animation below, so a hit lasts
    // as long with or without a number.
    if (damage == nullptr) {
        parent_->runAction(
            eng::Sequence::create({eng::DelayTime::create(1.3), eng::CallFunc::create([self] { self->endOfHit(); })}));
        return;
    }
    damage->stopAllActions();
    damage->setOpacity(255);
    const float rise = ui::windowLength(38);
    // The number pops up at double size, springs back to normal, then rises while fading. The move
    // back down happens when it is invisible and leaves the label in place for the next hit.
    damage->runAction(eng::Sequence::create({
        ui::scaleTo(0.0002, 2),
        eng::EaseElasticOut(ui::scaleTo(1.0, 1)),
        eng::Spawn::create({eng::FadeOut::create(0.2), eng::MoveBy::create(0.2, {0, rise})}),
        eng::MoveBy::create(0.0002, {0, -rise}),
        eng::DelayTime::create(0.1),
        eng::CallFunc::create([self] { self->endOfHit(); }),
    }));
}

// The delegate is told last: if it starts the next hit from this call, the visibility set by that
// hit is not overwritten here.
void XBaseEffectShoot::endOfHit() {
    if (delegate_ == nullptr) {
        return;
    }
    if (target_.still != nullptr) {
        target_.still->setVisible(false);
    }
    if (target_.breathing != nullptr) {
        target_.breathing->setVisible(true);
    }
    delegate_->actionShootEnd(this);
}

// The critical animation belongs to the caller and is not hidden again here. One that is already
// playing is left to run on.
void XBaseEffectShoot::playCritical(eng::AnimationNode* critical) {
    if (critical != nullptr && !critical->isPlaying()) {
        critical->setVisible(true);
        critical->play("common_critical");
    }
}

void XBaseEffectShoot::playBlock() {
    block_->setVisible(true);
    block_->play("common_block");
}

void XBaseEffectShoot::ShootTo(Target target, Backgrounds backgrounds, eng::LabelAtlas* damage, bool side) {
    begin(target, backgrounds, damage, side, Shake::Normal, false);
}

// Differs from a normal hit by a weaker shake and a shorter, quicker jolt.
void XBaseEffectShoot::poisonShootTo(Target target, Backgrounds backgrounds, eng::LabelAtlas* damage, bool side) {
    begin(target, backgrounds, damage, side, Shake::Poison, true);
}

void XBaseEffectShoot::ShootToCritical(Target target, eng::AnimationNode* critical, Backgrounds backgrounds,
                                       eng::LabelAtlas* damage, bool side) {
    playCritical(critical);
    begin(target, backgrounds, damage, side, Shake::Critical, false);
}

void XBaseEffectShoot::ShootToBlock(Target target, Backgrounds backgrounds, eng::LabelAtlas* damage, bool side) {
    playBlock();
    begin(target, backgrounds, damage, side, Shake::Normal, false);
}

void XBaseEffectShoot::ShootToCriticalBlock(Target target, eng::AnimationNode* critical, Backgrounds backgrounds,
                                            eng::LabelAtlas* damage, bool side) {
    playCritical(critical);
    playBlock();
    begin(target, backgrounds, damage, side, Shake::Critical, false);
}

// No flash, no number and no shake: the still picture itself steps aside and back.
void XBaseEffectShoot::ShootToMiss(eng::Sprite* still, eng::Sprite* breathing, bool side) {
    target_ = {still, breathing, nullptr};
    side_ = side;
    eng::RefPtr<XBaseEffectShoot> self(this);
    // 1.12 seconds equals the full dodge below, 0.26 + 0.26 + 0.6, so the turn keeps its pace
    // without a picture.
    if (still == nullptr) {
        parent_->runAction(
            eng::Sequence::create({eng::DelayTime::create(1.12), eng::CallFunc::create([self] { self->endOfHit(); })}));
        return;
    }
    still->setVisible(true);
    if (breathing != nullptr) {
        breathing->setVisible(false);
    }
    // A quarter of the figure's width, cut to a whole number: at scale 1 a width of 90 gives 22.5
    // and so a step of 22.
    const float step = static_cast<float>(static_cast<int>(ui::windowLength(still->contentSize().width * 0.25f)));
    const eng::Vec2 d{side ? step : -step, 0};
    avoid_->setVisible(true);
    avoid_->play("common_avoid");
    still->runAction(eng::Sequence::create({
        eng::MoveBy::create(0.26, d),
        eng::MoveBy::create(0.26, {-d.x, -d.y}),
        eng::DelayTime::create(0.6),
        eng::CallFunc::create([self] { self->endOfHit(); }),
    }));
}

// Block and avoid play once and are hidden when their section ends. This does not end the hit;
// endOfHit has its own timing.
void XBaseEffectShoot::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kBlockId && section == "common_block") {
        block_->pause();
        block_->setVisible(false);
    } else if (id == kAvoidId && section == "common_avoid") {
        avoid_->pause();
        avoid_->setVisible(false);
    }
}
