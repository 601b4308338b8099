// What the emblem tab shows of one hero, worked out apart from drawing when the tab is built: the name, job
// and level texts, and for each of the four emblems its level and bonus, its three texts and the scroll that
// can raise it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/rules/Emblems.h"
#include "hero/HeroPanel.h"

class TextDictionary;
class xTemplateData;
class xUserGameInfo;

// The text keys of the four slots: the max-level text, the name, the stat and the detail.
inline constexpr std::array<const char*, 4> EMBLEM_MAX_UPGRADE_TEXT{"emblemscene_002", "emblemscene_003",
                                                                    "emblemscene_004", "emblemscene_005"};
inline constexpr std::array<const char*, 4> EMBLEM_LV_PREV_TEXT{"emblemscene_006", "emblemscene_007", "emblemscene_008",
                                                                "emblemscene_009"};
inline constexpr std::array<const char*, 4> EMBLEM_STAT_TEXT_ARRAY{"emblemscene_011", "emblemscene_012",
                                                                   "emblemscene_013", "emblemscene_014"};
inline constexpr std::array<const char*, 4> EMBLEM_DETAIL_TEXT_ARRAY{"emblemscene_015", "emblemscene_016",
                                                                     "emblemscene_017", "emblemscene_018"};

struct EmblemSlotInfo {
    std::string title;   // name and level
    std::string stat;    // the bonus
    std::string detail;  // what the emblem does
    int32_t level = 0;
    int32_t bonus = 0;
    rules::EmblemScrollChoice scroll;
};

using EmblemCharacterInfo = HeroPanel<EmblemSlotInfo, rules::kEmblemSlots>;

// The record of the hero at that index of the player's list; the first one shows the player's name.
EmblemCharacterInfo emblemCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                        const TextDictionary& texts, int heroIndex);
