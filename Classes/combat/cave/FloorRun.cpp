/*
 * Answers, for a given kind of floor run, what is open, what comes next, what the screen may offer
 * and what a reward shows. The functions keep no state: they read the player's numbers through the
 * member pointers in the kind's records, and the rest from the template store. isRunDone and
 * rapidBreakShown build on the small readers before them, while floorOpen and floorHint need the
 * levels that openingLevels has worked out. applyReward alone changes the player; the two row
 * functions turn a reward into icons and texts for the label.
 */
#include "combat/cave/FloorRun.h"

#include <algorithm>

#include "data/rules/FloorRuns.h"
#include "data/rules/Rewards.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/CombatScript.h"
#include "support/TextFormat.h"

namespace floorrun {
namespace {

constexpr int kDragonStoneItemType = 61;
// The cave's materials that the harvest label shows by picture (icons 31 to 36), and the amber that the rapid
// break's label counts.
constexpr std::int32_t kCaveMaterials[] = {20076, 20077, 20078, 20079, 20080, 20156};
constexpr int kFirstMaterialIcon = 31;
constexpr int kFirstDragonStoneIcon = 21;
constexpr int kDragonStoneIcons = 5;
constexpr const char* kDragonStonePicture = "Dungeon/cave_dragonstone_accept.png";

// An item without a template row counts as no stone, so the row functions go on to their other
// cases.
bool isDragonStone(const xTemplateData& store, const xOwnItem& item) {
    const ItemTemplate* row = store.find<ItemTemplate>(item.in);
    return row != nullptr && row->itemtype == kDragonStoneItemType;
}

// The leading point is the form that fillGainLabel also gives gold and experience: a count of 5
// becomes ".5".
std::string countText(std::int64_t count) {
    return support::formatText(".%d", count);
}

}  // namespace

// The kind's record is a pointer to a member of xUserInfo, so one line reads the field of
// whichever run is asked for.
std::int32_t record(const FloorRunKind& kind, const xUserInfo& user) {
    return user.*kind.records->record;
}
std::int32_t reached(const FloorRunKind& kind, const xUserInfo& user) {
    return user.*kind.records->reached;
}
std::int32_t deepestOpen(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user) {
    return rules::deepestOpenEnemy(store, *kind.records, user);
}
std::int32_t nextTarget(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user) {
    return rules::nextRunTarget(store, *kind.records, user);
}

bool isRunDone(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user) {
    // A deepest enemy of 0 means that nothing is open. Without that test a player with reached 0
    // would count as done, since 0 >= 0.
    const std::int32_t deepest = deepestOpen(kind, store, user);
    return deepest != 0 && reached(kind, user) >= deepest;
}

bool rapidBreakShown(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user) {
    // With the cave's numbers: a record of 12210 passes the second-floor test (11219). If the next
    // target is 11200, its floor ends at 11219 and the button shows; if it is 12200, that floor
    // ends at 12219, above the record, and the button stays hidden.
    const std::int32_t best = record(kind, user);
    const std::int32_t next = nextTarget(kind, store, user);
    return reached(kind, user) < best && best >= lastOfFloor(kind, 1) && best >= lastOfFloor(kind, floorOf(next));
}

bool resetShown(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user) {
    return kind.resetsLeft(store, user) > 0;
}

std::string enemyPicture(const xTemplateData& store, std::int32_t dungeonNo) {
    const DungeonTemplate* row = store.find<DungeonTemplate>(dungeonNo);
    const MobTemplate* mob = row != nullptr ? store.find<MobTemplate>(row->mainmobno) : nullptr;
    if (mob == nullptr) {
        return {};
    }
    std::string picture = mob->imgpath1;
    // The last ".png" is the one that counts, so "a.png" becomes "a_i.png"; a path without it
    // gives an empty name instead of a wrong one.
    const size_t dot = picture.rfind(".png");
    if (dot == std::string::npos) {
        return {};
    }
    picture.insert(dot, "_i");
    return picture;
}

// Walks the level rows upward and notes the level of each row whose open floor count exceeds the
// highest so far. Counts of 0, 1, 1, 2 at levels 1 to 4 give level[0] = 2 and level[1] = 4; the
// entries left over stay -1.
OpeningLevels openingLevels(const FloorRunKind& kind, const xTemplateData& store) {
    OpeningLevels levels;
    std::int32_t most = 0;
    int next = 0;
    for (std::int32_t level = 0; level < kLevelRows && next < kFloors; ++level) {
        const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(level);
        if (row == nullptr) {
            continue;
        }
        if (row->*kind.records->openFloors > most) {
            levels.level[next++] = row->lv;
            most = row->*kind.records->openFloors;
        }
    }
    return levels;
}

bool floorOpen(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user, const OpeningLevels& levels,
               int floor) {
    if (floor < 0 || floor >= kFloors) {
        return false;
    }
    if (floor == 0) {
        return user.mhlv >= store.setting().fstdstoneslotopenmainherolv;
    }
    // A floor that no level row opens stays locked: its hint names the level the game gives for it.
    return levels.level[floor] >= 0 && record(kind, user) >= lastOfFloor(kind, floor - 1) &&
           user.mhlv >= levels.level[floor];
}

FloorHint floorHint(const FloorRunKind& kind, const xTemplateData& store, const xUserInfo& user,
                    const OpeningLevels& levels, int floor) {
    if (floor <= 0) {
        return {"cavefloorlayer_001", store.setting().fstdstoneslotopenmainherolv};
    }
    // The missing record is named before the missing level. The value is the floor before, counted
    // from 1: for index 2, the third floor, it is 2.
    if (record(kind, user) < lastOfFloor(kind, floor - 1)) {
        return {"cavefloorlayer_002", floor};
    }
    const std::int32_t level = floor < kFloors ? levels.level[floor] : -1;
    return {"cavefloorlayer_001", level >= 0 ? level : kUnknownOpeningLevel};
}

bool applyReward(const xTemplateData& store, xUserGameInfo& player, const xReward& reward) {
    // Read before the reward is applied, because applyRunReward changes the player in place.
    const std::int32_t before = player.ui.mhlv;
    rules::applyRunReward(store, player,
                          {.gold = reward.m_nRewardGold,
                           .sps = reward.m_nRewardSps,
                           .experience = reward.m_nRewardXp,
                           .items = reward.m_arrItem});
    return player.ui.mhlv != before;
}

RewardRows caveHarvestRows(const xTemplateData& store, const xReward& reward) {
    RewardRows rows;
    if (reward.m_arrItem.empty()) {
        return rows;
    }
    const xOwnItem& item = reward.m_arrItem.front();
    if (isDragonStone(store, item)) {
        // Three stone levels to a picture; a stone above the fifth picture shows the accept picture alone.
        const int grade = (item.dslv - 1) / 3;
        // Levels 1 to 3 give grade 0 and icon 21, levels 13 to 15 give grade 4 and icon 25. Level
        // 16 gives grade 5, so the type stays -1.
        if (grade >= 0 && grade < kDragonStoneIcons) {
            rows.third.type = kFirstDragonStoneIcon + grade;
        }
        rows.third.picture = kDragonStonePicture;
        return rows;
    }
    const auto* found = std::find(std::begin(kCaveMaterials), std::end(kCaveMaterials), item.in);
    if (found != std::end(kCaveMaterials)) {
        // The place in the table picks the icon: 20078 stands at index 2 and gets 31 + 2 = 33. An
        // item outside the table leaves both rows empty.
        rows.third.type = kFirstMaterialIcon + static_cast<int>(found - std::begin(kCaveMaterials));
        rows.third.label = countText(item.cnt);
    }
    return rows;
}

RewardRows caveRapidBreakRows(const xTemplateData& store, const xReward& reward) {
    RewardRows rows;
    const auto amber = std::find_if(reward.m_arrItem.begin(), reward.m_arrItem.end(),
                                    [](const xOwnItem& item) { return item.in == kCaveMaterials[0]; });
    if (amber != reward.m_arrItem.end()) {
        rows.third = {kFirstMaterialIcon, countText(amber->cnt), ""};
    }
    const bool stone = std::any_of(reward.m_arrItem.begin(), reward.m_arrItem.end(),
                                   [&](const xOwnItem& item) { return isDragonStone(store, item); });
    if (stone) {
        // The stone moves up to row 3 when there is no amber, so no gap is left. Its icon is
        // always the first one, whatever the stone's level.
        RewardRow& row = amber != reward.m_arrItem.end() ? rows.fourth : rows.third;
        row = {kFirstDragonStoneIcon, "", kDragonStonePicture};
    }
    return rows;
}

}  // namespace floorrun
