// The achievement list: one row per achievement kind that the player's level has opened, with the next
// level to reach, the progress towards it and what the row offers (the reward, a jump, or nothing more).
// The achievement screen and the local server read the same rows and apply a claimed reward alike.
#pragma once

#include <cstdint>
#include <vector>

struct AchievementTemplate;
struct xAchievementList;
class xTemplateData;
class xUserGameInfo;

namespace rules {

inline constexpr int kAchievementKinds = 51;  // kinds 0 to 50

enum class AchievementState {
    Finished = 0,  // every level taken
    Running = 1,
    RunningWithMove = 2,  // running, and its row names a screen to jump to
    RewardReady = 3,
};

struct AchievementData {
    int listIndex = -1;  // the kind's position in the progress list; -1 without a server record
    int kind = 0;
    int count = 0;  // progress towards the next level's target
    int level = 0;  // levels taken
    AchievementState state = AchievementState::Running;
};

struct AchievementRows {
    std::vector<AchievementData> rows;  // highest state first: ready, move, running, finished
    int readyCount = 0;
};

// The rows the player sees, walking the kinds 0 to 50 against the server's records in the order sent.
AchievementRows achievementRows(const xAchievementList& progress, const xTemplateData& store, int32_t userLevel);

// The table row of the level after `levelsTaken` of the kind; null when every level is taken.
const AchievementTemplate* nextAchievementLevel(const xTemplateData& store, int kind, int levelsTaken);
// The row of the level last taken (the first level when none is).
const AchievementTemplate* lastAchievementLevel(const xTemplateData& store, int kind, int levelsTaken);

// The percentage of the count over the target, capped at 100 and cut to a whole number (0 for a target of 0).
int achievementPercentage(int count, int target);

// Applies the row's two rewards to the player (kinds 3 to 9 change the player's numbers; the others are
// the server's to apply) and counts the level taken in the progress list.
void claimAchievement(xUserGameInfo& player, xAchievementList& progress, const AchievementTemplate& row);
// What the server applies beyond claimAchievement: the rewards of the other amount kinds (the divine and
// soul stones). The client learns of them with the next player state.
void applyServerAchievementRewards(xUserGameInfo& player, const AchievementTemplate& row);

}  // namespace rules
