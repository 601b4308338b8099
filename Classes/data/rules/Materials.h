// The four materials that a table row asks for (an airship level, a remodel level, the opening of a ruin): what
// the player owns of each, capped at the need, the dungeon where a missing one can be won, and what the missing
// pieces cost in ruby, "istancebuyruby" a piece. A slot whose item is 0 or whose need is 0 is empty: it costs
// nothing, counts as complete and is not drawn. A needed item without a table row is still counted and shown
// by its count, but it has no name, picture, price or source.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class xTemplateData;
class xUserGameInfo;
struct ItemTemplate;

namespace rules {

// The source dungeon of a material that no reachable dungeon drops.
inline constexpr int32_t kNoSourceDungeon = 999999;
inline constexpr const char* kEmptyItemImage = "Item/item_icon_none.png";
inline constexpr int kMaterialSlots = 4;

// The highest dungeon of the item's drop range ("getstartdungeon" to "getenddungeon") that the limit reaches;
// kNoSourceDungeon for an item that drops nowhere within it.
int32_t materialSourceDungeon(const ItemTemplate& row, int32_t limit);

struct MaterialNeed {
    int32_t itemNo = 0;  // 0: an empty slot
    int32_t count = 0;
};
using MaterialNeeds = std::array<MaterialNeed, kMaterialSlots>;

// One slot as the popups show it.
struct MaterialSlot {
    bool inUse = false;
    bool listed = false;  // the item has a table row
    std::string name;
    int32_t itemNo = 0;
    int32_t itemType = 0;
    std::string icon = kEmptyItemImage;
    int32_t owned = 0;  // pieces of the first own item of that number, never above `needed`
    int32_t needed = 0;
    int32_t searchDungeon = kNoSourceDungeon;

    bool complete() const { return !inUse || owned >= needed; }
    // Missing, and a dungeon the player has cleared drops it.
    bool searchable() const { return !complete() && searchDungeon != kNoSourceDungeon; }
};

struct MaterialView {
    std::array<MaterialSlot, kMaterialSlots> slots;
    int32_t rubyPrice = 0;  // the missing pieces, each at its item's "istancebuyruby"

    bool complete() const;
};

// The slots of the needs against the player's items; `clearedDungeon` bounds the search ("lcndn").
MaterialView viewMaterials(const xUserGameInfo& player, const xTemplateData& store, const MaterialNeeds& needs,
                           int32_t clearedDungeon);

// Takes every need from the first own item of its number, never below 0 (what was missing was paid in ruby).
void spendMaterials(xUserGameInfo& player, const MaterialNeeds& needs);

}  // namespace rules
