// The "grow stronger" popup: a grid of shortcuts to the screens that make the party stronger (equipment,
// crafting, strengthening, army skills, souls, emblems, formation, awakening, dragon stones), each open once
// the player's function-open progress reaches it. The dungeon map, the cave and the exploration, plunder,
// ruin and heaven screens own one; the popup only reports which shortcut was touched, as
// popupButton1Touched with the shortcut as the result's code, and each owner opens the screen.
#pragma once

#include <vector>

#include "Common/popups/PopupButtonPage.h"
#include "Common/popups/PopupWindowPage.h"

class XBaseLayer;
class xTemplateData;
class xUserGameInfo;

class DungeonLoseHelpPopup : public PopupWindowPage {
  public:
    enum Shortcut {
        kEquip = 0,
        kMake = 1,
        kStrengthen = 2,
        kArmySkill = 3,
        kSoulEquip = 4,
        kEmblem = 5,
        kFormation = 6,
        kAwakening = 7,
        kDragonStone = 8,
    };
    static constexpr int kShortcuts = 9;

    struct ShortcutButton {
        int tag;
        const char* texture;
        eng::Vec2 at;
        bool enabled;
    };
    // The eight buttons the grid shows for the player (equipment or crafting share a place), in grid order.
    static std::vector<ShortcutButton> shortcuts(const xTemplateData& store, const xUserGameInfo& player);
    // Opens the shortcut's screen behind the usual fade, as every owner does once it has pushed its own return
    // record; the dragon-stone screen learns the scene it was opened from. Nothing for another number.
    static void openShortcut(XBaseLayer& owner, int shortcut, int dragonStoneOrigin);
    // An army skill can be raised now with the player's special points.
    static bool IsArmySkillUpgradeEnable(const xTemplateData& store, const xUserGameInfo& player);

    DungeonLoseHelpPopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    // Opens the window with the grid for the player's state now.
    void createPopDungeonLoseHelpPopup();
    ButtonSet::Button* button(int tag) const { return page_ ? page_->buttonSet().find(tag) : nullptr; }

  private:
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;
    // The window's own button closes, as its close button does.
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void buttonTouched(int tag);

    eng::RefPtr<PopupButtonPage> page_;
};
