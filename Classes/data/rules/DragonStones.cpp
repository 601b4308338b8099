/*
 * Works out what a hero's stone slots show and what a stone's properties may hold, then takes
 * payments and writes outcomes into the player's records. Paying and applying are separate steps:
 * the pay functions touch balances and material only, while the apply functions store a result
 * handed to them and neither roll values nor check costs. A caller therefore has to pay before it
 * applies. Numbers tie the pieces together: the item number gives the kind, the kind gives the
 * slot, and kind with level gives the table row.
 */
#include "data/rules/DragonStones.h"

#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

// The last cave dungeon of each depth up to which that many slots are open.
constexpr std::array<int32_t, 5> kSlotDepths{11199, 12199, 13199, 14199, 15199};

}  // namespace

// Dungeon 13199 is beyond the first two depths and within the third, so it opens 3 slots. A
// depth's last dungeon still counts as inside it; 13200 would open the fourth.
int32_t openDragonStoneSlots(int32_t lastClearedCaveDungeon) {
    int32_t open = 1;
    for (const int32_t depth : kSlotDepths) {
        if (lastClearedCaveDungeon <= depth) {
            return open;
        }
        ++open;
    }
    return kDragonStoneSlotCount;
}

int32_t dragonStoneInfoNo(const xUserGameInfo& player, int32_t ownItemNo) {
    const xOwnItem* stone = player.getOwnItemAtOwnerItemNo(ownItemNo);
    return stone ? dragonStoneInfoNo(*stone) : 0;
}

// Type 16 has a range here although beastAttribute knows no such type, so the two type lists are
// not interchangeable. Type 0, an unopened property, falls through to None.
StoneRangeGroup stonePropertyGroup(int32_t type) {
    if (type == 7) {
        return StoneRangeGroup::HitPoints;
    }
    if ((type >= 1 && type <= 6) || type == 16) {
        return StoneRangeGroup::AttackDefence;
    }
    if ((type >= 8 && type <= 14) || type == 17) {
        return StoneRangeGroup::Rate;
    }
    return StoneRangeGroup::None;
}

std::optional<StoneRange> stonePropertyRange(const DragonStoneTemplate* row, int32_t type) {
    if (row == nullptr) {
        return std::nullopt;
    }
    switch (stonePropertyGroup(type)) {
        case StoneRangeGroup::AttackDefence:
            return StoneRange{row->atkdefmin, row->atkdefmax};
        case StoneRangeGroup::HitPoints:
            return StoneRange{row->hpmin, row->hpmax};
        case StoneRangeGroup::Rate:
            return StoneRange{row->ratemin, row->ratemax};
        case StoneRangeGroup::None:
            break;
    }
    return std::nullopt;
}

std::array<StoneProperty, kStonePropertyCount> stoneProperties(const xOwnItem& stone) {
    return {{{stone.dsp1t, stone.dsp1v}, {stone.dsp2t, stone.dsp2v}, {stone.dsp3t, stone.dsp3v}}};
}

// Position p maps to the fields numbered p + 1, the same order stoneProperties reads them in; the
// two must change together.
void setStoneProperty(xOwnItem& stone, int32_t position, StoneProperty property) {
    switch (position) {
        case 0:
            stone.dsp1t = property.type;
            stone.dsp1v = property.value;
            break;
        case 1:
            stone.dsp2t = property.type;
            stone.dsp2v = property.value;
            break;
        case 2:
            stone.dsp3t = property.type;
            stone.dsp3v = property.value;
            break;
        default:
            break;
    }
}

int32_t openPropertyCount(const xOwnItem& stone) {
    int32_t open = 0;
    for (const StoneProperty& property : stoneProperties(stone)) {
        // The type decides, not the value, so an open property whose value is 0 still counts.
        open += property.type != 0 ? 1 : 0;
    }
    return open;
}

int32_t stonesInBag(const xUserGameInfo& player, int32_t kind) {
    int32_t count = 0;
    for (const xSlotItem& slot : player.slotItems) {
        const xOwnItem* item = player.getOwnItemAtOwnerItemNo(slot.on);
        // The category test comes first because the last digit is a kind only for dragon stones.
        // Slots whose number matches no own item are skipped.
        if (item != nullptr && isDragonStone(*item) && dragonStoneKind(item->in) == kind) {
            ++count;
        }
    }
    return count;
}

DragonStoneSlotState dragonStoneSlotState(const xUserGameInfo& player, const xOwnHero& hero, int32_t slot) {
    // The fixed bounds protect the array read below. Progress is tested before the contents, so a
    // slot beyond it shows Locked whatever it holds.
    if (slot < 0 || slot >= kDragonStoneSlotCount || slot >= openDragonStoneSlots(player.ui.lcudn)) {
        return DragonStoneSlotState::Locked;
    }
    if (hero.ds[static_cast<size_t>(slot)] != 0) {
        return DragonStoneSlotState::Equipped;
    }
    // Slots count from 0 and kinds from 1: slot 2 looks for stones of kind 3.
    return stonesInBag(player, slot + 1) > 0 ? DragonStoneSlotState::StoneInBag : DragonStoneSlotState::Open;
}

