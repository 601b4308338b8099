// The slide-out tab at the right edge of the hero screens: an open button that slides it in, and the
// shortcuts to the bag, the army skills and the formation, which it reports to its delegate while it is
// open. It takes only the touches that start on one of its shown buttons, before the screen below.
#pragma once

#include <functional>

#include "Common/widgets/ButtonLayer.h"

class HeroRightTab;
class XBaseLayer;

class HeroRightTabTouchDelegate {
  public:
    virtual ~HeroRightTabTouchDelegate() = default;
    // A shortcut of the open tab: kBag, kArmySkill or kFormation.
    virtual void heroRightTabTouched(HeroRightTab* /*tab*/, int /*id*/) {}
};

class HeroRightTab : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kOpen = 1;
    static constexpr int kClose = 2;
    static constexpr int kBag = 3;
    static constexpr int kArmySkill = 4;
    static constexpr int kFormation = 5;
    static constexpr double kSlideSeconds = 0.2;
    static constexpr float kSlideLength = 80;  // design units

    static eng::RefPtr<HeroRightTab> create();
    HeroRightTab() = default;  // use create

    // Builds the tab and registers its touches; the owner adds it.
    void initHeroRightTab(XBaseLayer* owner, HeroRightTabTouchDelegate* delegate);
    void setTouched(bool enabled) { touchEnabled_ = enabled; }
    // Asked at every touch-down: the owner's screen takes input (no popup of it is open).
    void setOwnerGate(std::function<bool()> gate) { ownerGate_ = std::move(gate); }
    // Drops the buttons and the touch registration, before the owner lets the tab go.
    void deleteTouched();

    bool isOpen() const { return open_; }
    bool isSliding() const { return sliding_; }
    bool isTouchedEnabled() const { return touchEnabled_; }
    const ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

    void openCloseButtonTouched(int tag);
    void bagButtonTouched(int /*tag*/) { shortcut(kBag); }
    void skillButtonTouched(int /*tag*/) { shortcut(kArmySkill); }
    void formationButtonTouched(int /*tag*/) { shortcut(kFormation); }

  protected:
    bool acceptsTouches() const override { return touchEnabled_ && !sliding_ && (!ownerGate_ || ownerGate_()); }

  private:
    void shortcut(int id);
    void slideEnded(bool opened);

    XBaseLayer* owner_ = nullptr;
    HeroRightTabTouchDelegate* delegate_ = nullptr;
    std::function<bool()> ownerGate_;
    eng::Sprite* back_ = nullptr;
    bool open_ = false;
    bool sliding_ = false;
    bool touchEnabled_ = true;
};
