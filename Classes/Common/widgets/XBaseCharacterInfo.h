// The status frame in the top-left corner of most screens: the player's portrait, VIP degree, level and
// experience, dia, gold and ruby, and the energy gauge with its refill count-down. It reads the player
// record directly; its owner refreshes it after each change. Its two buttons, the ruby charge button
// (tag 0) and the portrait (tag 1), are reported to the owner.
#pragma once

#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/XBaseTimeLabel.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

class XBaseCharacterInfo;

class XBaseCharacterInfoTouchedDelegate {
  public:
    virtual ~XBaseCharacterInfoTouchedDelegate() = default;
    virtual void characterInfoTouched(eng::Node* /*frame*/, int /*tag*/) {}
};

class XBaseCharacterInfo : public ButtonLayer, public XBaseTimeLabelDelegate {
  public:
    static constexpr int kChargeTag = 0;
    static constexpr int kPortraitTag = 1;
    static constexpr int kTouchPriority = -1;

    // `heaven` non-zero gives the heaven screens' background.
    static eng::RefPtr<XBaseCharacterInfo> create(XBaseCharacterInfoTouchedDelegate* delegate, int heaven);

    void setLabelDia();
    void setLabelGold();
    void setLabelRuby();
    void setLabelLevel();
    // Also redraws the level.
    void setLabelExp();
    void setLabelEnergy(int energy, int extra);

    // Applies the refills due by now to the player's energy and redraws it.
    void resetLabelEnergyRechangeTime();
    void resetLabelEnergyRechangeTimeDelay(float seconds);
    void endTimeup(XBaseTimeLabel* label) override;

    // The charge button's pressed look; other tags do nothing.
    void buttonTouchBegan(int tag);
    void buttonTouchEnd(int tag);
    void onButtonTouched(int tag);
    // The tag of the button under the current touch, -1 none.
    int touchedTag() const { return buttons_.touchedTag(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    // While set, touches pass through the frame.
    void setInputLock(bool locked) { inputLocked_ = locked; }
    bool isInputLocked() const { return inputLocked_; }

    XBaseTimeLabel* refillCountdown() const { return countdown_.get(); }
    eng::Label* diaLabel() const { return dia_; }
    eng::Label* goldLabel() const { return gold_; }
    eng::Label* rubyLabel() const { return ruby_; }
    eng::Label* energyLabel() const { return energy_; }
    eng::Label* extraEnergyLabel() const { return extraEnergy_; }
    eng::Label* levelLabel() const { return level_; }
    eng::Label* expPercentLabel() const { return expPercent_; }
    eng::Label* expLeftLabel() const { return expLeft_; }
    eng::ProgressTimer* energyBar() const { return energyBar_; }
    eng::ProgressTimer* levelBar() const { return levelBar_; }

    XBaseCharacterInfo(XBaseCharacterInfoTouchedDelegate* delegate, int heaven);

  private:
    bool acceptsTouches() const override { return !inputLocked_; }
    bool build();

    XBaseCharacterInfoTouchedDelegate* delegate_;
    int heaven_;
    bool inputLocked_ = false;
    eng::Sprite* vipBadge_ = nullptr;
    eng::ProgressTimer* energyBar_ = nullptr;
    eng::ProgressTimer* levelBar_ = nullptr;
    eng::Label* dia_ = nullptr;
    eng::Label* gold_ = nullptr;
    eng::Label* ruby_ = nullptr;
    eng::Label* energy_ = nullptr;
    eng::Label* extraEnergy_ = nullptr;
    eng::RefPtr<XBaseTimeLabel> countdown_;
    eng::Label* level_ = nullptr;
    eng::Label* expPercent_ = nullptr;
    eng::Label* expLeft_ = nullptr;
};
