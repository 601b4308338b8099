/*
 * Handles summoning six souls and making one out of two ingredient souls. Making starts from a
 * recipe found by kind: the ingredients are looked up among the unworn souls, checked, and then
 * removed before or after the new soul is added. Owned souls live in two lists, the own items and
 * the slot disks, which are changed together. The experience of the new soul has to be worked out
 * while the ingredients are still owned, since it reads their records.
 */
#include "data/rules/SixSouls.h"

#include <algorithm>
#include <limits>

#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// The recipe of each kind, from 90049 on.
constexpr std::array<std::array<int32_t, 2>, kSixSoulKinds> kRecipes{{
    {90033, 90044},
    {90034, 90045},
    {90035, 90046},
    {90036, 90048},
    {90043, 90037},
    {90042, 90038},
    {90041, 90039},
    {90040, 90047},
}};

size_t kindIndex(int32_t kind) {
    // Valid only for a kind that passed isSixSoulKind; any other would index outside the arrays.
    return static_cast<size_t>(kind - kFirstSixSoul);
}

bool isUnwornSoul(const xUserGameInfo& player, int32_t ownItemNo) {
    // A soul counts as unworn when the slot disks list it.
    return std::any_of(player.slotDisks.begin(), player.slotDisks.end(),
                       [&](const xSlotItem& disk) { return disk.on == ownItemNo; });
}

}  // namespace

bool isSixSoulKind(int32_t kind) {
    return kind >= kFirstSixSoul && kind < kFirstSixSoul + kSixSoulKinds;
}

int32_t sixSoulCores(const x6SummonSoulStatus& status, int32_t kind) {
    return isSixSoulKind(kind) ? status.mac[kindIndex(kind)] : 0;
}

SixSoulPrice sixSoulSummonPrice(const x6SummonSoulStatus& status, SixSoulSummon kind) {
    return kind == SixSoulSummon::Special ? SixSoulPrice{.ruby = status.nrb} : SixSoulPrice{.soulStones = status.nssc};
}

int32_t sixSoulSummonShortage(const xUserInfo& user, const x6SummonSoulStatus& status, SixSoulSummon kind) {
    // A negative result is what the player has to spare: a price of 100 against 130 held gives
    // -30. The subtraction is done in 64 bits and then clamped.
    const int64_t shortage =
        kind == SixSoulSummon::Special ? int64_t{status.nrb} - user.rb : int64_t{status.nssc} - user.ssc;
    return static_cast<int32_t>(
        std::clamp<int64_t>(shortage, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Subtracts without looking at the balance, so sixSoulSummonShortage has to be 0 or less
// beforehand.
void paySixSoulSummon(xUserInfo& user, const x6SummonSoulStatus& status, SixSoulSummon kind) {
    const SixSoulPrice price = sixSoulSummonPrice(status, kind);
    user.rb -= price.ruby;
    user.ssc -= price.soulStones;
}

std::optional<std::array<int32_t, 2>> sixSoulRecipe(int32_t kind) {
    if (!isSixSoulKind(kind)) {
        return std::nullopt;
    }
    return kRecipes[kindIndex(kind)];
}

SixSoulIngredients sixSoulIngredients(const xUserGameInfo& player, int32_t kind) {
    SixSoulIngredients held;
    const auto recipe = sixSoulRecipe(kind);
    if (!recipe) {
        return held;
    }
    for (size_t k = 0; k < 2; ++k) {
        for (const xSlotItem& disk : player.slotDisks) {
            // The own item number holds the kind above its last three digits: 90033007 / 1000 is
            // 90033.
            if (disk.on / 1000 == (*recipe)[k]) {
                ++held.count[k];
                // Each match overwrites the one before, so the last fitting disk in the list is
                // the one proposed.
                held.chosen[k] = disk.on;
            }
        }
    }
    return held;
}

bool sixSoulMakePossible(const x6SummonSoulStatus& status, int32_t kind, const SixSoulIngredients& held) {
    return sixSoulCores(status, kind) > 0 && held.count[0] > 0 && held.count[1] > 0;
}

// Adds each ingredient's basic experience and what it has gained: basics of 100 and 100 with 40
// and 0 gained make 240. A missing row or soul adds nothing.
int64_t sixSoulMadeExp(const xUserGameInfo& player, const xTemplateData& store, int32_t kind,
                       const std::array<int32_t, 2>& chosen) {
    const auto recipe = sixSoulRecipe(kind);
    if (!recipe) {
        return 0;
    }
    int64_t exp = 0;
    for (size_t k = 0; k < 2; ++k) {
        if (const ItemTemplate* row = store.find<ItemTemplate>((*recipe)[k])) {
            exp += row->soulbasicexp;
        }
        if (const xOwnItem* soul = player.getOwnItemAtOwnerItemNo(chosen[k])) {
            exp += soul->xp;
        }
    }
    return exp;
}

bool sixSoulIngredientsHeld(const xUserGameInfo& player, int32_t kind, const std::array<int32_t, 2>& chosen) {
    const auto recipe = sixSoulRecipe(kind);
    if (!recipe || chosen[0] == chosen[1]) {
        return false;
    }
    for (size_t k = 0; k < 2; ++k) {
        const xOwnItem* soul = player.getOwnItemAtOwnerItemNo(chosen[k]);
        // The order matters: the first chosen soul must be of the recipe's first kind and the
        // second of its second.
        if (soul == nullptr || soul->in != (*recipe)[k] || !isUnwornSoul(player, chosen[k])) {
            return false;
        }
    }
    return true;
}

void giveUpSixSoulIngredients(xUserGameInfo& player, const std::array<int32_t, 2>& chosen) {
    const auto given = [&](int32_t ownItemNo) { return ownItemNo == chosen[0] || ownItemNo == chosen[1]; };
    // Both lists are cleared before ownItemsChanged, so it runs once on the finished state and no
    // disk is left without its item.
    std::erase_if(player.ownItems, [&](const xOwnItem& item) { return given(item.on); });
    std::erase_if(player.slotDisks, [&](const xSlotItem& disk) { return given(disk.on); });
    player.ownItemsChanged();
}

xOwnItem addSixSoul(xUserGameInfo& player, int32_t kind, int64_t exp) {
    const int32_t ownItemNo = firstFreeOwnItemNo(player, kind);
    // No free number for this kind: a default record is returned and the player stays unchanged.
    if (ownItemNo == 0) {
        return {};
    }
    const xOwnItem soul{.on = ownItemNo,
                        .in = kind,
                        .cnt = 1,
                        .de = kSixSoulGrade,
                        .xp = static_cast<int32_t>(std::clamp<int64_t>(exp, 0, std::numeric_limits<int32_t>::max()))};
    player.ownItems.push_back(soul);
    player.slotDisks.push_back({.on = ownItemNo, .cnt = 1});
    player.ownItemsChanged();
    return soul;
}

}  // namespace rules
