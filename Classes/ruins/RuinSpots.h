// The ruins on a realm's exploration map, each at its spot: the ruin's button (hidden until the ruin is open),
// the lock on the next ruin to open, the level (on its plate, where the realm has one) that the count-down of
// the wait to explore again replaces, and the shield and occupation marks with the hidden timers that redraw
// the ruin when a hold ends. The map owns the spots, hands them its button set, and hears the ruin and lock
// buttons' touches with their tags (ruin n: kRuinTag + n and kLockTag + n).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Common/ButtonSet.h"
#include "Common/widgets/BoundListeners.h"
#include "engine/Geometry.h"
#include "ruins/RuinRealm.h"

class XBaseTimeLabel;
struct xOpendRuinsData;
namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

namespace ruins {

// One ruin's pieces on the map.
struct RuinSpot {
    ButtonSet::Button* button = nullptr;
    ButtonSet::Button* lock = nullptr;
    eng::Sprite* plate = nullptr;
    eng::Label* level = nullptr;
    eng::RefPtr<XBaseTimeLabel> exploreCountDown;
    eng::RefPtr<XBaseTimeLabel> shieldCountDown;
    eng::RefPtr<XBaseTimeLabel> occupyCountDown;
    eng::RefPtr<eng::AnimationNode> shield;
    eng::RefPtr<eng::AnimationNode> occupation;
    std::unique_ptr<TimeUpHandler> exploreEnds;
    std::unique_ptr<TimeUpHandler> shieldEnds;
    std::unique_ptr<TimeUpHandler> occupyEnds;
    std::unique_ptr<AnimationEnds> shieldLoops;
    std::unique_ptr<AnimationEnds> occupationLoops;
};

// A floating ruin's button drifts up and down its spot for ever, at a pace of its own.
void floatRuinButton(const ButtonSet::Button& button);

class RuinSpots {
  public:
    static constexpr int kRuinTag = 3;
    static constexpr int kLockTag = 13;
    static constexpr int kRuinZ = 2;
    static constexpr int kTextZ = 3;

    struct Host {
        std::function<void(int tag)> ruinTouched;
        std::function<void(int tag)> lockTouched;
        // A ruin's wait to explore again has ended or restarted (the airship map's fuel hint follows it).
        std::function<void()> waitChanged;
    };

    RuinSpots(const RuinRealm& realm, eng::Node& map, ButtonSet& buttons, Host host);
    ~RuinSpots();
    RuinSpots(const RuinSpots&) = delete;
    RuinSpots& operator=(const RuinSpots&) = delete;

    // How many ruins the realm has on its map.
    int count() const { return static_cast<int>(spots_.size()); }
    // Builds the spot of ruin index + 1, hidden; the map builds them in order.
    void build(int index);
    // Redraws a ruin from the player's records: the lock on the next to open, the level or the wait of an open
    // one, and the mark of a hold. A ruin beyond the next to open stays as it is (hidden).
    void refresh(int index);
    void refreshAll();
    void resetLabelExploreRechangeTime(int index);
    void resetLabelRuinShieldEndTime(int index);
    void resetLabelRuinOccupyEndTime(int index);
    // Back from the background: every open ruin's wait and holds are counted again.
    void onEnterForeground();

    // The player's open ruin of that number in the realm, and its icon state (none, occupied, shielded).
    xOpendRuinsData* ownRuin(int32_t ruinNo) const;
    int32_t iconStatus(int32_t ruinNo) const;
    // Where ruin n's button stands now (it may float), in window points.
    eng::Vec2 buttonPosition(int32_t ruinNo) const;
    // Plays an opening or level-up effect rising from a little below ruin n's button.
    void playEffect(eng::AnimationNode& effect, int32_t ruinNo) const;

    const RuinSpot& spot(int ruinNo) const { return spots_[static_cast<size_t>(ruinNo - 1)]; }
    RuinSpot& spot(int ruinNo) { return spots_[static_cast<size_t>(ruinNo - 1)]; }

  private:
    void exploreCountDownEnded(int index);

    const RuinRealm& realm_;
    eng::Node& map_;
    ButtonSet& buttons_;
    Host host_;
    std::vector<RuinSpot> spots_;
};

}  // namespace ruins
