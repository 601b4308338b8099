// The village's scroll map: a view of the whole design screen over content twice as wide, with the two
// background halves, the drifting clouds and the volcano. It keeps where the player left it for the next
// visit, and locks without moving while a window is open in front of it.
#pragma once

#include <string>

#include "Common/lists/XBaseScrollLayerExt.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class VillageMap : private XBaseScrollLayerExtDelegate, private eng::AnimationListener {
  public:
    static constexpr float kContentWidth = 1600;  // design units
    static constexpr float kContentHeight = 480;

    // The horizontal position of the content when the village was last left, restored at the next set-up.
    static float S_fTownPosX;

    VillageMap() = default;
    ~VillageMap() override;
    VillageMap(const VillageMap&) = delete;
    VillageMap& operator=(const VillageMap&) = delete;

    // Builds the view as the owner's first child (z 0) with the backgrounds, the decorations and the saved
    // position.
    void build(eng::Node& owner);

    XBaseScrollLayerExt* view() const { return view_.get(); }
    eng::Node* content() const;
    // A design point of the 1600 x 480 map, measured from the content's top-left corner, in content pixels.
    static eng::Vec2 contentPoint(eng::Vec2 design);

    // While locked the map takes no touch and stays where it is.
    void setLocked(bool locked);
    bool isLocked() const { return locked_; }

    // Moves the content so that the map's design x lies at the screen's design x 400.
    void centreOn(float designX);
    float positionX() const;
    // Keeps the position for the next visit.
    void remember() const;

    // A fling is running: a touch that goes down now only stops it.
    bool isDecelerating() const { return decelerating_; }
    // The owner's touch has ended: the place is kept for the next visit.
    void noteTouchEnded();

    eng::AnimationNode* volcano() const { return volcano_.get(); }

  private:
    void scrollViewWillBeginDecelerating(XBaseScrollLayerExt* view) override;
    void scrollViewWillEndDecelerating(XBaseScrollLayerExt* view) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void addCloud(const char* picture, float y, float startX, float endX, float duration, float firstX,
                  float firstDuration, int z, bool scaled);

    eng::RefPtr<XBaseScrollLayerExt> view_;
    eng::RefPtr<eng::AnimationNode> volcano_;
    bool locked_ = false;
    bool decelerating_ = false;
};
