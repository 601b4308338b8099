// The dungeon map's rules, apart from its drawing: which stages a region shows and which are open or
// cooling down, what a search for a material or a quest points at, which page opens first, the checks
// before a battle or a sweep, and what a sweep's answer does to the player state. The stages' own rules,
// which the server shares, are in data/rules/DungeonStages.h. The map scene asks these; the tests ask them
// without a screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "Common/scenes/CombatArgs.h"

class xTemplateData;
class xUserGameInfo;
struct xCombatData;
struct xUserInfo;

namespace dungeon {

inline constexpr int kStagesPerRegion = 30;
inline constexpr int kStagesPerPage = 8;
inline constexpr int kMaxPages = (kStagesPerRegion + kStagesPerPage - 1) / kStagesPerPage;

// 10000 + 1000 × region index + 100 × kind + stage index, kind 0 normal and 1 boss.
constexpr std::int32_t dungeonNumber(int regionIndex, bool boss, int stageIndex) {
    return 10000 + 1000 * regionIndex + (boss ? 100 : 0) + stageIndex;
}
constexpr int regionIndexOf(std::int32_t dungeonNo) {
    return dungeonNo / 1000 - 10;
}
constexpr int kindOf(std::int32_t dungeonNo) {
    return dungeonNo / 100 % 10;
}
constexpr int stageIndexOf(std::int32_t dungeonNo) {
    return dungeonNo % 100;
}
// A stage index that can stand in a region; server values outside it are refused before they index anything.
constexpr bool isStageIndex(int stage) {
    return stage >= 0 && stage < kStagesPerRegion;
}

// One stage of the shown region and mode.
struct DungeonEnemyInfo {
    std::int32_t nDungeonNo = 0;
    std::int32_t nMainMobNo = 0;
    std::int32_t nMapX = 0;
    std::int32_t nMapY = 0;
    bool bOpen = false;
    bool bCooling = false;
    std::int32_t nFlagType = 0;
};

// The highest dungeon the player may enter in the mode.
std::int32_t enterEnableNo(const xUserInfo& user, bool boss);

// The existing rows of the region and mode, in stage order (index = stage index).
std::vector<DungeonEnemyInfo> regionStages(const xTemplateData& store, const xUserGameInfo& player, int regionIndex,
                                           bool boss, std::int64_t now);

// What a search points at.
struct Search {
    enum class Kind { None, Making, Quest, Airship, Plating };
    Kind kind = Kind::None;
    std::int32_t targetDungeonNo = -1;
    int targetStageIndex = -1;
    std::string name;   // the material's or the quest's heading
    std::string count;  // "owned / needed"
    bool complete = false;
    bool sweepEnable = false;
    // The arguments as the search leaves them: a craft-scroll material clears the item to make, a quest of
    // another region is dropped.
    std::int32_t makeItemNo = -1;
    std::int32_t questNo = -1;
};
Search resolveSearch(const xTemplateData& store, const xUserGameInfo& player, const scenes::DungeonSelect& args,
                     std::int32_t enterEnable);

// The page count: the page of the highest open stage, and one at least.
int pageCount(const std::vector<DungeonEnemyInfo>& stages);
// The page shown first.
int firstPage(const Search& search, int selectedStage, int pages);

// The first failing check before a battle or a sweep of the stage; none when it may start.
enum class EntryRefusal {
    Energy,         // message state 0
    BagFull,        // 1
    Cooling,        // 3
    QuestOffered,   // 4: a boss quest not yet taken
    QuestFinished,  // 5: a boss quest done but not reported
};
std::optional<EntryRefusal> checkEntry(const xTemplateData& store, const xUserGameInfo& player, int regionIndex,
                                       int stageIndex, bool boss, int multiple, std::int64_t now);

// What the small gain label shows after a sweep.
struct SweepGain {
    int energySpent = 0;
    // The material searched for: the count that came, 0 when it did not drop.
    std::int64_t materialCount = 0;
    bool mainHeroLevelUp = false;
};
// Applies a sweep's answer: quests, blessing count, energy, items, experience, gold, points and the
// lucky-ticket record.
SweepGain applySweepAnswer(const xTemplateData& store, xUserGameInfo& player, const xCombatData& answer,
                           const std::array<std::int32_t, 3>& quests, std::int32_t materialItemNo);

// The gain label's two texts: the material count and the energy spent.
std::string gainCountText(std::int64_t count);
std::string gainEnergyText(int energy);

}  // namespace dungeon
