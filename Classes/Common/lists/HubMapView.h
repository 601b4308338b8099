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
    // A band of two clouds drifting left over the map for ever: each moves from its first x to the left edge
    // in its first time, then starts again at the restart x and takes the later time, round after round.
    struct CloudBand {
        const char* picture;
        float scale;      // times the design size; with `pixelScale`, of the picture's own pixels
        bool pixelScale;  // drawn at `scale` whatever the window's size
        int z;
        bool yFromBottom;  // `y` measured up from the content's bottom edge, else down from its top
        float y[2];        // per cloud of the band (its tag: 0 or 1)
        float firstX[2];
        float firstSeconds[2];
        float leftEdge;
        float restartX;
        float laterSeconds;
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

    // Adds a band's two clouds to the content.
    void addClouds(const CloudBand& band);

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
