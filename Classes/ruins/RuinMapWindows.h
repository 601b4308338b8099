// The windows of a realm's exploration map over its own ruins: the fuel purchase, the opening of the next ruin,
// the upgrade, and the occupation and guardian of a held ruin. The map makes them once, opens them from its
// buttons and hears what follows through its Host: the windows decide among themselves what closes, which
// question or shortage is asked, and when the retake's battle starts; the map redraws and moves on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/WindowHandlers.h"
#include "ruins/RuinOpenPopup.h"
#include "ruins/RuinRealm.h"
#include "ruins/RuinRetake.h"
#include "ruins/RuinStatePopup.h"
#include "ruins/RuinUpgradePopup.h"

class DailyPurchasePopup;
class XBaseLayer;

namespace ruins {

class RuinMapWindows {
  public:
    // What the windows' outcomes do on the map.
    struct Host {
        std::function<void()> closed;              // a window has closed: the map takes touches again
        std::function<void()> fuelBought;          // redraw the ruby, the fuel, its recovery and the hint
        std::function<void(int ruinNo)> opened;    // the ruin has opened
        std::function<void(int ruinNo)> upgraded;  // the ruin has risen a level
        std::function<void()> explore;             // explore the selected ruin all the same
        std::function<void(AttackType)> retake;    // the retake's battle, its bonus paid already
        std::function<void(int userNo, std::string name)> userInfo;  // the player shown on a window
        prompts::Return back;                                        // the map's record, before a move that comes back
    };

    RuinMapWindows(const RuinRealm& realm, XBaseLayer& map, Host host);
    ~RuinMapWindows();
    RuinMapWindows(const RuinMapWindows&) = delete;
    RuinMapWindows& operator=(const RuinMapWindows&) = delete;

    void openFuel();
    void openRuinOpen(int index);
    void openUpgrade(int ruinNo);
    void openOccupation(int ruinNo);
    void openGuardian(int ruinNo);

    bool isOpen() const;
    // The back key closes the open window as its close button does; false when none is open.
    bool closeByBackKey();
    // Back from the background: an open occupation or guardian window counts its hold again.
    void onEnterForeground();

    DailyPurchasePopup& fuel() { return *fuel_; }
    RuinOpenPopup& ruinOpen() { return *open_; }
    RuinUpgradePopup& ruinUpgrade() { return *upgrade_; }
    RuinStatePopup& occupation() { return *occupation_; }
    RuinStatePopup& guardian() { return *guardian_; }

  private:
    void fuelPurchased(const PopupResult& result);
    void rubyLack(PopupWindowPage& window, int missing);
    void askOpenForRuby(int cost);
    void askRetake();
    void showUser(PopupWindowPage& window, int userNo, std::string_view name);

    XBaseLayer& map_;
    Host host_;
    // Each window's handlers are declared before it.
    WindowHandlers fuelEvents_;
    WindowHandlers openEvents_;
    WindowHandlers upgradeEvents_;
    WindowHandlers occupationEvents_;
    WindowHandlers guardianEvents_;
    std::unique_ptr<DailyPurchasePopup> fuel_;
    std::unique_ptr<RuinOpenPopup> open_;
    std::unique_ptr<RuinUpgradePopup> upgrade_;
    std::unique_ptr<RuinStatePopup> occupation_;
    std::unique_ptr<RuinStatePopup> guardian_;
};

}  // namespace ruins
