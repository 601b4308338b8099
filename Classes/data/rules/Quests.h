// The quest rules: which of the player's quests the village shows, what accepting and completing a quest
// opens, and what completing it gives. The village applies them before it sends the request, and the local
// server applies the same rules when the request arrives, so both agree on the result.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class xTemplateData;
class xUserGameInfo;
struct QuestTemplate;
struct xUserInfo;
struct xQuestStatus;

namespace rules {

// Progress states of a quest ("ps").
inline constexpr int32_t kQuestOffered = 1;
inline constexpr int32_t kQuestAccepted = 2;
inline constexpr int32_t kQuestHidden = 3;
inline constexpr int32_t kQuestDone = 4;  // the mission is done, the reward not yet taken
inline constexpr int32_t kQuestFinished = 5;

// Quest kinds ("questtype").
inline constexpr int32_t kQuestNormalDungeon = 0;
inline constexpr int32_t kQuestMain = 1;
inline constexpr int32_t kQuestFunction = 2;  // a function opening, led by a tutorial
inline constexpr int32_t kQuestBossDungeon = 3;

// Mission kinds ("missiontype"): 4 is done by entering its dungeon once, whatever the progress says.
inline constexpr int32_t kMissionFinishAtOnce = 4;

// Missions fought in a dungeon: confirming such a quest opens the dungeon map at "missionparam1".
bool isDungeonMission(int32_t missionType);

// One quest of the player's list that the village shows: its position in the list and its values.
struct ShowQuestData {
    int32_t index = -1;
    int32_t questNo = 0;
    int32_t state = 0;
    int32_t progress = 0;
};

// The quests the village may show, in list order: offered, accepted or done, of a known kind, and a dungeon
// quest only once the player has cleared (normal) or opened (boss) its dungeon.
std::vector<ShowQuestData> shownQuests(const xUserGameInfo& player, const xTemplateData& store);

// The quest column: of the shown quests at most one per kind, the last of its kind, in the order main,
// function opening (only from its level on), normal dungeon, boss dungeon.
std::vector<ShowQuestData> questColumn(const std::vector<ShowQuestData>& shown, const xUserGameInfo& player,
                                       const xTemplateData& store);

// The progress values that quests raise, each only upwards and never to 0.
struct QuestOpenings {
    int32_t function = 0;       // "ofn"
    int32_t normalDungeon = 0;  // "londn"
    int32_t bossDungeon = 0;    // "lobdn"
};
QuestOpenings acceptOpenings(const QuestTemplate& quest);
QuestOpenings completeOpenings(const QuestTemplate& quest);
void raiseProgress(int32_t& ofn, int32_t& londn, int32_t& lobdn, const QuestOpenings& openings);

// The quests offered when this one is completed: the main follow-up and the side quests, 0s left out.
std::vector<int32_t> followUpQuests(const QuestTemplate& quest);
// Adds the quest to the player's list as offered; one already in the list (and quest 0) stays as it is.
void offerQuest(xUserGameInfo& player, int32_t questNo);

// Bag slots the reward items need (1 or 2), and whether they fit: the reward item is given only when the
// open slots leave room for all of them.
int32_t rewardSlotsNeeded(const QuestTemplate& quest);
bool rewardFits(const QuestTemplate& quest, int32_t openSlots, int32_t usedSlots);

// Accepting on the player state: the quest's status becomes accepted and the quest's openings come.
void acceptQuest(xQuestStatus& status, xUserInfo& user, const QuestTemplate& quest);

struct QuestCompletion {
    bool mainHeroLevelRose = false;
    int32_t rewardOwnItemNo = 0;  // the own item the first reward item went to; 0 when none was given
};

// Completing the quest at `index` of the player's list: finished, its openings, the follow-up quests
// offered, the gold, the experience of the placed heroes (capped) with their level rises and the player
// level following the main hero, and the first reward item when the bag has room.
QuestCompletion completeQuest(xUserGameInfo& player, const xTemplateData& store, int32_t index,
                              const QuestTemplate& quest);

// A dungeon battle's or sweep's quest progress, which the server sends as increments: each quest number
// above 0 that the player holds grows by its increment (never below 0); reaching its mission's target marks
// it done at the target, and so does a quest whose mission is done at once.
void applyBattleQuestProgress(xUserGameInfo& player, const xTemplateData& store, const std::array<int32_t, 3>& quests,
                              const std::array<int32_t, 3>& progress);

}  // namespace rules
