// The heaven tower's differences from the other floor run: its state keys, commands, art, texts, its one free
// reset a day and its reward label.
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "combat/cave/FloorStripLayer.h"
#include "combat/cave/HeavenTowerRootLayer.h"
#include "data/rules/FloorRuns.h"
#include "data/state/UserInfo.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/CombatNetwork.h"
#include "network/commands/CombatScript.h"
#include "support/TextFormat.h"

namespace {

// The reward label's third row: the divine stones, when the sweep gave any.
constexpr int kDivineStoneIcon = 20;

// Binds the tower's record keys to the shared reset rules, which gives the function the plain
// signature that the kind's resetsLeft field is filled with.
std::int32_t towerResetsLeft(const xTemplateData& store, const xUserInfo& user) {
    return rules::runResetsLeft(store, rules::towerRecords(), user);
}

std::int32_t towerResetPrice(const xTemplateData& store, const xUserInfo& user) {
    return rules::runResetPrice(store, rules::towerRecords(), user);
}

// Like the two functions below, it returns the request's text and posts nothing itself.
std::string harvest(std::int32_t dungeonNo) {
    return CombatNetwork{}.getHarvestTowerDungeon(dungeonNo);
}
std::string rapidBreak() {
    return CombatNetwork{}.getTowerRapidBreakDungeon();
}
std::string reset(std::int32_t tryCount, std::int32_t ruby) {
    return CombatNetwork{}.getInitTowerDungeon(tryCount, ruby);
}

// Fills the third row when there is at least one stone and leaves the rows at their defaults
// otherwise. A reward of 3 gives icon 20 with the text ".3"; the store is not needed here.
floorrun::RewardRows towerRows(const xTemplateData& /*store*/, const xReward& reward) {
    floorrun::RewardRows rows;
    if (reward.m_nRewardSps >= 1) {
        rows.third = {kDivineStoneIcon, support::formatText(".%d", reward.m_nRewardSps), ""};
    }
    return rows;
}

// Translates the shared run arguments into the tower's own: origin becomes fromScene and previous
// becomes dungeonNo. HeavenTowerRootLayer::scene makes the reverse translation, so a new argument
// has to be added to both.
eng::RefPtr<eng::Scene> openTower(const floorrun::RunArgs& args) {
    return scenes::build(scenes::HeavenTower{.fromScene = args.origin,
                                             .won = args.won,
                                             .dungeonNo = args.previous,
                                             .reset = args.reset,
                                             .reward = args.reward});
}

// The record carries no battle and no dungeon, so coming back through it replays no victory.
SCENEDATA towerRecord() {
    return scenes::stackRecord(scenes::HeavenTower{.fromScene = -1, .won = false, .dungeonNo = -1});
}

// Designated initialisers have to follow the order in which FloorRunKind declares its fields. A
// harvest and a rapid break share towerRows, so a change there shows in both reward labels.
const floorrun::FloorRunKind kTower{
    .scene = Scene::HeavenTower,
    .dungeonKind = 3,
    .records = &rules::towerRecords(),
    .resetsLeft = towerResetsLeft,
    .resetPrice = towerResetPrice,
    .harvestRequest = harvest,
    .rapidBreakRequest = rapidBreak,
    .resetRequest = reset,
    .resetTag = "requestInitTowerDungeon",
    .rapidBreakReached = &CombatNetwork::getLastHeavenDungeonNo,
    .background = "UIAnimation/heaven_tower.sam",
    .title = "Heaven/tower_floor.png",
    .statusStyle = 1,
    .stripFirstY = 434,
    .stripStepY = -60,
    .floorName = "towerfloorlayer_000",
    .rapidBreakQuestion = "heaventowerscene_000",
    .tutorialClick = "HEAVEN_TOWER_DUNGEON_CLICK",
    .tutorialPoint = {262, 322},
    .battleNeedsBagSlot = false,
    .portraitComesBack = true,
    .healZ = 100,
    .pageTurnTakesTouches = true,
    .marksBelowTarget = true,
    .harvestRows = towerRows,
    .rapidBreakRows = towerRows,
    .open = openTower,
    .returnRecord = towerRecord,
};

}  // namespace

namespace floorrun {
// Hands out a reference to the one static object. FloorStripLayer stores that reference, not a
// copy, so the kind has to outlive each strip.
const FloorRunKind& towerRun() {
    return kTower;
}
}  // namespace floorrun

// Undoes openTower's renaming, so arguments that went out through the kind's open function arrive
// unchanged in the shared screen.
eng::RefPtr<eng::Scene> HeavenTowerRootLayer::scene(const scenes::HeavenTower& args) {
    return FloorRunRootLayer::scene(floorrun::towerRun(), {.origin = args.fromScene,
                                                           .won = args.won,
                                                           .previous = args.dungeonNo,
                                                           .reset = args.reset,
                                                           .reward = args.reward});
}

// The block is a row index from 0; block 0 takes the row at 434 and higher blocks the rows above
// it.
eng::RefPtr<FloorStripLayer> TowerFloorLayer::create(int block) {
    return FloorStripLayer::create(floorrun::towerRun(), block);
}
