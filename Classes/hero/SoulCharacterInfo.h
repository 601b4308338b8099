// What the soul tab shows for one hero, worked out apart from drawing: the name, job and level, and for each
// of the eight soul slots its pictures, its texts and the state that decides the buttons under the panel.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/SoulDescription.h"
#include "data/rules/Souls.h"
#include "hero/HeroPanel.h"

class TextDictionary;
class xTemplateData;
class xUserGameInfo;
struct xOwnHero;
struct xOwnItem;

// The buttons a slot offers; the numbers are the tab's button types.
enum class SoulSlotState : int32_t {
    NoneFits = 0,     // open and empty, no unworn soul fits: the label "common_135" and no button
    CanEquip = 1,     // open and empty, an unworn soul fits: equip
    Locked = 2,       // no button
    WornSpare = 3,    // a soul is worn and unworn souls exist: absorb and take off
    WornNoSpare = 4,  // a soul is worn and none is unworn: take off in the middle
};

struct SoulSlotInfo {
    SoulSlotState state = SoulSlotState::Locked;
    bool hasSoul = false;
    bool locked = true;
    int32_t ownItemNo = 0;
    std::string background;
    std::string picture;  // "Item/item_icon_none.png" for an empty slot
    std::string ring;
    std::string title;
    std::string levelLine;
    std::string bonus;
    std::string footnote;
    std::string levelText;  // on the slot's badge; empty without a soul
};

using SoulCharacterInfo = HeroPanel<SoulSlotInfo, rules::kSoulSlots>;

SoulSlotInfo soulSlotInfo(const xUserGameInfo& player, const xTemplateData& store, const TextDictionary& texts,
                          const xOwnHero& hero, int slot);
// The record of the hero at that index of the player's list; the first one shows the player's name.
SoulCharacterInfo soulCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                    const TextDictionary& texts, int heroIndex);
