/*
 * Holds the strengthen guide's window for the map and keeps one open flag beside it. open() raises
 * the flag and tells the map before the window is created; the window's closed handler lowers it
 * and tells the map again.
 */
#include "ruins/StrengthenGuide.h"

#include "Common/XBaseLayer.h"
#include "Common/popups/DungeonLoseHelpPopup.h"

namespace ruins {

StrengthenGuide::StrengthenGuide(XBaseLayer& map, SCENEDATA back, int sceneNo, std::function<void(bool open)> shown)
    : map_(map),
      back_(back),
      sceneNo_(sceneNo),
      shown_(std::move(shown)),
      events_({.closed =
                   [this](const PopupResult&) {
                       open_ = false;
                       shown_(false);
                   },
               .button1 = [this](const PopupResult& result) { chosen(result); }}),
      popup_(std::make_unique<DungeonLoseHelpPopup>(map, &events_)) {}

StrengthenGuide::~StrengthenGuide() = default;

void StrengthenGuide::open() {
    if (open_) {
        return;
    }
    open_ = true;
    shown_(true);
    popup_->createPopDungeonLoseHelpPopup();
}

bool StrengthenGuide::closeByBackKey() {
    return open_ && popup_->closeByBackKey();
}

void StrengthenGuide::chosen(const PopupResult& result) {
    // The code is copied before close(), since result is only a reference.
    const int shortcut = result.code;
    popup_->close();
    // A code outside 0 to kShortcuts - 1 just closes the window and leaves the back stack
    // untouched.
    if (shortcut < 0 || shortcut >= DungeonLoseHelpPopup::kShortcuts) {
        return;
    }
    XBaseSceneManager::create()->stackPush(back_);
    DungeonLoseHelpPopup::openShortcut(map_, shortcut, sceneNo_);
}

}  // namespace ruins
