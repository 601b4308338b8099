// The pieces the battle scene plays on its combatants: the hit player, the mover and the detail bubble.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/CombatantDetailPopup.h"
#include "combat/XBaseActorMove.h"
#include "combat/XBaseEffectShoot.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"

namespace {

// Plays the hit player, the mover and the detail bubble on a plain running layer and checks them
// at chosen moments between stepped frames. The fixture is itself the delegate of the first two,
// and its counters shootEnds_ and arrivals_ record their reports. Tests check sprites both in
// mid-effect and after it, because a sprite must come back to exactly the place it started from.
// Clearing a delegate must silence the reports while the later steps still run.
class CombatEffects : public combat::test::CombatFixture,
                      public XBaseEffectShootDelegate,
                      public XBaseEffectAttackDelegate {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        runPlainStage();
    }
    // The layer holds the sprite after the local reference has gone, so the returned pointer is
    // good as long as the layer keeps it. With the anchor at the corner, position() is the lower
    // left corner and compares directly with at.
    eng::Sprite* sprite(eng::Vec2 at, bool visible = true) {
        eng::RefPtr<eng::Sprite> made = eng::Sprite::create("Hero/hero_full_1.png");
        made->setAnchorPoint({0, 0});
        made->setPosition(at);
        made->setVisible(visible);
        layer_->addChild(made, 300);
        return made.get();
    }
    void actionShootEnd(XBaseEffectShoot*) override { ++shootEnds_; }
    void attackEffectStart(XBaseActorMove*) override { ++arrivals_; }

    int shootEnds_ = 0;
    int arrivals_ = 0;
};

TEST_F(CombatEffects, AHitKnocksBackPopsTheNumberAndReportsOnceWithTheCopyBreathingAgain) {
    eng::Sprite* still = sprite({500, 200});
    eng::Sprite* breathing = sprite({500, 200});
    eng::Sprite* flash = sprite({500, 200}, false);
    eng::Sprite* top = sprite({0, 480});
    eng::RefPtr<eng::LabelAtlas> damage =
        eng::LabelAtlas::create("/120", "Dungeon/combat_damage_number.png", 20, 20, '.');
    layer_->addChild(damage, 900);
    auto shoot = XBaseEffectShoot::create();
    shoot->init(layer_.get(), this, {520, 210}, true, {540, 260}, 300);
    // The still copy is hidden and the flash copy shown within this call, before any frame has
    // run. The null in the second argument stands for a background half that is not there.
    shoot->ShootTo({still, breathing, flash}, {top, nullptr}, damage.get(), true);
    EXPECT_FALSE(still->isVisible());
    EXPECT_TRUE(flash->isVisible());
    step(0.1);
    EXPECT_GT(flash->position().x, 500);  // knocked to the right
    EXPECT_NE(top->position().x, 0);      // the background shakes; the missing bottom is skipped
    step(0.4);
    EXPECT_FALSE(flash->isVisible());
    EXPECT_EQ(flash->position().x, 500);
    EXPECT_EQ(top->position().x, 0);
    // At this point the flash and the background are back in place, but the report is still to
    // come, so the battle would not move on yet.
    EXPECT_EQ(shootEnds_, 0);
    step(1.0);
    EXPECT_EQ(shootEnds_, 1);
    EXPECT_FALSE(still->isVisible());
    EXPECT_TRUE(breathing->isVisible());
    EXPECT_EQ(damage->opacity(), 0);
}

TEST_F(CombatEffects, AMissDodgesWithoutANumberAndACriticalDoesNotRestartItsMark) {
    eng::Sprite* still = sprite({300, 200});
    eng::Sprite* breathing = sprite({300, 200});
    auto shoot = XBaseEffectShoot::create();
    shoot->init(layer_.get(), this, {320, 210}, false, {340, 260}, 300);
    // A miss moves the still copy itself, whereas ShootTo above hides it and knocks back the flash
    // copy.
    shoot->ShootToMiss(still, breathing, false);
    EXPECT_TRUE(shoot->avoidAnimation()->isVisible());
    step(0.2);
    EXPECT_LT(still->position().x, 300);  // the dodge goes left without the side flag
    step(1.0);
    EXPECT_EQ(still->position().x, 300);
    EXPECT_EQ(shootEnds_, 1);

    eng::RefPtr<eng::AnimationNode> critical = eng::AnimationNode::create("CombatEffect/common_critical.sam");
    layer_->addChild(critical, 945);
    critical->setVisible(true);
    critical->play("common_critical");
    // Lets the animation run on first, so that elapsed is above zero and a restart during
    // ShootToCritical would show as a smaller value.
    step(0.2);
    const float elapsed = critical->elapsed();
    eng::Sprite* flash = sprite({300, 200}, false);
    shoot->ShootToCritical({still, breathing, flash}, critical.get(), {}, nullptr, true);
    EXPECT_FLOAT_EQ(critical->elapsed(), elapsed);  // still playing: not restarted

    // Without a delegate a hit ends with nothing changed and nothing reported.
    shoot->setDelegate(nullptr);
    // Sets the opposite of what a reported hit leaves behind, which is still hidden and breathing
    // shown. If the end of this miss changed either one, the checks below would see it.
    still->setVisible(true);
    breathing->setVisible(false);
    shoot->ShootToMiss(still, breathing, true);
    step(1.5);
    EXPECT_TRUE(still->isVisible());
    EXPECT_FALSE(breathing->isVisible());
    EXPECT_EQ(shootEnds_, 1);  // neither the critical nor this miss reports: the delegate has gone
}

