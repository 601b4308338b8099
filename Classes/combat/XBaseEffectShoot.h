// What happens to a combatant who is struck: the backgrounds shake, the target is knocked back and flashes
// white, its damage number pops up and floats away, and blocks, misses and criticals play their marks. The
// battle scene keeps one per combatant and waits for actionShootEnd before it goes on.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Node;
class Sprite;
class LabelAtlas;
}  // namespace eng

class XBaseEffectShoot;

class XBaseEffectShootDelegate {
  public:
    virtual ~XBaseEffectShootDelegate() = default;
    virtual void actionShootEnd(XBaseEffectShoot* shoot) = 0;
};

class XBaseEffectShoot : public eng::Ref, public eng::AnimationListener {
  public:
    // The struck combatant's three sprites: still, breathing copy and white flash.
    struct Target {
        eng::Sprite* still = nullptr;
        eng::Sprite* breathing = nullptr;
        eng::Sprite* flash = nullptr;
    };
    // The battle's two backgrounds; either may be missing.
    struct Backgrounds {
        eng::Node* top = nullptr;
        eng::Node* bottom = nullptr;
    };

    static constexpr int kBlockId = 200;
    static constexpr int kAvoidId = 300;

    static eng::RefPtr<XBaseEffectShoot> create() { return eng::makeRef<XBaseEffectShoot>(); }
    ~XBaseEffectShoot() override;

    void init(eng::Node* parent, XBaseEffectShootDelegate* delegate, eng::Vec2 blockPoint, bool flip,
              eng::Vec2 dodgePoint, int z);
    void setPos(eng::Vec2 blockPoint, bool flip, eng::Vec2 dodgePoint, int z);
    void setDelegate(XBaseEffectShootDelegate* delegate) { delegate_ = delegate; }

    // The side flag sends the knock-back and the dodge to the right when set.
    void ShootTo(Target target, Backgrounds backgrounds, eng::LabelAtlas* damage, bool side);
    void poisonShootTo(Target target, Backgrounds backgrounds, eng::LabelAtlas* damage, bool side);
    void ShootToCritical(Target target, eng::AnimationNode* critical, Backgrounds backgrounds, eng::LabelAtlas* damage,
                         bool side);
    void ShootToBlock(Target target, Backgrounds backgrounds, eng::LabelAtlas* damage, bool side);
    void ShootToCriticalBlock(Target target, eng::AnimationNode* critical, Backgrounds backgrounds,
                              eng::LabelAtlas* damage, bool side);
    void ShootToMiss(eng::Sprite* still, eng::Sprite* breathing, bool side);

    void OnAnimSectionEnd(int id, const std::string& section) override;

    eng::AnimationNode* blockAnimation() const { return block_.get(); }
    eng::AnimationNode* avoidAnimation() const { return avoid_.get(); }

  private:
    friend eng::RefPtr<XBaseEffectShoot> eng::makeRef<XBaseEffectShoot>();
    XBaseEffectShoot() = default;

    enum class Shake { Normal, Poison, Critical };
    void begin(Target target, Backgrounds backgrounds, eng::LabelAtlas* damage, bool side, Shake shake, bool poison);
    void shakeBackgrounds(Shake shake);
    void playCritical(eng::AnimationNode* critical);
    void playBlock();
    void endOfHit();

    eng::Node* parent_ = nullptr;
    XBaseEffectShootDelegate* delegate_ = nullptr;
    eng::LabelAtlas* damage_ = nullptr;
    bool side_ = false;
    eng::Vec2 start_;
    Target target_;
    Backgrounds backgrounds_;
    eng::Vec2 topHome_;
    eng::Vec2 bottomHome_;
    eng::RefPtr<eng::AnimationNode> block_;
    eng::RefPtr<eng::AnimationNode> avoid_;
};
