/*
 * Fills one constant table with the heaven variant's art, texts, window types, battle kinds and
 * requests for the shared ruin windows and maps. The shared code gets it through realm() and works
 * through the functions stored in it, which is why the heaven windows and layers pass the realm to
 * their base constructors. Those functions capture nothing and build their command, scene
 * arguments or window afresh on each call, so the table keeps no state.
 */
#include "heaven/explore/HeavenRealm.h"

#include <array>

#include "Common/XBaseLayer.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "data/rules/Ruins.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "heaven/explore/HeavenRuinWindows.h"
#include "network/commands/AirshipsNetwork.h"
#include "ruins/VisitLists.h"

namespace heaven {
namespace {

// The design points of ruins 1 to 8.
constexpr std::array<eng::Vec2, 8> kSpots{
    {{177, 154}, {152, 294}, {292, 332}, {434, 355}, {566, 312}, {678, 214}, {614, 84}, {390, 167}}};

// The plunder map's own number, as its record and a new search name it.
constexpr int32_t kPlunderMapNo = 89;

// Turns a window class into a plain factory function for the realm's fields. Window is the heaven
// class that gets built and Shown the shared type it is handed over as: make<HeavenRuinOpenPopup,
// RuinOpenPopup> builds the first and returns it as the second.
template <typename Window, typename Shown = Window>
std::unique_ptr<Shown> make(eng::Node& parent, XBasePopupWindowDelegate* owner) {
    // The pointer converts to Shown on return, so Shown must be Window or a base of it. The caller
    // owns the window.
    return std::make_unique<Window>(parent, owner);
}

// The designated initialisers must keep the order in which RuinRealm declares its fields, or the
// table does not compile. The occupation, guardian and help windows all come back as
// RuinStatePopup, so the compiler would not notice two of them swapped.
const ruins::RuinRealm kHeaven{
    .map = Scene::HeavenExplore,
    .battleKind = 77,  // the door's heaven ruin retake
    .records = &rules::heavenRuins(),
    .spots = kSpots,
    .background = "Heaven/heaven_ruin_bg.png",
    .ruinButton = "Heaven/heaven_ruin%d_button.png",
    .fuelButton = "Heaven/heaven_fuel_button.png",
    .statusStyle = 1,
    .spotLook = {.levelBelow = 50, .holdTimersBelow = 35, .levelPlate = "Heaven/heaven_ruin_back.png", .floats = true},
    .texts =
        {.openTitle = "heavenruinopenpopup_000",
         .openCaption = "heavenruinopenpopup_001",
         .openNote = "heavenruinopenpopup_002",
         .openHint = "heavenruinopenpopup_003",
         .upgradeTitle = "heavenruinupgradepopup_000",
         .upgradeFirstNote = "heavenruinupgradepopup_001",
         .upgradeLaterNote = "heavenruinupgradepopup_002",
         .occupation = {.title = "common_247", .note = "heavenruinoccupypopup_000", .noteColor = eng::Color3B::kWhite},
         .guardian = {.title = "common_248", .note = "heavenruinguardianpopup_000", .noteColor = eng::Color3B::kWhite},
         .help = {.title = "common_249", .note = "common_240", .noteColor = {240, 200, 0}},
         .plunderTitle = "common_250",
         .plunderOccupied = {"heavenruinplunderpopup_000", "heavenruinplunderpopup_001"},
         .plunderFree = {"heavenruinplunderpopup_002", "heavenruinplunderpopup_003"}},
    .holderButton = ruins::HolderButton::HeroFrame,
    .fuelPopup = make<HeavenFuelPopup, DailyPurchasePopup>,
    .windows = {.open = make<HeavenRuinOpenPopup, RuinOpenPopup>,
                .upgrade = make<HeavenRuinUpgradePopup, RuinUpgradePopup>,
                .occupation = make<HeavenRuinOccupyPopup, RuinStatePopup>,
                .guardian = make<HeavenRuinGuardianPopup, RuinStatePopup>,
                .help = make<HeavenRuinHelpPopup, RuinStatePopup>,
                .plunder = make<HeavenRuinPlunderPopup, RuinPlunderPopup>},
    .openTag = "EXPLORE_HEAVEN_RUINS_OPEN",
    .openRequest = [](int32_t ruinNo,
                      int32_t ruby) { return AirshipsNetwork().getRequestOpenHeavenRuins(ruinNo, ruby); },
    .upgradeTag = "HEAVEN_EXPLORE_RUINS_LEVELUP",
    .upgradeRequest = [](int32_t ruinNo, int32_t level,
                         int32_t ruby) { return AirshipsNetwork().getRequestHeavenRuinsUpgrade(ruinNo, level, ruby); },
    .ruinListRequest = [] { return AirshipsNetwork().getRequestHeavenRuinList(1, -1, -1); },
    .readRuinList = ruins::readRuinList<&AirshipsNetwork::getHeavenRuinList>,
    .upgradeGains = nullptr,  // the upgrade window says what the level brings in its note
    .plunderOpen = [](const xUserGameInfo& player) { return player.isHeavenExploreRuinPlunderEnable(); },
    .plunderSlots = [](const xUserGameInfo& player, int32_t now) { return player.getHeavenPlunderEnableCnt(now); },
    .visits =
        {
            .plunderMap = Scene::HeavenRuinPlunder,
            .helpMap = Scene::HeavenRuinHelp,
            .plunderBoard = Scene::HeavenPlunderDashBoard,
            .plunderBattleKind = 89,  // the door's heaven ruin plunder
            .helpBattleKind = 90,     // and heaven ruin help
            .background = "Heaven/heaven_ruin_bg.png",
            .listRequest =
                [](int32_t kind, int32_t userNo, int32_t plunderSlot) {
                    // Passes the caller's three values on unchanged, whereas ruinListRequest above
                    // asks with the fixed 1, -1, -1.
                    return AirshipsNetwork().getRequestHeavenRuinList(kind, userNo, plunderSlot);
                },
            .keptSearch = ruins::keptSearch<ex_pSearchHeavenRuinListResultData>,
            .keepSearch = ruins::keepSearch<ex_pSearchHeavenRuinListResultData>,
            .plunderMapRecord =
                [](int32_t plunderSlot) {
                    // For slot 2 the record holds fromScene 89 and slotNo 2, so a return through
                    // it counts as coming from the plunder map and not from the dashboard.
                    return scenes::stackRecord(
                        scenes::HeavenRuinPlunder{.fromScene = kPlunderMapNo, .slotNo = plunderSlot});
                },
            .helpMapRecord =
                [](int32_t memberUserNo) {
                    return scenes::stackRecord(scenes::HeavenRuinHelp{.memberUserNo = memberUserNo});
                },
            .searchAgain =
                [](XBaseLayer& map, int32_t plunderSlot) {
                    // Takes the same arguments as plunderMapRecord, but opens the scene at once,
                    // with 0 for the fade.
                    map.openScene(scenes::HeavenRuinPlunder{.fromScene = kPlunderMapNo, .slotNo = plunderSlot}, 0);
                },
            .openPlunderBoard =
                [](XBaseLayer& map, float fadeSeconds) {
                    map.openScene(scenes::HeavenPlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0},
                                  fadeSeconds);
                },
            .helpOffersPlain = true,
            .showsMarkCountDown = true,
        },
};

}  // namespace

// Every call returns the same object, so a caller may keep the reference. Static objects of other
// files may be built before kHeaven is filled, so their constructors must not read the realm.
const ruins::RuinRealm& realm() {
    return kHeaven;
}

}  // namespace heaven
