#include "data/rules/Inventory.h"

#include <algorithm>
#include <vector>

#include "data/state/UserGameInfo.h"

namespace rules {

int64_t freeBagSlots(const xUserGameInfo& player) {
    return static_cast<int64_t>(player.ui.osc) - static_cast<int64_t>(player.slotItems.size());
}

int64_t ownedCount(const xUserGameInfo& player, int32_t templateNo) {
    int64_t count = 0;
    for (const xOwnItem& item : player.ownItems) {
        if (item.in == templateNo) {
            count += item.cnt;
        }
    }
    return count;
}

bool removeOwnItem(xUserGameInfo& player, int32_t ownItemNo, int32_t count) {
    xOwnItem* item = player.getOwnItemAtOwnerItemNo(ownItemNo);
    if (item == nullptr || count < 0 || item->cnt < count) {
        return false;
    }
    item->cnt -= count;
    if (item->cnt == 0 && count > 0) {
        std::erase_if(player.ownItems, [&](const xOwnItem& owned) { return owned.on == ownItemNo; });
    }
    player.ownItemsChanged();
    return true;
}

bool consumeItem(xUserGameInfo& player, int32_t templateNo, int32_t count) {
    if (count < 0 || ownedCount(player, templateNo) < count) {
        return false;
    }
    // An item emptied here goes; one that already held nothing before stays as the server sent it.
    std::vector<int32_t> emptied;
    int32_t remaining = count;
    for (xOwnItem& item : player.ownItems) {
        if (item.in != templateNo || remaining == 0 || item.cnt <= 0) {
            continue;
        }
        const int32_t taken = std::min(item.cnt, remaining);
        item.cnt -= taken;
        remaining -= taken;
        if (item.cnt == 0) {
            emptied.push_back(item.on);
        }
    }
    std::erase_if(player.ownItems, [&](const xOwnItem& owned) {
        return std::find(emptied.begin(), emptied.end(), owned.on) != emptied.end();
    });
    player.ownItemsChanged();
    return true;
}

}  // namespace rules
