#include "airships/AirshipRealm.h"

#include <array>

#include "Common/popups/DailyPurchasePopup.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/AirshipsNetwork.h"

namespace airships {
namespace {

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

ruins::UpgradeGains upgradeGains(const xTemplateData& store, int32_t level) {
    const RuinsLvTemplate* now = store.find<RuinsLvTemplate>(level);
    const RuinsLvTemplate* next = store.find<RuinsLvTemplate>(level + 1);
    return {.gold = next != nullptr ? next->rewardgolduprate : 0,
            .experience = next != nullptr ? next->rewardexpuprate : 0,
            .hoursSooner =
                ((now != nullptr ? now->reopentime : 0) - (next != nullptr ? next->reopentime : 0)) / kSecondsPerHour};
}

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
              .help = {.title = "common_230", .note = "common_231", .noteColor = {240, 200, 0}}},
    .fuelPopup = [](eng::Node& parent, XBasePopupWindowDelegate* owner) -> std::unique_ptr<DailyPurchasePopup> {
        return std::make_unique<FuelPopup>(parent, owner);
    },
    .openTag = "EXPLORE_RUINS_OPEN",
    .openRequest = [](int32_t ruinNo, int32_t ruby) { return AirshipsNetwork().getRequestOpenRuins(ruinNo, ruby); },
    .upgradeTag = "EXPLORE_RUINS_LEVELUP",
    .upgradeRequest = [](int32_t ruinNo, int32_t level,
                         int32_t ruby) { return AirshipsNetwork().getRequestRuinsUpgrade(ruinNo, level, ruby); },
    .ruinListRequest = [] { return AirshipsNetwork().getRequestRuinList(1, -1, -1); },
    .upgradeGains = upgradeGains,
    .plunderOpen = [](const xUserGameInfo& player) { return player.isExploreRuinPlunderEnable(); },
    .plunderSlots = [](const xUserGameInfo& player, int32_t now) { return player.getPlunderEnableCnt(now); },
};

}  // namespace

const ruins::RuinRealm& realm() {
    return kAirship;
}

}  // namespace airships
