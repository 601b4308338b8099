/*
 * Turns the player's achievement records and the template table into sorted display rows, and
 * books a reward once a level is taken. The row builder merges the kinds in rising order with the
 * records, looking up the next level of each to decide its state. Claiming is split in two by one
 * shared test of the reward kind, so that an amount is added by one half and skipped by the other.
 * The claim raises the level count that the next building of rows reads.
 */
#include "data/rules/Achievements.h"

#include <algorithm>
#include <cstdint>

#include "data/rules/Deliveries.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {

// Levels in the table start at 1, so a kind with 0 levels taken gets row 1.
const AchievementTemplate* nextAchievementLevel(const xTemplateData& store, int kind, int levelsTaken) {
    return store.find<AchievementTemplate>(kind, levelsTaken + 1);
}

const AchievementTemplate* lastAchievementLevel(const xTemplateData& store, int kind, int levelsTaken) {
    return store.find<AchievementTemplate>(kind, std::max(levelsTaken, 1));
}

// Needs the records in rising order of kind: `consumed` counts the records already passed at the
// front, and a kind without a record is noticed because the record there belongs to another kind.
AchievementRows achievementRows(const xAchievementList& progress, const xTemplateData& store, int32_t userLevel) {
    AchievementRows result;
    const std::vector<xAchievement>& list = progress.achievements;
    const size_t size = list.size();
    size_t consumed = 0;
    bool firstEnd = true;
    const auto running = [](const AchievementTemplate& row) {
        return row.sceneno != 0 ? AchievementState::RunningWithMove : AchievementState::Running;
    };
    for (int kind = 0; kind < kAchievementKinds; ++kind) {
        const AchievementTemplate* first = store.find<AchievementTemplate>(kind, 1);
        const bool firstOpen = first != nullptr && userLevel >= first->mainherolv;
        // An empty list needs its own branch, because `consumed` would equal `size` at once and
        // the end handling below would skip kind 0.
        if (size == 0) {
            // With no progress at all every opened kind runs, also where its row names a screen.
            if (firstOpen) {
                result.rows.push_back({.kind = first->achievementtype, .state = AchievementState::Running});
            }
            continue;
        }
        for (size_t j = consumed; j < size; ++j) {
            const xAchievement& record = list[j];
            if (record.at != kind) {
                if (first == nullptr) {
                    continue;
                }
                // The record stays unconsumed for its own kind later; this kind is shown at its
                // first level with no count.
                if (firstOpen) {
                    result.rows.push_back({.kind = first->achievementtype, .state = running(*first)});
                }
                break;
            }
            if (record.tgll >= store.achievementLevelMax[static_cast<size_t>(kind)]) {
                result.rows.push_back({.listIndex = static_cast<int>(j),
                                       .kind = kind,
                                       .count = record.pn,
                                       .level = record.tgll,
                                       .state = AchievementState::Finished});
                ++consumed;
                break;
            }
            const AchievementTemplate* next = nextAchievementLevel(store, kind, record.tgll);
            if (next == nullptr) {
                ++consumed;
                continue;
            }
            ++consumed;
            // The record is used up but gives no row, so the kind stays hidden until the player
            // reaches the next level's requirement.
            if (userLevel < next->mainherolv) {
                break;
            }
            AchievementState state = running(*next);
            if (record.pn >= next->target) {
                state = AchievementState::RewardReady;
                ++result.readyCount;
            }
            result.rows.push_back({.listIndex = static_cast<int>(j),
                                   .kind = kind,
                                   .count = record.pn,
                                   .level = record.tgll,
                                   .state = state});
            break;
        }
        if (consumed != size) {
            continue;
        }
        // The kind that used up the last record has been dealt with, so it is passed over once.
        // With records for kinds 0 and 1, kind 1 stops here and kinds from 2 on get first-level
        // rows below.
        if (firstEnd) {
            firstEnd = false;
            continue;
        }
        if (firstOpen) {
            result.rows.push_back({.kind = kind, .state = running(*first)});
        }
    }
    // Stable, so rows of equal state keep the order of their kinds. `listIndex` still fits
    // afterwards, as the records themselves are not moved.
    std::stable_sort(result.rows.begin(), result.rows.end(), [](const AchievementData& a, const AchievementData& b) {
        return static_cast<int>(a.state) > static_cast<int>(b.state);
    });
    return result;
}

// A target of 0 or less gives 100 for a positive count and 0 otherwise.
int achievementPercentage(int count, int target) {
    if (target <= 0) {
        return count > 0 ? 100 : 0;
    }
    // In whole numbers: a quotient in floating point cuts 29 of 100 to 28.
    const std::int64_t percent = std::int64_t{count} * 100 / target;
    // 150 of 100 is capped to 100, and a negative count gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

namespace {

// The kinds whose amounts the client adds itself when a reward is taken.
bool clientAppliesReward(int32_t kind) {
    return kind >= kGiftEnergy && kind <= kGiftHonour;
}

}  // namespace

// Takes the rewards that claimAchievement leaves out, so running both adds each non-zero reward
// once.
void applyServerAchievementRewards(xUserGameInfo& player, const AchievementTemplate& row) {
    for (const auto& [type, count] : {std::pair{row.gifttype1, row.giftcnt1}, std::pair{row.gifttype2, row.giftcnt2}}) {
        if (count != 0 && !clientAppliesReward(type)) {
            addGiftAmount(player, type, count);
        }
    }
}

void claimAchievement(xUserGameInfo& player, xAchievementList& progress, const AchievementTemplate& row) {
    for (const auto& [type, count] : {std::pair{row.gifttype1, row.giftcnt1}, std::pair{row.gifttype2, row.giftcnt2}}) {
        if (count != 0 && clientAppliesReward(type)) {
            addGiftAmount(player, type, count);
        }
    }
    // The progress count is not reset, so the next level's target is measured against the same
    // running total: with 10 counted, targets of 5 and 10 are both met.
    for (xAchievement& record : progress.achievements) {
        if (record.at == row.achievementtype) {
            ++record.tgll;
            return;
        }
    }
}

}  // namespace rules
