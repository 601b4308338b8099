// A realm of ruins: the airship ruins over the sea, or the heaven ruins above the clouds. Their maps, windows
// and retakes are one mechanism; a RuinRealm holds everything in which the realms differ (how many ruins and
// where they stand, where the player's records keep them and the fuel, the tables, the requests and the art,
// and the maps of other players' ruins), and the windows and the maps read the realm they were made for.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Common/scenes/SceneNo.h"
#include "engine/Geometry.h"

class DailyPurchasePopup;
class RuinOpenPopup;
class RuinPlunderPopup;
class RuinStatePopup;
class RuinUpgradePopup;
class XBaseLayer;
class XBasePopupWindowDelegate;
class xTemplateData;
class xUserGameInfo;
struct HttpResponsePacket;
struct SCENEDATA;
struct xOpendRuinsData;
template <typename Ruin>
struct RuinSearchResult;
namespace eng {
class Node;
}
namespace rules {
struct RuinRecords;
}

namespace ruins {

// What raising a ruin from a level to the next adds: percent more gold and experience an exploration brings,
// and how many hours sooner the ruin may be explored again.
struct UpgradeGains {
    int32_t gold = 0;
    int32_t experience = 0;
    int32_t hoursSooner = 0;
};

// Another player's opened ruins, with that player: a search's target or a guild mate.
using RuinSearch = RuinSearchResult<xOpendRuinsData>;

// The maps of another player's ruins: a plunder slot's target and a guild mate's.
struct VisitMaps {
    Scene plunderMap;
    Scene helpMap;
    Scene plunderBoard;         // the plunder dashboard's stack number: an entry from it always searches
    int32_t plunderBattleKind;  // the door's kinds of their battles
    int32_t helpBattleKind;
    const char* background;
    // The list of another player's ruins: kind 3 a target for the plunder slot, kind 2 the guild mate's.
    std::string (*listRequest)(int32_t kind, int32_t userNo, int32_t plunderSlot);
    // The last search's result, process-wide, so that a plunder map rebuilt from the back stack shows the same
    // target; null when none is kept. Keeping null forgets it.
    const RuinSearch* (*keptSearch)();
    void (*keepSearch)(const RuinSearch* search);
    // The maps' back-stack records, and where they lead.
    SCENEDATA (*plunderMapRecord)(int32_t plunderSlot);
    SCENEDATA (*helpMapRecord)(int32_t memberUserNo);
    void (*searchAgain)(XBaseLayer& map, int32_t plunderSlot);  // the plunder map anew, without a fade
    void (*openPlunderBoard)(XBaseLayer& map, float fadeSeconds);
    // The help map's bonus question offers the plain attack beside the bonus.
    bool helpOffersPlain;
    // A marked ruin shows its count-down to the mark's end under it; else only the count-down's end is used.
    bool showsMarkCountDown;
};

// How a ruin's spot on the map is drawn.
struct SpotLook {
    float levelBelow;        // the level, its plate and the wait's count-down stand this far below the ruin
    float holdTimersBelow;   // the hidden timers of a shield and an occupation
    const char* levelPlate;  // under the level; null for none
    bool floats;             // the ruin drifts up and down for ever
};

// A window of a held ruin: its title and the note under the player shown.
struct HoldTexts {
    const char* title;
    const char* note;
    eng::Color3B noteColor;
};

// The texts of the realm's ruin windows.
struct WindowTexts {
    const char* openTitle;
    const char* openCaption;  // over the opening items
    const char* openNote;
    const char* openHint;  // under the note, in gold
    const char* upgradeTitle;
    // What the next level brings: null shows the gains of upgradeGains; else the note raising from level 1,
    // and the note raising from a later level.
    const char* upgradeFirstNote;
    const char* upgradeLaterNote;
    HoldTexts occupation;
    HoldTexts guardian;
    HoldTexts help;
    // The window of a plunder target's ruin: its title, and two lines each for an occupied ruin and any other.
    const char* plunderTitle;
    const char* plunderOccupied[2];
    const char* plunderFree[2];
};

// What takes the touch that shows the player of a held ruin's window: the information icon beside the hero
// frame, or the hero frame itself, which the icon then only marks.
enum class HolderButton { InfoIcon, HeroFrame };

// The realm's ruin windows, each made once by the screen that shows it, over the screen and with the screen's
// handlers as owner.
template <typename Window>
using MakeWindow = std::unique_ptr<Window> (*)(eng::Node& parent, XBasePopupWindowDelegate* owner);
struct RuinWindows {
    MakeWindow<RuinOpenPopup> open;
    MakeWindow<RuinUpgradePopup> upgrade;
    MakeWindow<RuinStatePopup> occupation;  // of an own ruin
    MakeWindow<RuinStatePopup> guardian;    // of an own ruin
    MakeWindow<RuinStatePopup> help;        // of a guild mate's ruin
    MakeWindow<RuinPlunderPopup> plunder;   // of a plunder target's ruin
};

struct RuinRealm {
    Scene map;           // the realm's exploration map: its music, help, tutorial and back-stack record
    int32_t battleKind;  // the door's kind of a retake battle
    // Where the player's records and the tables keep the realm's ruins and fuel, for the shared rules.
    const rules::RuinRecords* records;
    // The design point of ruin n is spots[n - 1].
    std::span<const eng::Vec2> spots;

    // Art.
    const char* background;
    const char* ruinButton;  // "%d" the ruin number: the normal and the pressed look side by side
    const char* fuelButton;
    int statusStyle;  // the top status frame's look: 0 the village's, 1 the heaven realm's
    SpotLook spotLook;
    WindowTexts texts;
    HolderButton holderButton;

    // The fuel purchase window and the ruin windows.
    MakeWindow<DailyPurchasePopup> fuelPopup;
    RuinWindows windows;

    // The requests, each applied before it is sent: its tag and body.
    const char* openTag;
    std::string (*openRequest)(int32_t ruinNo, int32_t ruby);
    const char* upgradeTag;
    std::string (*upgradeRequest)(int32_t ruinNo, int32_t level, int32_t ruby);
    // The player's own ruins, asked when the map opens.
    std::string (*ruinListRequest)();
    // Reads a ruin list (the player's own or another player's) from its answer; false when the answer holds none.
    bool (*readRuinList)(const HttpResponsePacket& answer, RuinSearch& into);

    // The upgrade window's values for raising a ruin from the level (read only without upgrade notes).
    UpgradeGains (*upgradeGains)(const xTemplateData& store, int32_t level);
    // Ruin plunder is open to the player, and the plunder slots free at `now` (the map's badge).
    bool (*plunderOpen)(const xUserGameInfo& player);
    int32_t (*plunderSlots)(const xUserGameInfo& player, int32_t now);

    // The maps of other players' ruins.
    VisitMaps visits;
};

}  // namespace ruins
