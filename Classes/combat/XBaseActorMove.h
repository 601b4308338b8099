// The moving attack of a melee combatant: it jumps to its target, tells the battle scene the moment the hit
// starts, slides on while fading away and comes back to its place. The attack in place only flashes the
// attacker white. The mover keeps pointers to the sprites it moves and owns none of them.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class XBaseActorMove;

class XBaseEffectAttackDelegate {
  public:
    virtual ~XBaseEffectAttackDelegate() = default;
    virtual void attackEffectStart(XBaseActorMove* mover) = 0;
};

class XBaseActorMove : public eng::Ref {
  public:
    // The jump takes no time in this design.
    static constexpr double kJumpSeconds = 0;

    static eng::RefPtr<XBaseActorMove> create() { return eng::makeRef<XBaseActorMove>(); }

    void init(eng::Node* parent, XBaseEffectAttackDelegate* delegate);
    void setDelegate(XBaseEffectAttackDelegate* delegate) { delegate_ = delegate; }

    // The side flag lands the attacker left of the target when set (friends attack rightwards).
    void FromNormalAttackTo(eng::Sprite* attacker, eng::Sprite* flash, eng::Sprite* target, bool side);
    void FromNormalAttackToHold(eng::Sprite* attacker, eng::Sprite* flash, bool side);
    eng::Vec2 getFromToMovePt() const;

  private:
    friend eng::RefPtr<XBaseActorMove> eng::makeRef<XBaseActorMove>();
    XBaseActorMove() = default;

    void attackEffectStart();
    void actionEndMoveBack();

    eng::Node* parent_ = nullptr;
    XBaseEffectAttackDelegate* delegate_ = nullptr;
    bool side_ = false;
    eng::Sprite* attacker_ = nullptr;
    eng::Sprite* flash_ = nullptr;
    eng::Vec2 start_;
    eng::Sprite* target_ = nullptr;
    eng::Vec2 targetPoint_;
};
