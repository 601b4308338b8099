// What a realm's exploration map is made of and does, whichever way the realm explores: the fuel, the ruin spots,
// the ship that flies out to a ruin and the effects of an opening and an upgrade, the upgrade button, the bottom
// bar, the top status frame, the take-icon, the clouds, the tutorial's close target, the ruins' own windows and
// the strengthen guide; the touch gates that a window, an own request or a flight close; the ruin list asked on
// entry; and the answers to the lock, the upgrade and fuel buttons, the windows, the bag and get-stronger icons,
// the close button and the return from the background.
//
// The map builds the parts in the order it draws them, and keeps what its realm does alone: what a touched ruin
// leads to, how an exploration is chosen, sent and answered, what the landing shows, and its own bottom icons.
// It hears the rest through its Host.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "Common/ButtonSet.h"
#include "Common/XBaseSceneManager.h"
#include "Common/widgets/BoundListeners.h"
#include "ruins/RuinFuel.h"
#include "ruins/RuinMapWindows.h"
#include "ruins/RuinRealm.h"
#include "ruins/RuinSpots.h"
#include "ruins/StrengthenGuide.h"

class XBaseCharacterInfo;
class XBaseCharacterInfoTouchedDelegate;
class XBaseLayer;
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;
class XBottomSmallIconSetLayer;
class XBottomSmallIconSetTouchedDelegate;
struct HttpResponsePacket;
namespace eng {
class AnimationNode;
}

namespace ruins {

// The tags of a ruin map's buttons, the depths of its effects and popups and the tag of its ruin list request,
// which each map carries as its own.
struct RuinMapTags {
    static constexpr int kHelpTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kFuelTag = RuinFuel::kFuelTag;
    static constexpr int kUpgradeTag = 3;
    // Ruin n has the button n + 3 and the lock n + 13.
    static constexpr int kRuinTag = RuinSpots::kRuinTag;
    static constexpr int kLockTag = RuinSpots::kLockTag;
    // The clouds drift under the ruins and the fuel; the ship and the effects fly over the ruins' texts, under
    // the status frame and the take-icon; the popups stand over everything of the map.
    static constexpr int kCloudZ = 1;
    static constexpr int kEffectZ = 4;
    static constexpr int kStatusZ = 28;
    static constexpr int kTakeIconZ = 29;
    static constexpr int kPopupZ = 100;
    static constexpr const char* kTagRuinList = "requestRuinList";
};

class RuinMap : public RuinMapTags {
  public:
    struct Host {
        std::function<void(int tag)> ruinTouched;
        // Explore the selected ruin all the same (a held ruin's window).
        std::function<void()> explore;
        // The ship's "leave" has ended: the ship rests, the ruin's wait is counted again and the flight is over.
        std::function<void()> landed;
        // The fuel or a ruin's wait has been counted again; may be empty.
        std::function<void()> recounted;
        // The map's back-stack record, pushed before a move that comes back.
        SCENEDATA back;
        // The count on the bottom bar's ruin-plunder button, kept for the session.
        int32_t* plunderBadge;
    };

    RuinMap(const RuinRealm& realm, XBaseLayer& map, ButtonSet& buttons, Host host);
    ~RuinMap();
    RuinMap(const RuinMap&) = delete;
    RuinMap& operator=(const RuinMap&) = delete;

    // The parts, each added to the map where the map calls for it.
    void buildFuel();
    void buildSpots();  // every ruin's spot, drawn from the player's records
    void buildShip();
    void buildEffects();  // the opening's and the upgrade's
    void buildUpgradeButton();
    void buildBottomBar(XBottomSmallIconSetTouchedDelegate* delegate);
    void buildTakeIcon(int kind);
    // The tutorial's targets: each named step at ruin 1's button, "CLOSE_BUTTON" at the close button and
    // "FUEL_BUTTON" at the fuel button, which leads to the fuel popup's own "FUEL_BUTTON".
    void buildTutorial(std::initializer_list<const char*> ruinSteps);
    void buildStatus(XBaseCharacterInfoTouchedDelegate* delegate);
    void buildClouds();
    void buildWindows();

