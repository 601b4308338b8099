/*
 * Turns crafting, plating and emblem recipes into six places of item and count, works out what a
 * popup shows of them, and applies the upgrades to the player. The three upgrade functions share
 * one order: check the hero, the item, the table rows and the materials, and only then take the
 * materials and raise the item or emblem. A refused upgrade therefore leaves the player unchanged.
 * Item pointers found during the checks must not be used once materials have been taken from the
 * same list.
 */
#include "data/rules/Recipes.h"

#include <algorithm>

#include "data/rules/EquipmentSlots.h"
#include "data/rules/Inventory.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// Stacks are not added up: with a first stack of 3 and a second of 4, a need of 5 is not met.
int32_t firstStackCount(const xUserGameInfo& player, int32_t itemNo) {
    const xOwnItem* mine = player.getOwnItemAtItemNo(itemNo);
    return mine != nullptr ? mine->cnt : 0;
}

// Every place of the recipe is held in full on the first own item of its number, as the popups count.
bool holdsAll(const xUserGameInfo& player, const RecipeEntries& entries) {
    // A recipe whose places are all empty passes, so the callers must rule out a missing table row
    // before they ask.
    return std::all_of(entries.begin(), entries.end(), [&](const RecipeEntry& entry) {
        return entry.itemNo == 0 || firstStackCount(player, entry.itemNo) >= entry.count;
    });
}

// Gives a pointer into the hero, so that reading and raising an emblem share one mapping from kind
// to field. Another kind gives null, which callers must test.
int32_t* emblemField(xOwnHero& hero, int32_t kind) {
    switch (kind) {
        case 41:
            return &hero.pel;
        case 42:
            return &hero.sel;
        case 43:
            return &hero.mel;
        case 44:
            return &hero.hel;
        default:
            return nullptr;
    }
}

}  // namespace

bool RecipeView::searchable(int place) const {
    // This also answers for -1, the value of `selected` while nothing is missing.
    if (place < 0 || place >= kRecipePlaces) {
        return false;
    }
    const RecipeMaterial& material = materials[static_cast<size_t>(place)];
    // The limit itself is within reach: with a limit of 30, a source in dungeon 30 can be searched
    // and one in 31 cannot.
    return material.missing() && material.sourceDungeon <= limit(place);
}

// Differs from searchable only at place 0, which can be picked as Searchable and still not lead to
// the map when `firstSearchable` is false.
bool RecipeView::offersSearch(int place) const {
    return searchable(place) && (place != 0 || reach.firstSearchable);
}

RecipeView viewRecipe(const xUserGameInfo& player, const xTemplateData& store, const RecipeEntries& entries,
                      const RecipeReach& reach) {
    RecipeView view;
    // Must be set before the loops, since limit() and searchable() read the reach from the view.
    view.reach = reach;
    for (int place = 0; place < kRecipePlaces; ++place) {
        const RecipeEntry& entry = entries[static_cast<size_t>(place)];
        const ItemTemplate* row = entry.itemNo != 0 ? store.find<ItemTemplate>(entry.itemNo) : nullptr;
        // An empty place, or a number without a table row, keeps its defaults; with `valid` false
        // it never counts as missing.
        if (row == nullptr) {
            continue;
        }
        RecipeMaterial& material = view.materials[static_cast<size_t>(place)];
        material.valid = true;
        material.name = row->name;
        material.itemNo = entry.itemNo;
        material.itemType = row->itemtype;
        material.imagePath = row->imgpath;
        // Kept at 0 or above because std::clamp on the next line needs an upper bound not below
        // its lower one. With 8 owned and 5 needed, the popup shows 5.
        material.needCount = std::max(entry.count, 0);
        material.ownCount = std::clamp(firstStackCount(player, entry.itemNo), 0, material.needCount);
        material.sourceDungeon = materialSourceDungeon(*row, view.limit(place));
    }
    // Runs after all materials are filled in. Each missing place overwrites the selection until a
    // searchable one ends the loop: with 1, 3 and 4 missing and only 3 searchable, 3 is selected;
    // with none searchable, 4. With nothing missing, `selected` stays -1 and the pick stays Ready.
    for (int place = 0; place < kRecipePlaces; ++place) {
        if (!view.materials[static_cast<size_t>(place)].missing()) {
            continue;
        }
        view.selected = place;
        view.pick = view.pickOf(place);
        if (view.pick == RecipePick::Searchable) {
            break;
        }
    }
    return view;
}

