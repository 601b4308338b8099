// The scroll map of a hub screen (the village, the heaven hub): a view of the whole design screen over content
// wider than it, moved only sideways, with a slow fling. It keeps where the player left it in a place the hub
// names, for the next visit, and locks without moving while a window is open in front of it.
#pragma once

#include "Common/lists/XBaseScrollLayerExt.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {
class Node;
}  // namespace eng

class HubMapView : private XBaseScrollLayerExtDelegate {
  public:
    // How a hub draws its sky. Every hub's clouds drift alike: a band of two large clouds at the top and one at
    // the bottom, a band of two small ones between (the same pictures, rows, starts and times); a hub chooses
    // only their size, depth and the edge their rows are measured from.
    struct CloudLook {
        float largeScale;  // of the large clouds' own pixels, whatever the window's size
        int largeZ;
        int smallZ;
        bool yFromBottom;  // the rows measured up from the content's bottom edge, else down from its top
    };

    // `content` is the map's size in design units; `kept` the hub's own place for the position between
    // visits (content pixels), which outlives the screen.
    HubMapView(eng::Size content, float& kept) : contentSize_(content), kept_(kept) {}
    ~HubMapView() override;
    HubMapView(const HubMapView&) = delete;
    HubMapView& operator=(const HubMapView&) = delete;

    // Builds the view as the owner's child at z 0 at the kept position; the hub then fills content().
    void build(eng::Node& owner);

    XBaseScrollLayerExt* view() const { return view_.get(); }
    eng::Node* content() const;
    // A design point of the map, measured from the content's top-left corner, in content pixels.
    eng::Vec2 contentPoint(eng::Vec2 design) const;

    // Adds the three bands of clouds to the content, top, middle and bottom: each cloud moves from its first x
    // to the band's left edge in its first time, then starts again at the restart x and takes the later time,
    // round after round, for ever.
    void addClouds(const CloudLook& look);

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

  private:
    void scrollViewWillBeginDecelerating(XBaseScrollLayerExt* view) override;
    void scrollViewWillEndDecelerating(XBaseScrollLayerExt* view) override;

    eng::Size contentSize_;
    float& kept_;
    eng::RefPtr<XBaseScrollLayerExt> view_;
    bool locked_ = false;
    bool decelerating_ = false;
};
