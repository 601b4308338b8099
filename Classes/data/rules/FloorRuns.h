// The floor runs' rules, by kind: the cave below the village and the heaven tower above it. A run is six
// floors of enemies (region 10 + floor, the kind's hundreds digit, the enemy's index); the player's level
// opens floors, the run passes the enemies one by one, beating a new one in battle raises the record, and
// a reset starts the run again. A FloorRunRecords row says where a kind keeps its run in the player's
// records and the tables; the rules take the row, so the client's screens and the local server's commands
// judge and change a run alike.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/rules/Rewards.h"

class xTemplateData;
class xUserGameInfo;
struct xOwnItem;
struct xUserInfo;
struct LevelInfoTemplate;
struct SettingTemplate;
struct VipInfoTemplate;

namespace rules {

struct FloorRunRecords {
    int32_t dungeonKind;  // the hundreds digit of the run's dungeon numbers
    // The best enemy ever beaten in battle, the last one passed in this run (0 not started), the resets
    // made today.
    int32_t xUserInfo::*record;
    int32_t xUserInfo::*reached;
    int32_t xUserInfo::*resetsToday;
    // The level row's count of open floors.
    int32_t LevelInfoTemplate::*openFloors;
    // The VIP row's resets a day and the setting's ruby for each reset after the first; null where the kind
    // has one free reset a day and no more.
    int32_t VipInfoTemplate::*dailyResets;
    int32_t SettingTemplate::*resetRuby;
};

const FloorRunRecords& caveRecords();
const FloorRunRecords& towerRecords();

// The deepest enemy the player's level opens (the last of the deepest open floor); 0 while none is open.
int32_t deepestOpenEnemy(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user);
// The run's next enemy: the first while the run has not started, else the one after the last passed (by
// the floor's rows, then the first of the next open floor), never past the deepest open one.
int32_t nextRunTarget(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user);

// Resets left today (a run without a VIP allowance: one), and the ruby the next one costs: the first of the day
// is free.
int32_t runResetsLeft(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user);
int32_t runResetPrice(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user);
// A reset: one more today, the run not started. The price is paid apart.
void resetRun(const FloorRunRecords& run, xUserInfo& user);

// The run passes an enemy: beaten in battle it may raise the record, harvested it only moves the run on.
void passEnemy(const FloorRunRecords& run, xUserInfo& user, int32_t dungeonNo, bool beatenInBattle);

// A harvest's or rapid break's reward, as its answer carries it.
struct RunReward {
    int32_t gold = 0;
    int32_t sps = 0;
    int32_t experience = 0;
    std::span<const xOwnItem> items;  // with their dragon-stone values
};
// Gold, divine stones, the party's experience and the items. Answers the heroes whose level rose.
std::vector<LevelRise> applyRunReward(const xTemplateData& store, xUserGameInfo& player, const RunReward& reward);

}  // namespace rules
