/*
 * Each need is matched with the player's items and the item table to fill the slot at the same
 * index, while the ruby price of the missing pieces is summed over the slots. Spending is a
 * separate step that works from the same needs and does not consult the view.
 */
#include "data/rules/Materials.h"

#include <algorithm>
#include <cstdint>

#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {

int32_t materialSourceDungeon(const ItemTemplate& row, int32_t limit) {
    // For a drop range of 10 to 30, a limit of 20 gives dungeon 20, a limit of 50 gives 30, and a
    // limit of 5 falls below the start and gives none.
    const int32_t last = std::min(row.getenddungeon, limit);
    if (row.getenddungeon == 0 || last < row.getstartdungeon || last <= 0) {
        return kNoSourceDungeon;
    }
    return last;
}

bool MaterialView::complete() const {
    return std::all_of(slots.begin(), slots.end(), [](const MaterialSlot& slot) { return slot.complete(); });
}

MaterialView viewMaterials(const xUserGameInfo& player, const xTemplateData& store, const MaterialNeeds& needs,
                           int32_t clearedDungeon) {
    MaterialView view;
    int64_t price = 0;
    for (size_t index = 0; index < needs.size(); ++index) {
        const MaterialNeed& need = needs[index];
        if (need.itemNo == 0 || need.count <= 0) {
            continue;
        }
        MaterialSlot& slot = view.slots[index];
        slot.inUse = true;
        slot.itemNo = need.itemNo;
        slot.needed = need.count;
        const xOwnItem* mine = player.getOwnItemAtItemNo(need.itemNo);
        // Capping at the need keeps a surplus from making the missing count below negative, which
        // would lower the price of the other slots.
        slot.owned = std::clamp(mine != nullptr ? mine->cnt : 0, 0, need.count);
        const ItemTemplate* row = store.find<ItemTemplate>(need.itemNo);
        if (row == nullptr) {
            continue;
        }
        slot.listed = true;
        slot.name = row->name;
        slot.itemType = row->itemtype;
        slot.icon = row->imgpath;
        slot.searchDungeon = materialSourceDungeon(*row, clearedDungeon);
        // The sum is 64-bit so that it cannot wrap before the cap below; a negative piece price
        // counts as 0.
        price += int64_t{slot.needed - slot.owned} * std::max(row->istancebuyruby, 0);
    }
    view.rubyPrice = static_cast<int32_t>(std::min<int64_t>(price, INT32_MAX));
    return view;
}

void spendMaterials(xUserGameInfo& player, const MaterialNeeds& needs) {
    for (const MaterialNeed& need : needs) {
        if (need.itemNo != 0) {
            takeFromFirstItem(player, need.itemNo, need.count);
        }
    }
}

}  // namespace rules
