// The get-stronger shortcuts of a ruin map's bottom bar: the strengthen guide's window, and the screen of the
// shortcut it reports, opened after the map's back-stack record is pushed so that the way back rebuilds the
// map. The map hears when the window opens and closes, to hold its touches meanwhile.
#pragma once

#include <functional>
#include <memory>

#include "Common/XBaseSceneManager.h"
#include "Common/popups/WindowHandlers.h"

class DungeonLoseHelpPopup;
class XBaseLayer;

namespace ruins {

class StrengthenGuide {
  public:
    // `sceneNo` is the map's scene number, which the dragon stone shortcut names as its origin.
    StrengthenGuide(XBaseLayer& map, SCENEDATA back, int sceneNo, std::function<void(bool open)> shown);
    ~StrengthenGuide();
    StrengthenGuide(const StrengthenGuide&) = delete;
    StrengthenGuide& operator=(const StrengthenGuide&) = delete;

    void open();
    bool isOpen() const { return open_; }
    // The back key closes the window as its close button does; false when it is not open.
    bool closeByBackKey();

  private:
    void chosen(const PopupResult& result);

    XBaseLayer& map_;
    SCENEDATA back_;
    int sceneNo_;
    std::function<void(bool open)> shown_;
    bool open_ = false;
    WindowHandlers events_;
    std::unique_ptr<DungeonLoseHelpPopup> popup_;
};

}  // namespace ruins
