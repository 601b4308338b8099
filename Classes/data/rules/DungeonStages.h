// The dungeon map's rules that change or judge the player's records: which stage may be entered, a cleared
// stage, a resting boss stage and its reset for ruby, the energy a battle costs and the quests it counts.
// The map screen and the battle's answer apply them on the client; the local server's dungeon commands
// apply the same after their own checks.
#pragma once

#include <array>
#include <cstdint>

class xTemplateData;
class xUserGameInfo;
struct xUserInfo;

namespace rules {

// The highest and the first dungeon number among the rows of a region and kind; 0 when it has none.
int32_t highestStage(const xTemplateData& store, int32_t region, int32_t kind);
int32_t firstStage(const xTemplateData& store, int32_t region, int32_t kind);
// The stage after a cleared one: the next of its region while the region's rows go on, else the first of
// the next region when `mayEnterNextRegion` and it has rows. Past the last region, and where nothing
// follows, the cleared stage itself.
int32_t stageAfter(const xTemplateData& store, int32_t cleared, int32_t kind, bool mayEnterNextRegion);
// The highest normal or boss stage the player may enter: the stage after the last cleared one (the first
// stage when none is cleared and the first is open), never above the highest open one.
int32_t enterableStage(const xTemplateData& store, const xUserInfo& user, bool boss);

// The energy of a battle fought `multiple` times over.
int32_t stageEnergy(const xTemplateData& store, bool boss, int32_t multiple);

// A boss stage rests while its raid record's refresh time is not before now.
bool isStageResting(const xUserGameInfo& player, int32_t dungeonNo, int64_t now);
// Boss resets left today: the VIP row's daily count less those used.
int32_t bossResetsLeft(const xTemplateData& store, const xUserGameInfo& player);
int32_t bossResetPrice(const xTemplateData& store);
// A reset is offered: the stage rests, resets are left, and it was not reset today already.
bool isBossResetOffered(const xTemplateData& store, const xUserGameInfo& player, int32_t dungeonNo, int64_t now);
// A boss reset paid with ruby: the stage wakes and may not be reset again before the next daily reset.
// False, and nothing changed, when the player lacks the price.
bool resetBossStage(const xTemplateData& store, xUserGameInfo& player, int32_t dungeonNo);

// A won stage: the last cleared stage of its mode rises to it, and a boss stage rests until the next daily
// reset. Answers the last cleared stage before, and the stage when this was its first clear (else -1).
struct StageClear {
    int32_t previousLastCleared = 0;
    int32_t firstClearNo = -1;
};
StageClear clearStage(xUserGameInfo& player, int32_t dungeonNo, bool boss);

// The first three shown quests in progress whose mission is the stage; 0 for missing ones.
std::array<int32_t, 3> stageQuests(const xTemplateData& store, const xUserGameInfo& player, int32_t dungeonNo);

}  // namespace rules
