// The cave's differences from the other floor run: its state keys, commands, art, texts, reset rule and
// reward label.
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/SceneTable.h"
#include "combat/cave/CaveRootLayer.h"
#include "combat/cave/FloorStripLayer.h"
#include "data/rules/FloorRuns.h"
#include "data/state/UserInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/CombatNetwork.h"

namespace {

// The shared rule does the counting; this plain function only fixes the cave's records, so that
// its address fits the resetsLeft pointer of the kind.
std::int32_t caveResetsLeft(const xTemplateData& store, const xUserInfo& user) {
    return rules::runResetsLeft(store, rules::caveRecords(), user);
}

std::int32_t caveResetPrice(const xTemplateData& store, const xUserInfo& user) {
    return rules::runResetPrice(store, rules::caveRecords(), user);
}

// Like the two requests after it, this builds the request text with a short-lived CombatNetwork
// and posts nothing itself: FloorRunRootLayer posts the text under its own tag.
std::string harvest(std::int32_t dungeonNo) {
    return CombatNetwork{}.getHarvestUnderDungeon(dungeonNo);
}
std::string rapidBreak() {
    return CombatNetwork{}.getRapidBreakDungeon();
}
std::string reset(std::int32_t tryCount, std::int32_t ruby) {
    return CombatNetwork{}.getInitUnderDungeon(tryCount, ruby);
}

// Turns the screen's neutral arguments into the cave's scene arguments; CaveRootLayer::scene turns
// them back. The floor field carries RunArgs::previous, an enemy's dungeon number such as 10204 or
// -1, not a floor index.
eng::RefPtr<eng::Scene> openCave(const floorrun::RunArgs& args) {
    return scenes::build(scenes::Cave{
        .fromScene = args.origin, .won = args.won, .floor = args.previous, .reset = args.reset, .reward = args.reward});
}

// The origin -1 is neither a battle nor the cave's own number, so a cave brought back by this
// record replays nothing and, when an enemy is open, starts with the floor title.
SCENEDATA caveRecord() {
    return scenes::stackRecord(scenes::Cave{.fromScene = -1, .won = false, .floor = -1});
}

// With dungeonKind 2 the cave's numbers run from 10200 to 10219 on the first floor and from 15200
// to 15219 on the sixth. Designated initializers must keep the member order of FloorRunKind, so a
// new member goes at the same place in both.
const floorrun::FloorRunKind kCave{
    .scene = Scene::Cave,
    .dungeonKind = 2,
    .records = &rules::caveRecords(),
    .resetsLeft = caveResetsLeft,
    .resetPrice = caveResetPrice,
    .harvestRequest = harvest,
    .rapidBreakRequest = rapidBreak,
    .resetRequest = reset,
    .resetTag = "requestInitUnderDungeon",
    .rapidBreakReached = &CombatNetwork::getLastUnderDungeonNo,
    .background = "UIAnimation/underworld.sam",
    .title = "Dungeon/cave_name_bg.png",
    .statusStyle = 0,
    .stripFirstY = 134,
    .stripStepY = 60,
    .floorName = "cavefloorlayer_000",
    .rapidBreakQuestion = "cavedungeonscene_002",
    .tutorialClick = "CAVE_DUNGEON_CLICK",
    .tutorialPoint = {262, 323},
    .battleNeedsBagSlot = true,
    .portraitComesBack = false,
    .healZ = 30,
    .pageTurnTakesTouches = false,
    .marksBelowTarget = false,
    .harvestRows = floorrun::caveHarvestRows,
    .rapidBreakRows = floorrun::caveRapidBreakRows,
    .open = openCave,
    .returnRecord = caveRecord,
};

}  // namespace

namespace floorrun {
const FloorRunKind& caveRun() {
    return kCave;
}
}  // namespace floorrun

eng::RefPtr<eng::Scene> CaveRootLayer::scene(const scenes::Cave& args) {
    return FloorRunRootLayer::scene(floorrun::caveRun(), {.origin = args.fromScene,
                                                          .won = args.won,
                                                          .previous = args.floor,
                                                          .reset = args.reset,
                                                          .reward = args.reward});
}

eng::RefPtr<FloorStripLayer> CaveFloorLayer::create(int floorIndex) {
    return FloorStripLayer::create(floorrun::caveRun(), floorIndex);
}