TEST_F(CombatEffects, TheMoverLandsBesideItsTargetAndComesBackAtFullOpacity) {
    eng::Sprite* attacker = sprite({200, 200});
    eng::Sprite* flash = sprite({200, 200}, false);
    eng::Sprite* target = sprite({560, 200});
    auto mover = XBaseActorMove::create();
    mover->init(layer_.get(), this);
    mover->FromNormalAttackTo(attacker, flash, target, true);
    step(0.05);
    // The arrival is reported early, while the attacker stands at the target, since that is the
    // moment for a hit to start; the way back follows later.
    EXPECT_EQ(arrivals_, 1);
    EXPECT_LT(attacker->position().x, 560);  // left of the target for the friends' side
    EXPECT_GT(attacker->position().x, 400);
    step(1.0);
    // The attacker returns to its exact starting place, so repeated attacks do not make it drift.
    EXPECT_EQ(attacker->position().x, 200);
    EXPECT_EQ(attacker->opacity(), 255);
    EXPECT_FALSE(flash->isVisible());

    mover->setDelegate(nullptr);  // the attack still plays; no hit starts
    mover->FromNormalAttackTo(attacker, flash, target, false);
    step(1.0);
    EXPECT_EQ(arrivals_, 1);
    EXPECT_EQ(attacker->position().x, 200);
    // The attack in place shows the flash copy for a while and hides it again, and the attacker
    // must end fully opaque as after a move.
    mover->FromNormalAttackToHold(attacker, flash, true);
    step(0.2);
    EXPECT_TRUE(flash->isVisible());
    step(1.0);
    EXPECT_FALSE(flash->isVisible());
    EXPECT_EQ(attacker->opacity(), 255);
}

TEST_F(CombatEffects, TheBubbleFollowsTheLastTouchedAndClosesForANegativeHp) {
    int64_t hp[2] = {500, 300};
    int morale[2] = {150, 20};
    auto bubble = CombatantDetailPopup::create();
    // The bubble fetches fresh values through this callback, which captures the arrays by
    // reference, so a change to hp or morale is seen at the next updatePopup().
    bubble->initCombatantDetailPopup(layer_.get(), [&](int slot, bool) {
        return CombatantDetailPopup::Reading{7, hp[slot], morale[slot], hp[slot] / 10.0f};
    });
    EXPECT_FALSE(bubble->isShown());
    bubble->visiblePopup({200, 200}, 0, 7, "Aldric", hp[0], morale[0], "Cleave", 50, true);
    EXPECT_TRUE(bubble->isShown());
    EXPECT_EQ(bubble->hpText(), "500");
    EXPECT_FLOAT_EQ(bubble->moraleBarPercent(), 100);  // morale above 100 fills the bar
    bubble->visiblePopup({500, 200}, 1, 7, "Goblin", hp[1], morale[1], "Bite", 30, false);
    hp[1] = 120;
    // Slot 0 gets a value of its own, so a bubble that still read the first fighter touched would
    // show 1 instead of 120.
    hp[0] = 1;
    bubble->updatePopup();
    EXPECT_EQ(bubble->hpText(), "120");  // the last one touched
    EXPECT_FLOAT_EQ(bubble->moraleBarPercent(), 20);
    hp[1] = -5;
    bubble->updatePopup();
    EXPECT_FALSE(bubble->isShown());
    // A negative value given at the opening counts as well: the bubble stays closed without
    // waiting for an update.
    bubble->visiblePopup({500, 200}, 1, 7, "Goblin", -5, 0, "Bite", 0, false);
    EXPECT_FALSE(bubble->isShown());
}

}  // namespace