// The scroll is entered even when the base item has no row; the other places are then empty.
RecipeEntries craftRecipe(const xTemplateData& store, int32_t baseItemNo, int32_t scrollItemNo) {
    RecipeEntries entries{};
    entries[0] = {scrollItemNo, 1};
    if (const ItemTemplate* row = store.find<ItemTemplate>(baseItemNo)) {
        entries[1] = {row->makeitem1, row->makeitem1cnt};
        entries[2] = {row->makeitem2, row->makeitem2cnt};
        entries[3] = {row->makeitem3, row->makeitem3cnt};
        entries[4] = {row->makeitem4, row->makeitem4cnt};
        entries[5] = {row->makeitem5, row->makeitem5cnt};
    }
    return entries;
}

RecipeEntries platingRecipe(const xTemplateData& store, int32_t platingLevel) {
    const PlatingLvTemplate* row = store.find<PlatingLvTemplate>(platingLevel);
    // The row of level n holds the cost of going from n to n + 1, so the highest level gives an
    // empty recipe even if the table has a row for it.
    if (row == nullptr || platingLevel >= store.setting().maxplatinglevel) {
        return {};
    }
    return {{{row->platingitem1, row->platingitem1s},
             {row->platingitem2, row->platingitem2s},
             {row->platingitem3, row->platingitem3s},
             {row->platingitem4, row->platingitem4s},
             {row->platingitem5, row->platingitem5s},
             {row->platingitem6, row->platingitem6s}}};
}

RecipeEntries emblemRecipe(const xTemplateData& store, int32_t scrollItemNo) {
    const ItemTemplate* row = store.find<ItemTemplate>(scrollItemNo);
    if (row == nullptr) {
        return {};
    }
    return {{{row->emblemscrollitem1, row->emblemscrollitem1cnt},
             {row->emblemscrollitem2, row->emblemscrollitem2cnt},
             {row->emblemscrollitem3, row->emblemscrollitem3cnt},
             {row->emblemscrollitem4, row->emblemscrollitem4cnt},
             {row->emblemscrollitem5, row->emblemscrollitem5cnt},
             {row->emblemscrollitem6, row->emblemscrollitem6cnt}}};
}

int32_t craftedStrengthen(int32_t strengthen) {
    return std::max(strengthen - kCraftLevelDrop, 0);
}

// For levels from 0 up, the drop and what craftedStrengthen leaves add up to the old level: 12
// gives 5 and 7, while 3 gives 3 and 0.
int32_t craftLevelDrop(int32_t strengthen) {
    return std::clamp(strengthen, 0, kCraftLevelDrop);
}

bool craftEquipment(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo, int32_t ownItemNo,
                    int32_t newOwnItemNo) {
    xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo);
    const xOwnItem* base = player.getOwnItemAtOwnerItemNo(ownItemNo);
    if (hero == nullptr || base == nullptr) {
        return false;
    }
    const ItemTemplate* row = store.find<ItemTemplate>(base->in);
    // Being owned is not enough: the slot of the item's type must hold this very own number,
    // because that slot is rewritten below.
    if (row == nullptr || row->makescroll == 0 || row->makeitemno == 0 ||
        wornInSlot(*hero, row->itemtype) != ownItemNo) {
        return false;
    }
    const int32_t productNo = row->makeitemno;
    const ItemTemplate* product = store.find<ItemTemplate>(productNo);
    // The new own number must belong to the product and be unused, as own numbers are what the
    // worn slots and lookups go by.
    if (product == nullptr || hero->lv < product->equiplv || numbering::ownItemTemplate(newOwnItemNo) != productNo ||
        player.getOwnItemAtOwnerItemNo(newOwnItemNo) != nullptr) {
        return false;
    }
    const RecipeEntries entries = craftRecipe(store, base->in, row->makescroll);
    if (!holdsAll(player, entries)) {
        return false;
    }
    for (const RecipeEntry& entry : entries) {
        if (entry.itemNo != 0) {
            takeFromFirstItem(player, entry.itemNo, entry.count);
        }
    }
    // The list changed under the pointer: find the base item again.
    xOwnItem* item = player.getOwnItemAtOwnerItemNo(ownItemNo);
    // The piece is rewritten in place, so values not set here, such as its plating level, carry
    // over. The hero's slot must get the new own number too, or it would still name one the list
    // no longer has. `row` is still the base item's row, whose slot was checked above.
    item->in = productNo;
    item->on = newOwnItemNo;
    item->de = craftedStrengthen(item->de);
    *wornField(*hero, row->itemtype) = newOwnItemNo;
    player.ownItemsChanged();
    markMakeCollection(player, store, productNo);
    return true;
}

