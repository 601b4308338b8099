// The village's scroll map: the hub's map view (Common/lists/HubMapView.h) over content twice as wide as the
// screen, with the two background halves, the drifting clouds and the volcano.
#pragma once

#include <string>

#include "Common/lists/HubMapView.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Node;
}  // namespace eng

class VillageMap : public HubMapView, private eng::AnimationListener {
  public:
    static constexpr float kContentWidth = 1600;  // design units
    static constexpr float kContentHeight = 480;

    // The horizontal position of the content when the village was last left, restored at the next set-up.
    static float S_fTownPosX;

    VillageMap() : HubMapView({kContentWidth, kContentHeight}, S_fTownPosX) {}
    ~VillageMap() override;

    // Builds the view as the owner's first child (z 0) with the backgrounds, the decorations and the saved
    // position.
    void build(eng::Node& owner);

    // A design point of the 1600 x 480 map, measured from the content's top-left corner, in content pixels.
    static eng::Vec2 contentPoint(eng::Vec2 design);

    eng::AnimationNode* volcano() const { return volcano_.get(); }

  private:
    void OnAnimSectionEnd(int id, const std::string& section) override;

    eng::RefPtr<eng::AnimationNode> volcano_;
};