// Each locked count has its own columns in the row. Any other count gives no cost, which makes
// payRefine refuse.
std::optional<RefineCost> refineCost(const DragonStoneTemplate& row, int32_t locked) {
    switch (locked) {
        case 0:
            return RefineCost{row.smelt0needstonecnt, row.smelt0needruby, row.smelt0needgold};
        case 1:
            return RefineCost{row.smelt1needstonecnt, row.smelt1needruby, row.smelt1needgold};
        case 2:
            return RefineCost{row.smelt2needstonecnt, row.smelt2needruby, row.smelt2needgold};
        default:
            return std::nullopt;
    }
}

namespace {

// Takes gold, and either rubies or pieces of a material; all or nothing.
bool pay(xUserGameInfo& player, int64_t gold, StonePayment payment, int32_t ruby, int32_t materialNo,
         int32_t materialCount) {
    xUserInfo& user = player.ui;
    // Gold is only checked here and taken at the very end, once the other half is paid, so a
    // shortage of rubies or material costs no gold. Negative prices are refused because they would
    // add to a balance.
    if (gold < 0 || ruby < 0 || materialCount < 0 || user.gd < gold) {
        return false;
    }
    if (payment == StonePayment::Ruby) {
        if (user.rb < ruby) {
            return false;
        }
        user.rb -= ruby;
    } else if (!consumeItem(player, materialNo, materialCount)) {
        return false;
    }
    user.gd -= gold;
    return true;
}

}  // namespace

bool payRefine(xUserGameInfo& player, const DragonStoneTemplate& row, int32_t locked, StonePayment payment) {
    const std::optional<RefineCost> cost = refineCost(row, locked);
    // The empty cost must be tested first, as the arguments of pay read through it.
    return cost && pay(player, cost->gold, payment, cost->ruby, kStoneRefineItemNo, cost->stones);
}

bool payStrengthen(xUserGameInfo& player, const DragonStoneTemplate& row, StonePayment payment) {
    // Unlike a refine, the material's number comes from the row and can differ by kind and level.
    return pay(player, row.strengthenneedgold, payment, row.strengthenneedruby, row.strengthenneeditemno,
               row.strengthenneeditemcnt);
}

bool payOpen(xUserGameInfo& player, const DragonStoneTemplate& row) {
    if (row.openruby < 0 || player.ui.rb < row.openruby) {
        return false;
    }
    player.ui.rb -= row.openruby;
    return true;
}

StoneStrengthenState stoneStrengthenState(const xUserGameInfo& player, const xTemplateData& store,
                                          const xOwnItem& stone) {
    // The level limit is tested before the row, so a stone at the maximum reports AtMaximum even
    // if the table has no row for it.
    if (stone.dslv >= store.setting().maxdstonelevel) {
        return StoneStrengthenState::AtMaximum;
    }
    const DragonStoneTemplate* row = store.find<DragonStoneTemplate>(dragonStoneInfoNo(stone));
    // A missing row is reported as NeedsLevel too, so that state does not prove that the player's
    // level is too low.
    if (row == nullptr || player.ui.mhlv < row->strengthenneedlevel) {
        return StoneStrengthenState::NeedsLevel;
    }
    return StoneStrengthenState::Ready;
}

void applyStoneOpen(xOwnItem& stone, int32_t position, StoneProperty opened) {
    if (position == 1 || position == 2) {
        setStoneProperty(stone, position, opened);
    }
}

// Every position is overwritten, so the caller has to pass kept properties with their present type
// and value; an entry left at its default would close that property.
void applyStoneRefine(xOwnItem& stone, const std::array<StoneProperty, kStonePropertyCount>& properties) {
    for (int32_t p = 0; p < kStonePropertyCount; ++p) {
        setStoneProperty(stone, p, properties[static_cast<size_t>(p)]);
    }
}

void applyStoneStrengthen(xUserGameInfo& player, int32_t stoneOwnItemNo, const StoneStrengthenOutcome& outcome) {
    if (outcome.success) {
        if (xOwnItem* stone = player.getOwnItemAtOwnerItemNo(stoneOwnItemNo)) {
            // The level is stored as given, not added to the old one, so applying the same success
            // twice gives the same stone. The reward of a success is ignored.
            stone->dslv = outcome.level;
            stone->dsp1v = outcome.values[0];
            stone->dsp2v = outcome.values[1];
            stone->dsp3v = outcome.values[2];
        }
        return;
    }
    if (outcome.reward.on == 0) {
        return;
    }
    if (xOwnItem* owned = player.getOwnItemAtOwnerItemNo(outcome.reward.on)) {
        // The sum is made in 64 bits so that two large counts cannot overflow before the result is
        // brought back to 32.
        owned->cnt = support::saturateTo<int32_t>(int64_t{owned->cnt} + outcome.reward.cnt);
    } else {
        // Copied because the outcome is const and plv has to be cleared before the record joins
        // the player's items.
        xOwnItem added = outcome.reward;
        added.plv = 0;
        player.ownItems.push_back(added);
    }
    // Called once the list is final, after either a raised count or a new record.
    player.ownItemsChanged();
}

}  // namespace rules