void markMakeCollection(xUserGameInfo& player, const xTemplateData& store, int32_t productNo) {
    const ItemTemplate* product = store.find<ItemTemplate>(productNo);
    if (product == nullptr) {
        return;
    }
    // The level is a column and not the key, so the rows are searched one position after another
    // and the first match counts.
    const auto rowOf = [&](int32_t level) -> const EncyclopediaTemplate* {
        const int rows = store.block<EncyclopediaTemplate>().capacity();
        for (int position = 0; position < rows; ++position) {
            const EncyclopediaTemplate* row = store.find<EncyclopediaTemplate>(position);
            if (row != nullptr && row->equiplv == level) {
                return row;
            }
        }
        return nullptr;
    };
    const auto entryOf = [&](int32_t level) -> xMakeEncyclopedia* {
        auto it = std::find_if(player.makeEncyclopedia.begin(), player.makeEncyclopedia.end(),
                               [&](const xMakeEncyclopedia& entry) { return entry.eqlv == level; });
        return it != player.makeEncyclopedia.end() ? &*it : nullptr;
    };
    const int32_t current = player.ui.meeqlv;
    const EncyclopediaTemplate* row = rowOf(current);
    xMakeEncyclopedia* entry = entryOf(current);
    // The player's current collection level needs both its row and its entry; otherwise nothing is
    // marked, even for a product of a higher level.
    if (row == nullptr || entry == nullptr) {
        return;
    }
    // At collection level 20, a level 30 product uses the row and entry of 30, and `meeqlv` itself
    // stays 20. A level 10 product is compared with the row of 20 and marks something only if its
    // number stands there.
    if (current < product->equiplv) {
        row = rowOf(product->equiplv);
        if (row == nullptr) {
            return;
        }
        entry = entryOf(product->equiplv);
        if (entry == nullptr) {
            player.makeEncyclopedia.push_back({.eqlv = product->equiplv});
            // Taken after the push_back, since growing the list can move its entries.
            entry = &player.makeEncyclopedia.back();
        }
    }
    const int32_t hero = player.ui.mhn;
    // The weapon column follows the main hero's number: 1 and 2, 3 and 4, then 5 and 6. Numbers
    // outside 1 to 6 also get a column here, but the range test below keeps them from marking a
    // weapon.
    const int32_t weapon = hero <= 2 ? row->assassinweapon : hero <= 4 ? row->paladinweapon : row->archerweapon;
    // Only ever sets a mark, so crafting the same product again changes nothing.
    const auto mark = [&](int32_t field, int32_t& made) {
        if (field == productNo) {
            made = 1;
        }
    };
    if (hero >= 1 && hero <= 6) {
        mark(weapon, entry->bmw);
    }
    mark(row->helmet, entry->bmh);
    mark(row->armor, entry->bma);
    mark(row->shoes, entry->bms);
    mark(row->necklace, entry->bmn);
    mark(row->ring, entry->bmr);
    if (entry->bmw == 1 && entry->bmh == 1 && entry->bma == 1 && entry->bms == 1 && entry->bmn == 1 &&
        entry->bmr == 1) {
        entry->rst = 1;
    }
}

