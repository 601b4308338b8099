/*
 * Adds, counts and takes pieces in player.ownItems. addItem lets the caller's type sets choose
 * between stacking and a new own item; taking goes by own item number, by a template's first item
 * or across all its items. Successful changes end in ownItemsChanged, while refusals return before
 * it. Adding or erasing entries can invalidate pointers into the list, so none may be used
 * afterwards.
 */
#include "data/rules/Inventory.h"

#include <algorithm>
#include <vector>

#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {

int32_t firstFreeOwnItemNo(const xUserGameInfo& player, int32_t templateNo) {
    int32_t own = numbering::ownItemNo(templateNo, 0);
    // One pass is enough only because the numbers ascend: with serials 0, 1 and 3 held, own moves
    // to 2 and stays there. In the order 1, 0 it would stop at 1, which is taken.
    for (const xOwnItem& item : player.ownItems) {
        if (item.on == own) {
            ++own;
        }
    }
    // Past serial 999 the number would name another template's item.
    return numbering::ownItemTemplate(own) == templateNo ? own : 0;
}

xOwnItem addItem(xUserGameInfo& player, const xTemplateData& store, int32_t templateNo, int32_t count,
                 const ItemAdding& adding) {
    const ItemTemplate* row = store.find<ItemTemplate>(templateNo);
    if (row == nullptr || count <= 0) {
        return {};
    }
    xOwnItem added;
    if (adding.stacking.contains(row->itemtype)) {
        if (xOwnItem* mine = player.getOwnItemAtItemNo(templateNo)) {
            added = *mine;
            // The answer carries the pieces added, not the stack's total: 3 added to a stack of 7
            // leaves 10 there and answers 3.
            added.cnt = count;
            for (xOwnItem& stack : player.ownItems) {
                // With everyStack each stack receives the full count, not a part of it: adding 3
                // to stacks of 7 and 2 gives 10 and 5. Without it, only the first one found grows.
                if (stack.in == templateNo && (adding.everyStack || &stack == mine)) {
                    support::addSaturating(stack.cnt, count);
                }
            }
        } else {
            added = {.on = numbering::ownItemNo(templateNo, 0), .in = templateNo, .cnt = count};
            player.ownItems.push_back(added);
        }
    } else if (adding.single.contains(row->itemtype)) {
        const int32_t own = firstFreeOwnItemNo(player, templateNo);
        if (own == 0) {
            return {};
        }
        const bool soul = row->itemtype == kSoulType;
        // A soul ignores the count: asking for 5 still adds one piece.
        added = {.on = own, .in = templateNo, .cnt = soul ? 1 : count, .de = soul ? row->souldegree : 0};
        player.ownItems.push_back(added);
        // The soul's slot record carries the same own item number, which links the two.
        if (soul) {
            player.slotDisks.push_back({.on = own, .cnt = 0});
        }
    } else {
        return {};
    }
    player.ownItemsChanged();
    return added;
}

int64_t freeBagSlots(const xUserGameInfo& player) {
    // Widened before subtracting, so the result is signed: 20 opened slots with 23 in use give -3.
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
    // Taking 0 pieces from an item already at 0 succeeds and keeps it; only a real take removes an
    // entry.
    if (item->cnt == 0 && count > 0) {
        std::erase_if(player.ownItems, [&](const xOwnItem& owned) { return owned.on == ownItemNo; });
    }
    player.ownItemsChanged();
    return true;
}

void takeFromFirstItem(xUserGameInfo& player, int32_t templateNo, int32_t count) {
    const xOwnItem* mine = player.getOwnItemAtItemNo(templateNo);
    if (mine != nullptr && count > 0) {
        // Asking for 10 where the first item holds 4 takes 4 and removes it; other items of the
        // template are not touched.
        removeOwnItem(player, mine->on, std::clamp(count, 0, mine->cnt));
    }
}

bool consumeItem(xUserGameInfo& player, int32_t templateNo, int32_t count) {
    // Testing the total first means the loop below never has to give up halfway with some pieces
    // already taken.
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
        // Taking 6 from stacks of 3 and 5 empties the first and leaves 2 in the second.
        const int32_t taken = std::min(item.cnt, remaining);
        item.cnt -= taken;
        remaining -= taken;
        if (item.cnt == 0) {
            emptied.push_back(item.on);
        }
    }
    // Erasing waits until the loop is done, since removing entries during it would invalidate its
    // iteration.
    std::erase_if(player.ownItems, [&](const xOwnItem& owned) {
        return std::find(emptied.begin(), emptied.end(), owned.on) != emptied.end();
    });
    player.ownItemsChanged();
    return true;
}

}  // namespace rules
