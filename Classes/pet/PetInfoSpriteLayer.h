// The picture of one owned pet in the pet screens: the pet standing on its nest or temple, its glow, degree
// badge and plus mark, and in some modes its level with an experience gauge. It claims only the touches on
// the pet itself and reports them to its delegate; the owner's own gate decides what a touch does.
#pragma once

#include <cstdint>
#include <string>

#include "Common/widgets/ButtonLayer.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace eng

class PetInfoSpriteLayerDelegate {
  public:
    virtual ~PetInfoSpriteLayerDelegate() = default;
    virtual void petTouched(eng::Node* /*layer*/, int /*ownPetNo*/) {}
};

class PetInfoSpriteLayer : public ButtonLayer, public eng::AnimationListener {
  public:
    // The modes: which stand and which details show.
    enum Mode { kUpbring = 0, kMaterial = 1, kSynthesis = 2, kTempleWithLevel = 3, kTemple = 4 };
    static constexpr int kGlowId = 6;
    static constexpr int kTouchPriority = -1;
    static constexpr int kPictureTag = 0;

    // Only while the player owns a pet: the pieces are first built for the first pet of the list.
    static eng::RefPtr<PetInfoSpriteLayer> create(PetInfoSpriteLayerDelegate* delegate, eng::Vec2 point, int mode);
    PetInfoSpriteLayer() = default;  // use create

    void refreshSprite(int ownPetNo);
    void petButtonTouched(int tag);
    void OnAnimSectionEnd(int id, const std::string& section) override;
    // Hides the glow and pauses it.
    void pauseAnimAll();

    int ownPetNo() const { return ownPetNo_; }
    int mode() const { return mode_; }
    eng::Sprite* picture() const { return picture_; }
    eng::AnimationNode* glow() const { return glow_.get(); }
    eng::LabelAtlas* degreeBadge() const { return degree_; }
    eng::Sprite* plusMark() const { return plus_; }
    eng::ProgressTimer* gauge() const { return gauge_.get(); }
    eng::Label* experienceLabel() const { return experience_; }
    eng::Label* levelLabel() const { return level_; }
    eng::Sprite* levelFrame() const { return levelFrame_; }
    const std::string& glowSection() const { return glowSection_; }

  private:
    bool init(PetInfoSpriteLayerDelegate* delegate, eng::Vec2 point, int mode);
    void initSprite();
    bool showsLevel() const { return mode_ == kUpbring || mode_ == kTempleWithLevel; }
    void playGlow(const char* section);

    PetInfoSpriteLayerDelegate* delegate_ = nullptr;
    int mode_ = kUpbring;
    int ownPetNo_ = 0;
    eng::Vec2 point_;
    eng::Sprite* stand_ = nullptr;
    eng::RefPtr<eng::AnimationNode> glow_;
    std::string glowSection_;
    eng::Sprite* picture_ = nullptr;
    eng::LabelAtlas* degree_ = nullptr;
    eng::Sprite* plus_ = nullptr;
    eng::Sprite* gaugeBack_ = nullptr;
    eng::RefPtr<eng::ProgressTimer> gauge_;
    eng::Label* experience_ = nullptr;
    eng::Sprite* levelFrame_ = nullptr;
    eng::Label* level_ = nullptr;
};
