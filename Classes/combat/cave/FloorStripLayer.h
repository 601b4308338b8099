// The column of a floor run's six floors along the left edge of its screen: which floors are open, which
// are locked and why (a touch on a lock shows the hint), and which floor the run is on, with an animation
// when the run moves on to the next floor. The cave lists its floors downwards, the tower upwards; the kind
// says which.
#pragma once

#include <array>

#include "Common/widgets/ButtonLayer.h"
#include "combat/cave/FloorRun.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class FloorStripLayer : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -1;
    static constexpr float kHintShownSeconds = 1.2f;
    static constexpr float kHintFadeSeconds = 1.0f;

    static eng::RefPtr<FloorStripLayer> create(const floorrun::FloorRunKind& kind, int floorIndex);
    ~FloorStripLayer() override;

    // Highlights a floor at once; ignored outside 0..5, and a locked floor is left without a highlight.
    void setCurFloor(int floorIndex);
    // Moves the highlight one floor on with a fade; nothing from the last floor.
    void startNextFloorAnimation();
    // Shows the hint of a locked floor for a while.
    void lockImageTouched(int floorIndex);

    int curFloor() const { return current_; }
    const floorrun::OpeningLevels& openingLevels() const { return levels_; }
    bool isHighlighted(int floorIndex) const;
    eng::Sprite* lock(int floorIndex) const { return rows_[index(floorIndex)].lock; }
    eng::Label* hint(int floorIndex) const { return rows_[index(floorIndex)].hint; }
    eng::Sprite* picture(int floorIndex) const { return rows_[index(floorIndex)].picture; }

    explicit FloorStripLayer(const floorrun::FloorRunKind& kind);

  private:
    struct Row {
        eng::Sprite* picture = nullptr;
        eng::Sprite* bar = nullptr;
        eng::Label* name = nullptr;
        eng::AnimationNode* highlight = nullptr;
        eng::Sprite* lock = nullptr;
        eng::Sprite* arrow = nullptr;
        eng::Label* hint = nullptr;
    };
    static size_t index(int floorIndex) { return static_cast<size_t>(floorIndex < 0 ? 0 : floorIndex % 6); }

    bool init(int floorIndex);
    void buildRow(int floorIndex);
    float rowY(int floorIndex) const;
    bool isOpen(int floorIndex) const;

    const floorrun::FloorRunKind& kind_;
    floorrun::OpeningLevels levels_;
    int current_ = 0;
    std::array<Row, floorrun::kFloors> rows_{};
};
