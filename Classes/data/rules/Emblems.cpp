/*
 * Picks the scroll that can raise each of a hero's four emblems, and reads the bonus and scroll
 * grade that go with an emblem level. A slot is an index into kEmblemSlotKinds and a kind is the
 * item type of the scrolls; emblemSlotOfKind turns the second into the first. emblemScrollChoices
 * goes through the bag first and then searches the market for the slots the bag left open. The
 * grade lookups walk the scroll rows of the item table.
 */
#include "data/rules/Emblems.h"

#include <algorithm>

#include "data/rules/Recipes.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

constexpr int32_t kFirstEmblemScroll = numbering::kEmblemScroll * 10000;
constexpr int32_t kEmblemScrollRows = 200;

// The emblem scroll rows in table order, up to the first empty one.
template <typename Visit>
void forEachScrollRow(const xTemplateData& store, Visit visit) {
    for (int32_t index = 0; index < kEmblemScrollRows; ++index) {
        const ItemTemplate* row = store.find<ItemTemplate>(kFirstEmblemScroll + index);
        // A gap in the numbering ends the walk, so scroll rows have to be consecutive from
        // kFirstEmblemScroll to be seen.
        if (row == nullptr) {
            return;
        }
        visit(*row);
    }
}

}  // namespace

int emblemSlotOfKind(int32_t kind) {
    const auto found = std::find(kEmblemSlotKinds.begin(), kEmblemSlotKinds.end(), kind);
    return found == kEmblemSlotKinds.end() ? -1 : static_cast<int>(found - kEmblemSlotKinds.begin());
}

int32_t emblemBonus(const xTemplateData& store, int slot, int32_t level) {
    const EmblemInfoTemplate* row = store.find<EmblemInfoTemplate>(level);
    if (row == nullptr) {
        return 0;
    }
    // The cases follow the order of kEmblemSlotKinds; changing one without the other would give a
    // slot the wrong bonus.
    switch (slot) {
        case 0:
            return row->powerincrement;
        case 1:
            return row->specialincrement;
        case 2:
            return row->magicincrement;
        case 3:
            return row->hpincrement;
        default:
            return 0;
    }
}

std::array<EmblemScrollChoice, kEmblemSlots> emblemScrollChoices(const xUserGameInfo& player,
                                                                 const xTemplateData& store, const xOwnHero& hero) {
    std::array<EmblemScrollChoice, kEmblemSlots> choices{};
    for (const xOwnItem& item : player.ownItems) {
        if (numbering::itemCategory(item.in) != numbering::kEmblemScroll) {
            continue;
        }
        const ItemTemplate* row = store.find<ItemTemplate>(item.in);
        const int slot = row != nullptr ? emblemSlotOfKind(row->itemtype) : -1;
        if (slot >= 0 && emblemScrollFits(store, item.in, row->itemtype, emblemLevel(hero, row->itemtype))) {
            choices[static_cast<size_t>(slot)] = {EmblemScrollState::InBag, item.in, item.on};
        }
    }
    const int rows = store.block<MarketGoodsTemplate>().capacity();
    for (int slot = 0; slot < kEmblemSlots; ++slot) {
        EmblemScrollChoice& choice = choices[static_cast<size_t>(slot)];
        const int32_t kind = kEmblemSlotKinds[static_cast<size_t>(slot)];
        // A slot already InBag fails the loop condition at once, and for the others the first
        // goods that fit end the search. A market hit leaves itemNo at 0.
        for (int position = 0; position < rows && choice.state == EmblemScrollState::Nowhere; ++position) {
            const MarketGoodsTemplate* goods = store.find<MarketGoodsTemplate>(position);
            if (goods != nullptr && numbering::itemCategory(goods->itemno) == numbering::kEmblemScroll &&
                goods->needfunction <= player.ui.ofn &&
                emblemScrollFits(store, goods->itemno, kind, emblemLevel(hero, kind))) {
                choice.state = EmblemScrollState::InMarket;
            }
        }
    }
    return choices;
}

int32_t neededScrollGrade(const xTemplateData& store, int32_t level) {
    int32_t grade = 0;
    bool found = false;
    forEachScrollRow(store, [&](const ItemTemplate& row) {
        // The walk cannot be stopped from here, so found keeps the first match. With limits 10, 20
        // and 30 for grades 1, 2 and 3, level 10 needs grade 2, since a limit equal to the level
        // no longer counts.
        if (!found && row.maxemblemlv > level) {
            grade = row.emblemscrollgrade;
            found = true;
        }
    });
    return grade;
}

int32_t scrollOfGrade(const xTemplateData& store, int32_t kind, int32_t grade) {
    int32_t item = 0;
    forEachScrollRow(store, [&](const ItemTemplate& row) {
        if (row.emblemscrollgrade == grade && row.itemtype == kind) {
            item = row.itemno;
        }
    });
    return item;
}

}  // namespace rules
