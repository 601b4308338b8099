#include "heaven/explore/HeavenRealm.h"

#include <array>

#include "Common/popups/DailyPurchasePopup.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "network/commands/AirshipsNetwork.h"

namespace heaven {
namespace {

// The design points of ruins 1 to 8.
constexpr std::array<eng::Vec2, 8> kSpots{
    {{177, 154}, {152, 294}, {292, 332}, {434, 355}, {566, 312}, {678, 214}, {614, 84}, {390, 167}}};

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
         .help = {.title = "common_249", .note = "common_240", .noteColor = {240, 200, 0}}},
    .fuelPopup = [](eng::Node& parent, XBasePopupWindowDelegate* owner) -> std::unique_ptr<DailyPurchasePopup> {
        return std::make_unique<HeavenFuelPopup>(parent, owner);
    },
    .openTag = "EXPLORE_HEAVEN_RUINS_OPEN",
    .openRequest = [](int32_t ruinNo,
                      int32_t ruby) { return AirshipsNetwork().getRequestOpenHeavenRuins(ruinNo, ruby); },
    .upgradeTag = "HEAVEN_EXPLORE_RUINS_LEVELUP",
    .upgradeRequest = [](int32_t ruinNo, int32_t level,
                         int32_t ruby) { return AirshipsNetwork().getRequestHeavenRuinsUpgrade(ruinNo, level, ruby); },
    .ruinListRequest = [] { return AirshipsNetwork().getRequestHeavenRuinList(1, -1, -1); },
    .upgradeGains = nullptr,  // the upgrade window says what the level brings in its note
    .plunderOpen = [](const xUserGameInfo& player) { return player.isHeavenExploreRuinPlunderEnable(); },
    .plunderSlots = [](const xUserGameInfo& player, int32_t now) { return player.getHeavenPlunderEnableCnt(now); },
};

}  // namespace

const ruins::RuinRealm& realm() {
    return kHeaven;
}

}  // namespace heaven
