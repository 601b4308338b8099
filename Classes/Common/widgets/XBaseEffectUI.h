// The short celebratory effects of the menus: a pillar of light rising from a point, a level-up burst, a
// success or failed result with a number floating up, a strip of up to three reward icons with amounts over
// a big button, and a rise-and-fade for numbers that decrease. A screen creates one, binds it to its own node
// and plays one effect at a time at a window point; every effect reuses the same pieces, which are children
// of the screen's node.
//
//     effect_ = eng::makeRef<XBaseEffectUI>();
//     effect_->init(this, this);
//     effect_->iconLevelUpEffect(icon->position(), false);
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"

class XBaseEffectUI;

class XBaseEffectUIDelegate {
  public:
    virtual ~XBaseEffectUIDelegate() = default;
    virtual void endUIEffect(XBaseEffectUI* /*effect*/) {}
};

class XBaseEffectUI : public eng::Ref {
  public:
    XBaseEffectUI() = default;
    ~XBaseEffectUI() override;

    // Builds the pieces on the parent; false when one of their images is missing.
    bool init(eng::Node* parent, XBaseEffectUIDelegate* delegate);

    // Points are window points of the parent. Each ends with the delegate's endUIEffect unless noted.
    void levelUpEffect(eng::Vec2 point, float sizeScale);
    void iconLevelUpEffect(eng::Vec2 point, bool keepLevelUp);
    void iconEffect(eng::Vec2 point);
    void successEffect(eng::Vec2 point, int value);
    void failedEffect(eng::Vec2 point, int value);
    void bigButtonSelectEffect(eng::Vec2 point, float sizeScale);
    // A kind and amount pair counts when both are 0 or more; the last valid pair decides how many show.
    void bigButtonRewardEffect(eng::Vec2 point, int kind1, int amount1, int kind2, int amount2, int kind3, int amount3);
    // Rise and fade, with no end call; null labels are skipped.
    void labelDecreaseEffectArray(const std::vector<eng::Node*>& labels);
    void labelDecreaseEffect(eng::Node* label);
    void effectLevelUpImageOpacity(int opacity);

    float timeScale() const { return timeScale_; }
    float sizeScale() const { return sizeScale_; }
    int rewardCount() const { return rewardCount_; }
    eng::Sprite* buffLight() const { return buffLight_.get(); }
    eng::Sprite* levelUpImage() const { return levelUpImage_.get(); }
    eng::Sprite* failedImage() const { return failedImage_.get(); }
    eng::Sprite* circleLight0() const { return circleLight0_.get(); }
    eng::Sprite* circleLight1() const { return circleLight1_.get(); }
    eng::LabelAtlas* resultNumber() const { return resultNumber_.get(); }
    eng::LabelAtlas* rewardIcon(int i) const { return rewardIcons_[i].get(); }
    eng::LabelAtlas* rewardNumber(int i) const { return rewardNumbers_[i].get(); }

  private:
    void fullPillar();
    void lowPillar(bool withEnd);
    void levelUpBurst();
    void successBurst();
    void failedBurst();
    void rewardStrip(const int (&kinds)[3], const int (&amounts)[3]);
    void end();

    eng::Node* parent_ = nullptr;
    XBaseEffectUIDelegate* delegate_ = nullptr;
    float timeScale_ = 1.0f;
    eng::Vec2 centre_;
    float sizeScale_ = 1.0f;
    eng::RefPtr<eng::Sprite> buffLight_;
    eng::RefPtr<eng::Sprite> levelUpImage_;
    eng::RefPtr<eng::Sprite> failedImage_;
    eng::RefPtr<eng::Sprite> circleLight1_;
    eng::RefPtr<eng::Sprite> circleLight0_;
    eng::RefPtr<eng::LabelAtlas> resultNumber_;
    int rewardCount_ = 0;
    eng::RefPtr<eng::LabelAtlas> rewardIcons_[3];
    eng::RefPtr<eng::LabelAtlas> rewardNumbers_[3];
    bool keepLevelUp_ = false;
};
