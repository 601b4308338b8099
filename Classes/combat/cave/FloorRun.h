// The floor runs: a dungeon of up to six floors below (the cave) or above (the heaven tower) the player,
// each floor a row of enemies shown five to a page. The player beats each enemy once in battle; after that
// the enemies up to that record can be harvested one at a time, swept at once (rapid break), and the run can
// be reset a few times a day to harvest them again. The cave and the tower are one screen (FloorRunRootLayer)
// and one floor strip (FloorStripLayer); a FloorRunKind holds everything in which they differ, and the rules
// here, which take a kind, hold everything in which they agree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/SceneNo.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

class CombatNetwork;
struct xReward;
class xTemplateData;
class xUserGameInfo;
struct xUserInfo;

namespace eng {
class Scene;
}

namespace rules {
struct FloorRunRecords;
}

namespace floorrun {

inline constexpr int kFloors = 6;
inline constexpr int kEnemiesPerFloor = 20;
inline constexpr int kEnemiesPerPage = 5;
inline constexpr int kPagesPerFloor = kEnemiesPerFloor / kEnemiesPerPage;
// The level the floor hint names when no level row opens the floor.
inline constexpr int kUnknownOpeningLevel = 120;
inline constexpr int kLevelRows = 300;

// The arguments of a floor screen, from wherever it is opened.
struct RunArgs {
    std::int32_t origin = -1;               // the scene it came from: 17 a battle, the screen's own number a rebuild
    bool won = false;                       // back from a battle: its outcome
    std::int32_t previous = -1;             // the enemy fought or passed; -1 none
    bool reset = false;                     // rebuilt after a reset
    std::shared_ptr<const xReward> reward;  // a rapid break's reward still to apply and show
};

// What the reward label shows beside gold and experience: rows 3 and 4, each an icon type (-1 none), a
// count text and a picture in place of the count.
struct RewardRow {
    int type = -1;
    std::string label;
    std::string picture;
};
struct RewardRows {
    RewardRow third;
    RewardRow fourth;
};

// Everything in which the cave and the tower differ.
struct FloorRunKind {
    Scene scene;               // the screen's number: its music, help, tutorial and battle origin
    std::int32_t dungeonKind;  // the hundreds digit of the enemies' dungeon numbers
    // Where the kind keeps its run in the player's records and the tables, for the shared rules.
    const rules::FloorRunRecords* records;
    // Resets left today, and the ruby the next one costs (0: free).
    std::int32_t (*resetsLeft)(const xTemplateData& store, const xUserInfo& user);
    std::int32_t (*resetPrice)(const xTemplateData& store, const xUserInfo& user);
    // The requests and the reset's tag (the harvest and rapid break answer to the screen by their own tags).
    std::string (*harvestRequest)(std::int32_t dungeonNo);
    std::string (*rapidBreakRequest)();
    std::string (*resetRequest)(std::int32_t tryCount, std::int32_t ruby);
    const char* resetTag;
    // The run's position in a rapid break's answer.
    std::int32_t (CombatNetwork::*rapidBreakReached)() const;
    // Art and texts.
    const char* background;  // the animation with "standby" and "start"
    const char* title;       // the floor title's picture
    int statusStyle;         // the top status frame's look: 0 the village's, 1 the heaven realm's
    float stripFirstY;       // the strip's first floor row, and the step to the next (up or down)
    float stripStepY;
    const char* floorName;           // "floor %d"
    const char* rapidBreakQuestion;  // the rapid break's confirmation
    const char* tutorialClick;       // the tutorial's event of the first enemy
    eng::Vec2 tutorialPoint;
    // A battle first wants a free bag slot (the cave's enemies drop items; the tower's give none).
    bool battleNeedsBagSlot;
    // The status frame's portrait: true, the hero hub comes back here; false, it starts from an empty back
    // stack.
    bool portraitComesBack;
    // The depth of the heal effect that ends a reset's animation.
    int healZ;
    // A page turn within a block lets touches through (the tower); the cave holds them as in its other
    // animations.
    bool pageTurnTakesTouches;
    // The "new" mark and the harvest gauge stand 18 and 110 points below the next enemy's point (the tower) or
    // above it (the cave, whose mark then clears the enemy's base rather than cover its picture and number).
    bool marksBelowTarget;
    // The rows 3 and 4 of the reward label after a harvest and after a rapid break.
    RewardRows (*harvestRows)(const xTemplateData& store, const xReward& reward);
    RewardRows (*rapidBreakRows)(const xTemplateData& store, const xReward& reward);
    // The screen itself and the record that brings it back from the back stack.
    eng::RefPtr<eng::Scene> (*open)(const RunArgs& args);
    SCENEDATA (*returnRecord)();
};

// The cave below the village, and the heaven tower above it.
const FloorRunKind& caveRun();
const FloorRunKind& towerRun();

// Dungeon numbers of a run: region 10 + floor, the kind, the index within the floor.
constexpr std::int32_t enemyNo(const FloorRunKind& kind, int floor, int index) {
    return (10 + floor) * 1000 + kind.dungeonKind * 100 + index;
}
constexpr int floorOf(std::int32_t dungeonNo) {
    return dungeonNo / 1000 - 10;
}
constexpr int indexOf(std::int32_t dungeonNo) {
    return dungeonNo % 100;
}
constexpr int pageOf(std::int32_t dungeonNo) {
    return indexOf(dungeonNo) / kEnemiesPerPage;
}
constexpr int slotOf(std::int32_t dungeonNo) {
    return indexOf(dungeonNo) % kEnemiesPerPage;
}
// The last enemy of a floor.
constexpr std::int32_t lastOfFloor(const FloorRunKind& kind, int floor) {
    return enemyNo(kind, floor, kEnemiesPerFloor - 1);
}

// The player's numbers through the kind.
std::int32_t record(const FloorRunKind& kind, const xUserInfo& user);
std::int32_t reached(const FloorRunKind& kind, const xUserInfo& user);
std::int32_t deepestOpen(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user);
std::int32_t nextTarget(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user);

// The run has reached the deepest open enemy: nothing more to fight or harvest.
bool isRunDone(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user);
// The rapid break is offered: the run lies behind the record, the record has finished the second floor and the
// floor of the next target.
bool rapidBreakShown(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user);
bool resetShown(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user);

// The enemy's small picture: the monster's image with "_i" before ".png"; empty when the row is missing.
std::string enemyPicture(const xTemplateData& store, std::int32_t dungeonNo);

// The strip: the user level at which each floor opens (-1 none), from the level rows' open floor counts.
struct OpeningLevels {
    std::int32_t level[kFloors] = {-1, -1, -1, -1, -1, -1};
};
OpeningLevels openingLevels(const FloorRunKind& kind, const xTemplateData& store);
// The first floor opens at the setting's level; a later one once the floor before is beaten and the level
// reached, and never while no level row opens it.
bool floorOpen(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user, const OpeningLevels& levels,
               int floor);
// What a locked floor's hint says.
struct FloorHint {
    const char* key;
    std::int32_t value;
};
FloorHint floorHint(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user,
                    const OpeningLevels& levels, int floor);

// Applies a harvest's or rapid break's reward, which the server has already given: gold, spirit points,
// the party's experience and the items. True when the main hero's level changed.
bool applyReward(const xTemplateData& store, xUserGameInfo& player, const xReward& reward);

// The cave's reward label rows: after a harvest, its one item (dragon stones by their level, the six cave
// materials by their picture); after a rapid break, the count of the first amber and one dragon stone.
RewardRows caveHarvestRows(const xTemplateData& store, const xReward& reward);
RewardRows caveRapidBreakRows(const xTemplateData& store, const xReward& reward);

}  // namespace floorrun
