// What the dragon stone tab shows for one hero, worked out apart from drawing: the name, job and level, and for
// each of the six stone slots its state, the stone in it, the panel's title, subtitle and three property lines
// and the colours they take.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/rules/DragonStones.h"
#include "engine/Geometry.h"
#include "hero/HeroPanel.h"

class TextDictionary;
class xTemplateData;
class xUserGameInfo;
struct xOwnHero;

struct DragonStoneSlotInfo {
    rules::DragonStoneSlotState state = rules::DragonStoneSlotState::Locked;
    int32_t ownItemNo = 0;  // the stone in the slot; 0 when empty
    int32_t itemNo = 0;
    int32_t level = 0;
    int32_t infoNo = 0;
    std::string title;
    std::string subtitle;
    std::array<std::string, rules::kStonePropertyCount> properties;
    // Colours the panel sets for the slot; a colour left out keeps what the label had.
    std::optional<eng::Color3B> titleColor;
    std::array<std::optional<eng::Color3B>, rules::kStonePropertyCount> propertyColors;
};

using DragonStoneCharacterInfo = HeroPanel<DragonStoneSlotInfo, rules::kDragonStoneSlotCount>;

// The slot of the hero at index 0 to 5.
DragonStoneSlotInfo dragonStoneSlotInfo(const xUserGameInfo& player, const xTemplateData& store,
                                        const TextDictionary& texts, const xOwnHero& hero, int slot);
// The record of the hero at that index of the player's list; the first one shows the player's name.
DragonStoneCharacterInfo dragonStoneCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                                  const TextDictionary& texts, int heroIndex);
