// What the equipment hub shows of one hero: the six slots with their states (data/rules/EquipmentSlots.h)
// and the panel texts of each, the name, job, stats and experience. Built once per hero when the hub is
// built, from the player state and the tables; nothing here draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/rules/EquipmentSlots.h"

struct xOwnHero;

struct InventorySlotInfo {
    rules::EquipmentSlotView view;
    std::string iconPath;  // the worn item's icon, or the empty slot's
    std::string title;     // the panel's title, detail and status lines
    std::string detail;
    std::string status;
    bool statusIsAdvice = false;  // the status line says what to do (orange), not what the item gives (green)
    std::string strengthenText;   // "%d" of the worn item's strengthen level
};

struct InventoryCharacterInfo {
    int32_t heroNo = 0;
    int32_t job = 0;
    std::string name;  // the player's name for the first hero
    std::string jobText;
    std::string levelText;
    std::string powerText, specialText, magicText;
    float experiencePercent = 0;
    std::string experienceText;  // empty when the level has no row
    std::array<InventorySlotInfo, 6> slots;

    // The hero at that index of the player's list.
    static InventoryCharacterInfo build(const xOwnHero& hero, bool firstHero);
};

// The text key of a job's name (0 to 4); empty for another.
const char* jobTextKey(int32_t job);
// The shop button's label and the market goods that the hub's shop button opens for an empty slot.
const char* shopLabelKey(int32_t slotType, int32_t job);
int32_t shopGoodsCode(int32_t slotType, int32_t job);
