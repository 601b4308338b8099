// The strip of the dice gamble's six reward boxes across the top of its screen: each box drawn from the
// period's state (ex_pGambleData), frames on the boxes won, the marker on the box played for, a flash after
// each roll, and the redraw button. It reports taps and the flash's end to its delegate, the gamble screen.
#pragma once

#include <array>

#include "Common/widgets/ButtonLayer.h"
#include "engine/Ref.h"

namespace eng {
class AnimationNode;
class Label;
class Node;
class Sprite;
}  // namespace eng
struct xGambleRewardData;

class GambleRewardLayerDelegate {
  public:
    virtual ~GambleRewardLayerDelegate() = default;
    // Tag 0 to 5: a box; 6: the redraw button.
    virtual void gambleRewardInfoTouched(int /*tag*/) {}
    virtual void gmableWinLoseAnimationEnd() {}
};

class GambleRewardLayer : public ButtonLayer {
  public:
    static constexpr int kBoxes = 6;
    static constexpr int kRedrawTag = 6;
    static constexpr float kFirstBoxX = 156;
    static constexpr float kBoxStep = 98;
    static constexpr float kBoxY = 56;
    static constexpr float kShownY = 0;
    static constexpr float kHiddenRise = 240;  // the strip waits this far above its place

    static eng::RefPtr<GambleRewardLayer> create(GambleRewardLayerDelegate* delegate);
    explicit GambleRewardLayer(GambleRewardLayerDelegate* delegate);  // use create
    ~GambleRewardLayer() override;

    // Draws the six boxes from the period's state, then the marker and frames.
    void setRewardItemInfo();
    void setRewardItemInfoIndex(int index, const xGambleRewardData& reward);
    // The marker on the box played for and the frames on the boxes won.
    void refreshChanllege();
    void refreshRefreshButton();
    void setRefreshButtonVisible(bool visible);
    // The flash of the box played for after a roll; the delegate hears its end.
    void startWinAnimation();
    void startLoseAnimation();
    void startEnterLayer();
    void startLeaveLayer();

    // What the tests look at.
    int challengeIndex() const { return challenge_; }
    bool isMarkerShown() const;
    bool isFrameShown(int box) const;
    eng::Label* countLabel(int box) const { return boxes_[static_cast<size_t>(box)].count; }
    eng::Node* boxLayer(int box, int layer) const;
    ButtonSet::Button* redrawButton() const { return buttons_.find(kRedrawTag); }
    eng::Sprite* boxSprite(int box) const { return boxes_[static_cast<size_t>(box)].hit; }

  private:
    struct Box {
        std::array<eng::RefPtr<eng::Node>, 3> layers;
        eng::Sprite* hit = nullptr;  // the frame that takes the box's taps
        eng::Sprite* select = nullptr;
        eng::Sprite* flash = nullptr;
        eng::Label* count = nullptr;
    };
    bool init();
    void startFlash();
    float boxX(int box) const { return kFirstBoxX + kBoxStep * static_cast<float>(box); }

    GambleRewardLayerDelegate* delegate_;
    std::array<Box, kBoxes> boxes_;
    eng::Sprite* marker_ = nullptr;
    eng::AnimationNode* markerGlow_ = nullptr;
    int challenge_ = 0;
};
