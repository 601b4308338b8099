/*
 * Runs the cave and the tower through one set of functions, which reach the player's and the
 * tables' fields through the member pointers of a FloorRunRecords row. The level row's floor count
 * limits how far nextRunTarget goes, passEnemy stores the progress, and resetRun clears it.
 * Dungeon numbers are compared as plain integers, so within a kind a later enemy must have the
 * larger number.
 */
#include "data/rules/FloorRuns.h"

#include <algorithm>

#include "data/rules/DungeonStages.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/state/UserInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

// The runs end with the sixth floor, whatever the tables hold beyond it.
constexpr int32_t kLastRunRegion = 15;
// Indexes start at 0, where nextRunTarget begins a run.
constexpr int32_t kLastEnemyIndex = 19;

const FloorRunRecords kCave{
    .dungeonKind = numbering::kUnderground,
    .record = &xUserInfo::lcudn,
    .reached = &xUserInfo::lrudn,
    .resetsToday = &xUserInfo::dudic,
    .openFloors = &LevelInfoTemplate::openundergroundfloor,
    .dailyResets = &VipInfoTemplate::dailyundergrounddungeoninitcnt,
    .resetRuby = &SettingTemplate::underdungeonresetruby,
};

// The null pointers choose the other branch in runResetsLeft and a price of 0 in runResetPrice, so
// check them before using them elsewhere.
const FloorRunRecords kTower{
    .dungeonKind = numbering::kTower,
    .record = &xUserInfo::lchdn,
    .reached = &xUserInfo::lrhdn,
    .resetsToday = &xUserInfo::dhdic,
    .openFloors = &LevelInfoTemplate::openheavenlytopfloor,
    .dailyResets = nullptr,
    .resetRuby = nullptr,
};

int32_t openFloors(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user) {
    const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(user.mhlv);
    return row != nullptr ? row->*run.openFloors : 0;
}

// The last enemy of the floor: floor v is region v + 9.
int32_t floorEnd(int32_t floors, int32_t kind) {
    // With 2 floors open this is enemy 19 of region 11. No open floor gives 0 instead of a number
    // in region 9.
    return floors == 0 ? 0 : numbering::dungeonNo(floors + 9, kind, kLastEnemyIndex);
}

}  // namespace

const FloorRunRecords& caveRecords() {
    return kCave;
}

const FloorRunRecords& towerRecords() {
    return kTower;
}

int32_t deepestOpenEnemy(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user) {
    return floorEnd(openFloors(store, run, user), run.dungeonKind);
}

int32_t nextRunTarget(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user) {
    const int32_t reached = user.*run.reached;
    if (reached == 0) {
        return numbering::dungeonNo(numbering::kFirstRegion, run.dungeonKind, 0);
    }
    const int32_t floors = openFloors(store, run, user);
    const int32_t region = numbering::dungeonRegion(reached);
    // With 2 floors open, region 10 may lead on to 11, but 11 leads nowhere.
    const bool mayEnterNext = region < floors + 9 && region != kLastRunRegion;
    // The run's own step, not the dungeon map's: its floors lie beyond the regions the map has.
    int32_t next = reached;
    // The floor's rows decide where it ends. If neither branch finds a further enemy, the last one
    // passed is returned again.
    if (reached < highestStage(store, region, run.dungeonKind)) {
        next = reached + 1;
    } else if (mayEnterNext) {
        if (const int32_t first = firstStage(store, region + 1, run.dungeonKind); first != 0) {
            next = first;
        }
    }
    return std::min(next, floorEnd(floors, run.dungeonKind));
}

int32_t runResetsLeft(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user) {
    if (run.dailyResets == nullptr) {
        // A run without a VIP allowance has the day's one free reset.
        return user.*run.resetsToday == 0 ? 1 : 0;
    }
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(user.vde);
    // Without a VIP row the allowance is 0, so the result can be negative once resets were made;
    // compare it with 0 as an upper bound.
    return (vip != nullptr ? vip->*run.dailyResets : 0) - user.*run.resetsToday;
}

int32_t runResetPrice(const xTemplateData& store, const FloorRunRecords& run, const xUserInfo& user) {
    return user.*run.resetsToday == 0 || run.resetRuby == nullptr ? 0 : store.setting().*run.resetRuby;
}

// Ask runResetPrice before this call, as the raised counter ends the free reset. The record stays
// untouched.
void resetRun(const FloorRunRecords& run, xUserInfo& user) {
    ++(user.*run.resetsToday);
    user.*run.reached = 0;
}

void passEnemy(const FloorRunRecords& run, xUserInfo& user, int32_t dungeonNo, bool beatenInBattle) {
    user.*run.reached = dungeonNo;
    if (beatenInBattle) {
        // The larger number wins, so beating early floors again after a reset does not lower the
        // record.
        user.*run.record = std::max(user.*run.record, dungeonNo);
    }
}

std::vector<LevelRise> applyRunReward(const xTemplateData& store, xUserGameInfo& player, const RunReward& reward) {
    player.ui.gd = support::saturatingAdd(player.ui.gd, reward.gold);
    support::addSaturating(player.ui.sps, reward.sps);
    std::vector<LevelRise> rises = gainPartyExperience(player, store, reward.experience);
    for (const xOwnItem& item : reward.items) {
        receiveRewardItem(player, item, true);
    }
    // Called once, after all items are in, so the bag is brought up to date for the whole reward.
    player.ownItemsChanged();
    return rises;
}

}  // namespace rules