    // The touch gates of the map (besides the screen's own): shut while one of its windows or popups, a message,
    // an own request, the ship's entry or a flight is under way.
    bool isIdle() const;
    void setPopupOpen(bool open) { popupOpen_ = open; }
    bool isRequestPending() const { return requestPending_; }
    bool isExploring() const { return exploring_; }

    // The ruin last chosen, which a retake attacks.
    int32_t selectedRuin() const { return selectedRuin_; }
    void selectRuin(int32_t ruinNo) { selectedRuin_ = ruinNo; }

    // An own request of the map: the gates stay shut until its answer has been handled (requestAnswered).
    void post(std::string_view tag, std::string_view body);
    void requestAnswered() { requestPending_ = false; }
    // The player's own ruins; their answer redraws every ruin and the badge.
    void requestRuinList();
    void ruinListAnswered(const HttpResponsePacket& answer);
    // Without asking: every ruin from the records, and the badge from the plunder slots free now.
    void showOwnRuins();
    void refreshBottomSmallIconSet(int32_t count);

    // The held ruins' windows.
    void openOccupation(int32_t ruinNo);
    void openGuardian(int32_t ruinNo);

    // True when the bag has a free slot; else the player is asked to make room, and may move to the bag.
    bool bagHasRoom();
    // The ship flies out to the ruin (a little lower by `drop` design units), its level hidden, and loops over it
    // until the exploration is answered; then it leaves, and the Host hears that it landed.
    void launchShip(int32_t ruinNo, float drop);
    // The exploration's answer is in: the ruin's wait is counted at once unless the ship is still entering.
    void flightAnswered();
    // The fuel spent shows itself rising from the fuel.
    void showFuelTaken();

    // The bag and the get-stronger icons; false for the others, which the map answers itself.
    bool bottomIconTouched(int tag);
    // The close button: back through the scene stack.
    void close();
    void pushBack();
    void onEnterForeground();
    // The back key closes an open window or the guide; false when none is open.
    bool closeByBackKey();

    RuinSpots& spots() { return *spots_; }
    RuinFuel& fuel() { return *fuel_; }
    RuinMapWindows& windows() { return *windows_; }
    XBaseTutorialUI& tutorial() { return *tutorial_; }
    XBaseCharacterInfo* status() const { return status_.get(); }
    XBottomSmallIconSetLayer* bottomBar() const { return bottomBar_.get(); }
    eng::AnimationNode* ship() const { return ship_.get(); }
    eng::AnimationNode* openEffect() const { return openEffect_.get(); }
    eng::AnimationNode* levelUpEffect() const { return levelUpEffect_.get(); }

  private:
    void ruinLockTouched(int tag);
    void upgradeButtonTouched();
    void fuelButtonTouched();
    void refreshUpgradeButton();
    void shipSectionEnded(const std::string& section);
    void fuelBought();
    void ruinOpened(int32_t ruinNo);
    void ruinUpgraded(int32_t ruinNo);
    // The ruby, every ruin and the upgrade button redrawn, and the effect rising from the ruin.
    void ruinChanged(eng::AnimationNode& effect, int32_t ruinNo);
    int32_t ruinMaxLevel() const;

    const RuinRealm& realm_;
    XBaseLayer& map_;
    ButtonSet& buttons_;
    Host host_;
    bool popupOpen_ = false;
    bool requestPending_ = false;
    bool shipEntering_ = false;
    bool exploring_ = false;
    bool upgradeHidden_ = false;
    int32_t selectedRuin_ = 0;
    int32_t flightRuin_ = 0;

    std::unique_ptr<RuinSpots> spots_;
    std::unique_ptr<RuinFuel> fuel_;
    AnimationEnds shipEnds_;
    AnimationEnds effectEnds_;
    eng::RefPtr<eng::AnimationNode> ship_;
    eng::RefPtr<eng::AnimationNode> levelUpEffect_;
    eng::RefPtr<eng::AnimationNode> openEffect_;
    eng::RefPtr<XBottomSmallIconSetLayer> bottomBar_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    std::unique_ptr<StrengthenGuide> guide_;
    std::unique_ptr<RuinMapWindows> windows_;
};

}  // namespace ruins
