// What the strengthen tab shows for one hero, worked out apart from drawing: the name, job and level, and for
// each of the six slots (in the tab's order: helmet, weapon, shoes, necklace, armour, ring) the item, its
// texts, the level on its box and what the strengthen button offers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/rules/Strengthen.h"
#include "hero/HeroPanel.h"

class TextDictionary;
class xTemplateData;
class xUserGameInfo;
struct xOwnHero;

inline constexpr std::array<int32_t, 6> kStrengthenSlotTypes{13, 11, 14, 16, 12, 15};
inline constexpr int kStrengthenWeaponPosition = 1;

struct StrengthenSlotInfo {
    int32_t slotType = 0;
    int32_t ownItemNo = 0;  // 0: the slot is empty
    int32_t itemNo = 0;
    int32_t plating = 0;
    rules::StrengthenState state = rules::StrengthenState::Empty;
    int32_t cost = 0;
    std::string icon;
    std::string title;
    std::string levelLine;
    std::string status;
    std::string costLine;
    std::string levelNumber;  // on the slot's box; empty for an empty slot
};

using StrengthenCharacterInfo = HeroPanel<StrengthenSlotInfo, kStrengthenSlotTypes.size()>;

// The slot of the hero's equipment at a position of the tab.
StrengthenSlotInfo strengthenSlotInfo(const xUserGameInfo& player, const xTemplateData& store,
                                      const TextDictionary& texts, const xOwnHero& hero, int position);
// The record of the hero at that index of the player's list; the first one shows the player's name.
StrengthenCharacterInfo strengthenCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                                const TextDictionary& texts, int heroIndex);
