// The row of six tabs along the top of the pet screens. It marks the tab of the screen that shows it and
// reports a touch on any other tab to that screen, which decides (under its own gate) where to go. It takes
// only the touches that start on one of its acting tabs; the rest reach the screen below.
#pragma once

#include <array>

#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Sprite;
}

class XBaseLayer;
struct SCENEDATA;

class petTopButtonTouchedDelegate {
  public:
    virtual ~petTopButtonTouchedDelegate() = default;
    // A tab other than the screen's own: kUpbring … kStimulant.
    virtual void petTopButtonTouched(eng::Node* /*bar*/, int /*tab*/) {}
};

class PetTopButtonLayer : public ButtonLayer {
  public:
    enum Tab { kUpbring = 0, kStrength = 1, kSynthesis = 2, kSummon = 3, kEncyclopedia = 4, kStimulant = 5 };
    static constexpr int kTabs = 6;
    static constexpr int kTouchPriority = -1;
    static constexpr float kTabY = 52;
    static constexpr double kRingTurnSeconds = 2.0;

    // The bar of the screen with that scene number; the caller adds it.
    static eng::RefPtr<PetTopButtonLayer> create(petTopButtonTouchedDelegate* delegate, int sceneNumber);
    PetTopButtonLayer() = default;  // use create

    void topButtonTouched(int tab);
    // Drops the tabs' touches: the owner calls it before it replaces itself, so that a second tap cannot
    // start a second scene change, and when it goes.
    void deleteTouched();
    // Leaves `screen` for the scene of a tab, without a transition, once its owner has let the tab act: the
    // tabs' touches end first, and the encyclopedia, which has no tab bar of its own, comes back to
    // `encyclopediaReturn` on the back stack.
    void leaveForTab(XBaseLayer& screen, int tab, const SCENEDATA& encyclopediaReturn);

    // The tab the mark stands on, -1 when the scene number has none.
    int markedTab() const { return marked_; }
    bool isTabActive(int tab) const { return !touchesDeleted_ && buttons_.find(tab) != nullptr; }
    eng::Sprite* tabSprite(int tab) const;
    eng::Sprite* mark() const { return mark_; }

  protected:
    bool acceptsTouches() const override { return !touchesDeleted_; }

  private:
    void init(petTopButtonTouchedDelegate* delegate, int sceneNumber);
    void initTopButtonSet();
    void refreshTopButtonSet();

    petTopButtonTouchedDelegate* delegate_ = nullptr;
    int sceneNumber_ = 0;
    int marked_ = -1;
    bool touchesDeleted_ = false;
    std::array<eng::Sprite*, kTabs> tabs_{};
    eng::Sprite* mark_ = nullptr;
    eng::Sprite* ring_ = nullptr;
};
