// The reward strip across the dungeon map: what the selected stage gives (gold, experience and special
// points of a normal stage; the reward text of a boss stage) and, for a boss stage cooling down, the reset
// button, which it reports to its delegate with tag 0. It slides up when a stage is chosen and down while
// none is.
#pragma once

#include <cstdint>

#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
}

class BottomRewardSetLayer;

class BottomRewardSetTouchedDelegate {
  public:
    virtual ~BottomRewardSetTouchedDelegate() = default;
    virtual void bottomRewardSetButtonTouched(eng::Node* /*strip*/, int /*tag*/) {}
};

class BottomRewardSetLayer : public ButtonLayer {
  public:
    static constexpr int kResetTag = 0;
    static constexpr float kLine = 450;
    static constexpr float kDrop = 150;
    static constexpr double kSlideSeconds = 0.2;

    static eng::RefPtr<BottomRewardSetLayer> create(BottomRewardSetTouchedDelegate* delegate, bool bossMode);

    void setDungeonReward(std::int32_t dungeonNo);
    // Places the strip at once; raising is ignored until a dungeon was shown.
    void setBottomRewardHeightState(bool lowered);
    void startBottomRewardSetUp();
    void startBottomRewardSetDown();
    static bool isBossDungeonInitEnable(std::int32_t dungeonNo);
    void bottomRewardSetButtonTouched(int tag);
    void deleteTouched() { detachTouch(); }
    // Ends a held button (the map does it when its pages start to scroll).
    void releaseHeld() { buttons_.touchCancelled({}); }

    bool isLowered() const { return lowered_; }
    bool isMoving() const { return moving_; }
    std::int32_t shownDungeonNo() const { return shownDungeonNo_; }
    eng::Label* valueLabel(int index) const { return values_[index]; }
    eng::Label* textLabel() const { return text_; }
    ButtonSet::Button* resetButton() const { return buttons_.find(kResetTag); }

    BottomRewardSetLayer(BottomRewardSetTouchedDelegate* delegate, bool bossMode)
        : delegate_(delegate), bossMode_(bossMode) {}

  private:
    bool init();
    float loweredOffset() const;

    BottomRewardSetTouchedDelegate* delegate_;
    bool bossMode_;
    std::int32_t shownDungeonNo_ = -1;
    bool lowered_ = false;
    bool moving_ = false;
    eng::RefPtr<eng::Node> strip_;
    eng::Label* values_[3] = {};
    eng::Label* text_ = nullptr;
    eng::Label* resetLabel_ = nullptr;
};