bool plateEquipment(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo, int32_t ownItemNo) {
    const xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo);
    const xOwnItem* item = player.getOwnItemAtOwnerItemNo(ownItemNo);
    if (hero == nullptr || item == nullptr) {
        return false;
    }
    const ItemTemplate* row = store.find<ItemTemplate>(item->in);
    // The row of the level the item has now, which gives both the player level required and the
    // materials.
    const PlatingLvTemplate* level = store.find<PlatingLvTemplate>(item->plv);
    if (row == nullptr || level == nullptr || wornInSlot(*hero, row->itemtype) != ownItemNo ||
        item->plv >= store.setting().maxplatinglevel || player.ui.mhlv < level->mainherolevel) {
        return false;
    }
    const RecipeEntries entries = platingRecipe(store, item->plv);
    // The full count of the first material must be held here, although only one piece of it is
    // taken.
    if (!holdsAll(player, entries)) {
        return false;
    }
    for (size_t place = 1; place < entries.size(); ++place) {
        if (entries[place].itemNo != 0) {
            takeFromFirstItem(player, entries[place].itemNo, entries[place].count);
        }
    }
    // One piece of the first material, whatever its count says.
    if (entries[0].itemNo != 0) {
        takeFromFirstItem(player, entries[0].itemNo, 1);
    }
    // Looked up again because `item` was found before the materials left the list.
    player.getOwnItemAtOwnerItemNo(ownItemNo)->plv += 1;
    player.ownItemsChanged();
    return true;
}

int32_t emblemLevel(const xOwnHero& hero, int32_t kind) {
    // The const_cast only lets emblemField serve a const hero; the field is read and not written.
    const int32_t* field = emblemField(const_cast<xOwnHero&>(hero), kind);
    return field != nullptr ? *field : 0;
}

// With `needemblemlv` 3, an increment of 2 and `maxemblemlv` 10, levels 3 to 8 fit; 9 would end at
// 11. The sum is made in 64 bits so that it cannot overflow.
bool emblemScrollFits(const xTemplateData& store, int32_t scrollItemNo, int32_t kind, int32_t level) {
    const ItemTemplate* row = store.find<ItemTemplate>(scrollItemNo);
    return row != nullptr && numbering::itemCategory(scrollItemNo) == numbering::kEmblemScroll &&
           row->itemtype == kind && row->needemblemlv <= level &&
           static_cast<int64_t>(level) + row->emblemlvincrement <= row->maxemblemlv;
}

std::optional<int32_t> upgradeEmblem(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo,
                                     int32_t scrollOwnItemNo) {
    xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo);
    const xOwnItem* scroll = player.getOwnItemAtOwnerItemNo(scrollOwnItemNo);
    if (hero == nullptr || scroll == nullptr || scroll->cnt < 1) {
        return std::nullopt;
    }
    // Copied out because `scroll` may no longer be valid once materials are taken.
    const int32_t scrollNo = scroll->in;
    const ItemTemplate* row = store.find<ItemTemplate>(scrollNo);
    // Points into the hero and not into the item list, so it still holds after the materials and
    // the scroll are gone.
    int32_t* level = row != nullptr ? emblemField(*hero, row->itemtype) : nullptr;
    if (level == nullptr || !emblemScrollFits(store, scrollNo, row->itemtype, *level)) {
        return std::nullopt;
    }
    const RecipeEntries entries = emblemRecipe(store, scrollNo);
    if (!holdsAll(player, entries)) {
        return std::nullopt;
    }
    for (const RecipeEntry& entry : entries) {
        if (entry.itemNo != 0) {
            takeFromFirstItem(player, entry.itemNo, entry.count);
        }
    }
    // Taken by own number, so the piece comes off the very stack the caller named and not off the
    // first one of that item.
    removeOwnItem(player, scrollOwnItemNo, 1);
    *level += row->emblemlvincrement;
    player.ownItemsChanged();
    return *level;
}

}  // namespace rules
