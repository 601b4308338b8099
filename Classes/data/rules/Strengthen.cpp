/*
 * Prices one more level for a worn item, judges whether the player may take it, and carries it out
 * on the player's records. strengthenItem finds the wearer, lets strengthenStep check level and
 * gold, refills the tries on a copy of the user record and writes only after every check has
 * passed. The tries left are in `rstc` and the end of the cool-down in `strt`: using the last try
 * sets that end, and a refill or a payment in dia clears it.
 */
#include "data/rules/Strengthen.h"

#include <algorithm>

#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {

std::optional<int32_t> strengthenCost(const xTemplateData& store, int32_t slotType, int32_t level) {
    // INT32_MAX is refused because `level + 1` below would overflow.
    if (level < 0 || level == INT32_MAX) {
        return std::nullopt;
    }
    const StrengthenInfoTemplate* row = store.find<StrengthenInfoTemplate>(level + 1);
    if (row == nullptr || row->degree != level + 1) {
        return std::nullopt;
    }
    switch (slotType) {
        case 11:
            return row->weapongold;
        case 12:
            return row->armorgold;
        case 13:
            return row->helmetgold;
        case 14:
            return row->shoesgold;
        case 15:
            return row->ringgold;
        case 16:
            return row->necklacegold;
        default:
            return std::nullopt;
    }
}

StrengthenStep strengthenStep(const xUserGameInfo& player, const xTemplateData& store, const xOwnHero& hero,
                              int32_t ownItemNo) {
    const xOwnItem* item = ownItemNo == 0 ? nullptr : player.getOwnItemAtOwnerItemNo(ownItemNo);
    if (item == nullptr) {
        return {};
    }
    const ItemTemplate* row = store.find<ItemTemplate>(item->in);
    const std::optional<int32_t> cost = row ? strengthenCost(store, row->itemtype, item->de) : std::nullopt;
    // The item may reach the hero's level but not pass it: a hero of level 10 can take an item
    // from 9 to 10, not from 10 to 11. When only the hero's level blocks, the real cost is still
    // returned.
    if (!cost || hero.lv <= item->de) {
        return {StrengthenState::LevelCap, cost.value_or(0)};
    }
    // Without gold nothing is strengthened, even a level that costs nothing.
    if (player.ui.gd < *cost || player.ui.gd <= 0) {
        return {StrengthenState::NoGold, *cost};
    }
    return {StrengthenState::Ready, *cost};
}

const xOwnHero* equipmentWearer(const xUserGameInfo& player, int32_t ownItemNo) {
    // An empty slot holds 0, so without this check 0 would match the first hero with a free slot.
    if (ownItemNo == 0) {
        return nullptr;
    }
    for (const xOwnHero& hero : player.ownHeroes) {
        for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Armour, EquipSlot::Helmet, EquipSlot::Shoes,
                               EquipSlot::Ring, EquipSlot::Necklace}) {
            if (hero.equipped(slot) == ownItemNo) {
                return &hero;
            }
        }
    }
    return nullptr;
}

int32_t strengthenMaxTries(const xTemplateData& store, int32_t vipDegree) {
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(vipDegree);
    return vip ? vip->strengthenmaxcnt : 0;
}

bool refillStrengthenTries(xUserInfo& user, const xTemplateData& store, int64_t now) {
    // At `strt` equal to `now` the difference is 0 and the refill goes ahead.
    if (user.rstc > 0 || int64_t{user.strt} - now > 0) {
        return false;
    }
    user.strt = 0;
    user.rstc = strengthenMaxTries(store, user.vde);
    return true;
}

StrengthenOutcome strengthenItem(xUserGameInfo& player, const xTemplateData& store, int32_t ownItemNo, int64_t now) {
    const xOwnHero* hero = equipmentWearer(player, ownItemNo);
    if (hero == nullptr) {
        return StrengthenOutcome::NotWorn;
    }
    const StrengthenStep step = strengthenStep(player, store, *hero, ownItemNo);
    if (step.state != StrengthenState::Ready) {
        return StrengthenOutcome::NotReady;
    }
    xUserInfo tries = player.ui;
    refillStrengthenTries(tries, store, now);
    if (tries.rstc < 1) {
        return StrengthenOutcome::NoTries;
    }
    // The copy must be stored before the gold and the try are taken, since storing it later would
    // undo both.
    player.ui = tries;
    player.getOwnItemAtOwnerItemNo(ownItemNo)->de += 1;
    player.ui.gd -= step.cost;
    player.ui.rstc -= 1;
    if (player.ui.rstc <= 0) {
        const int64_t end = now + store.setting().stfullrecoverysecs;
        // `strt` has 32 bits, so a later end is held at INT32_MAX instead of wrapping.
        player.ui.strt = static_cast<int32_t>(std::min<int64_t>(end, INT32_MAX));
    }
    return StrengthenOutcome::Done;
}

bool recoverStrengthenTries(xUserGameInfo& player, const xTemplateData& store) {
    const int32_t price = store.setting().stfullrecoverydia;
    // A negative price is refused because subtracting it would add dia.
    if (price < 0 || player.ui.dia < price) {
        return false;
    }
    player.ui.dia -= price;
    player.ui.strt = 0;
    player.ui.rstc = strengthenMaxTries(store, player.ui.vde);
    return true;
}

}  // namespace rules
