/*
 * Fills one constant table of values and functions through which the shared ruin windows and maps
 * work on the airship ruins. Shared code gets the table from `realm()` and calls its entries to
 * build a window, make a request or open a map. The window factories pass the same table on to the
 * windows they make, so both sides read one set of settings. Requests come from a temporary
 * AirshipsNetwork made for the call.
 */
#include "airships/AirshipRealm.h"

#include <array>

#include "Common/XBaseLayer.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/scenes/AirshipArgs.h"
#include "data/rules/Ruins.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/AirshipsNetwork.h"
#include "ruins/RuinOpenPopup.h"
#include "ruins/RuinPlunderPopup.h"
#include "ruins/RuinStatePopup.h"
#include "ruins/RuinUpgradePopup.h"
#include "ruins/VisitLists.h"

namespace airships {
namespace {

// Turns the table's reopen times, held in seconds, into the hours shown.
constexpr int kSecondsPerHour = 3600;

// The design points of ruins 1 to 10.
constexpr std::array<eng::Vec2, 10> kSpots{{{209, 156},
                                            {232, 266},
                                            {128, 333},
                                            {348, 309},
                                            {455, 253},
                                            {445, 384},
                                            {635, 374},
                                            {583, 264},
                                            {524, 128},
                                            {366, 136}}};

// Gold and experience are taken from the next level's row as they stand, not as a difference, and
// are 0 when that row is missing. The hours are a difference: a reopen time falling from 28800 to
// 21600 gives 7200 / 3600 = 2. The division drops fractions, so a gain of 5400 s counts as 1 hour.
ruins::UpgradeGains upgradeGains(const xTemplateData& store, int32_t level) {
    const RuinsLvTemplate* now = store.find<RuinsLvTemplate>(level);
    const RuinsLvTemplate* next = store.find<RuinsLvTemplate>(level + 1);
    return {.gold = next != nullptr ? next->rewardgolduprate : 0,
            .experience = next != nullptr ? next->rewardexpuprate : 0,
            .hoursSooner =
                ((now != nullptr ? now->reopentime : 0) - (next != nullptr ? next->reopentime : 0)) / kSecondsPerHour};
}

// The plunder map's own number, as its record and a new search name it.
constexpr int32_t kPlunderMapNo = 87;

// `Window` is the class that gets built and `Shown` the type it is handed out as. The two differ
// for the occupation, guardian and help windows, which the table offers through the common
// RuinStatePopup. The realm is looked up when a window is opened, not while the table below is
// still being filled in.
template <typename Window, typename Shown = Window>
std::unique_ptr<Shown> make(eng::Node& parent, XBasePopupWindowDelegate* owner) {
    return std::make_unique<Window>(realm(), parent, owner);
}

// The designated initialisers must keep the order in which RuinRealm declares its fields, so a new
// entry goes in at its declared place. A misplaced one does not compile.
const ruins::RuinRealm kAirship{
    .map = Scene::Explore,
    .battleKind = 26,  // the door's ruin attack
    .records = &rules::airshipRuins(),
    .spots = kSpots,
    .background = "Airships/explore_background.png",
    .ruinButton = "Airships/ruin_button_%d.png",
    .fuelButton = "Airships/fuel_button.png",
    .statusStyle = 0,
    .spotLook = {.levelBelow = 35, .holdTimersBelow = 35, .levelPlate = nullptr, .floats = false},
    .texts = {.openTitle = "ruinopenpopup_000",
              .openCaption = "ruinopenpopup_001",
              .openNote = "ruinopenpopup_002",
              .openHint = "ruinopenpopup_003",
              .upgradeTitle = "ruinupgradepopup_000",
              .upgradeFirstNote = nullptr,
              .upgradeLaterNote = nullptr,
              .occupation = {.title = "common_233", .note = "common_229", .noteColor = {190, 10, 10}},
              .guardian = {.title = "common_238", .note = "ruinguardianpopup_000", .noteColor = eng::Color3B::kWhite},
              .help = {.title = "common_230", .note = "common_231", .noteColor = {240, 200, 0}},
              .plunderTitle = "common_241",
              .plunderOccupied = {"ruinplunderpopup_000", "ruinplunderpopup_001"},
              .plunderFree = {"ruinplunderpopup_002", "ruinplunderpopup_003"}},
    .holderButton = ruins::HolderButton::InfoIcon,
    .fuelPopup = [](eng::Node& parent, XBasePopupWindowDelegate* owner) -> std::unique_ptr<DailyPurchasePopup> {
        // FuelPopup takes no realm, so it cannot go through `make`, which passes the realm as the
        // first argument.
        return std::make_unique<FuelPopup>(parent, owner);
    },
    .windows = {.open = make<RuinOpenPopup>,
                .upgrade = make<RuinUpgradePopup>,
                .occupation = make<RuinOccupyPopup, RuinStatePopup>,
                .guardian = make<RuinGuardianPopup, RuinStatePopup>,
                .help = make<RuinHelpPopup, RuinStatePopup>,
                .plunder = make<RuinPlunderPopup>},
    .openTag = "EXPLORE_RUINS_OPEN",
    .openRequest = [](int32_t ruinNo, int32_t ruby) { return AirshipsNetwork().getRequestOpenRuins(ruinNo, ruby); },
    .upgradeTag = "EXPLORE_RUINS_LEVELUP",
    .upgradeRequest = [](int32_t ruinNo, int32_t level,
                         int32_t ruby) { return AirshipsNetwork().getRequestRuinsUpgrade(ruinNo, level, ruby); },
    .ruinListRequest = [] { return AirshipsNetwork().getRequestRuinList(1, -1, -1); },
    .readRuinList = ruins::readRuinList<&AirshipsNetwork::getRuinList>,
    .upgradeGains = upgradeGains,
    .plunderOpen = [](const xUserGameInfo& player) { return player.isExploreRuinPlunderEnable(); },
    .plunderSlots = [](const xUserGameInfo& player, int32_t now) { return player.getPlunderEnableCnt(now); },
    .visits =
        {
            .plunderMap = Scene::RuinPlunder,
            .helpMap = Scene::RuinHelp,
            .plunderBoard = Scene::PlunderDashBoard,
            .plunderBattleKind = 87,  // the door's ruin plunder
            .helpBattleKind = 88,     // and ruin help
            .background = "Airships/explore_background.png",
            .listRequest =
                [](int32_t kind, int32_t userNo, int32_t plunderSlot) {
                    // Goes to the same request as the realm's own list above, which asks with kind
                    // 1 and -1 for both user and plunder slot. Here the caller chooses all three,
                    // and their order must match.
                    return AirshipsNetwork().getRequestRuinList(kind, userNo, plunderSlot);
                },
            .keptSearch = ruins::keptSearch<ex_pSearchRuinListResultData>,
            .keepSearch = ruins::keepSearch<ex_pSearchRuinListResultData>,
            .plunderMapRecord =
                [](int32_t plunderSlot) {
                    return scenes::stackRecord(scenes::RuinPlunder{.fromScene = kPlunderMapNo, .slotNo = plunderSlot});
                },
            .helpMapRecord =
                [](int32_t memberUserNo) {
                    // A help visit is identified by the member's user number, where a plunder
                    // visit is identified by its slot.
                    return scenes::stackRecord(scenes::RuinHelp{.memberUserNo = memberUserNo});
                },
            .searchAgain =
                [](XBaseLayer& map, int32_t plunderSlot) {
                    // The last argument is the fade time, so a new search reopens the map at once
                    // and on the same plunder slot.
                    map.openScene(scenes::RuinPlunder{.fromScene = kPlunderMapNo, .slotNo = plunderSlot}, 0);
                },
            .openPlunderBoard =
                [](XBaseLayer& map, float fadeSeconds) {
                    // The caller sets the fade here, unlike in `searchAgain`, which fixes it at 0.
                    map.openScene(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0}, fadeSeconds);
                },
            .helpOffersPlain = false,
            .showsMarkCountDown = false,
        },
};

}  // namespace

// Hands out a reference to the single table of this file, which lives as long as the program, so
// callers may keep it.
const ruins::RuinRealm& realm() {
    return kAirship;
}

}  // namespace airships
