/*
 * Derives soul levels from table rows, judges which souls may be worn or absorbed, and carries
 * those changes out on the player. A soul is an entry of ownItems, and its own item number also
 * stands either in a hero's soul slots or in slotDisks, the unworn list; wearing and taking off
 * move the number between those two. The checks soulChangeAllowed and absorbAllowed change nothing
 * and belong before changeWornSouls and absorbSouls, which rely on what they establish.
 */
#include "data/rules/Souls.h"

#include <algorithm>

#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// One grade's figures in a level row: accrued is the experience at which the level starts, next
// the amount from there to the following level.
struct LevelPair {
    int64_t next = 0;
    int64_t accrued = 0;
};

// The row's pair of the grade; none for a grade outside 1 to 6.
bool pairOf(const SoulLvTemplate& row, int32_t degree, LevelPair& pair) {
    // Each grade has its own two columns in the row. On a false return the pair is left as it was,
    // so callers test the result before using it.
    switch (degree) {
        case 1:
            pair = {row.degree1nextlvexp, row.degree1accruedexp};
            return true;
        case 2:
            pair = {row.degree2nextlvexp, row.degree2accruedexp};
            return true;
        case 3:
            pair = {row.degree3nextlvexp, row.degree3accruedexp};
            return true;
        case 4:
            pair = {row.degree4nextlvexp, row.degree4accruedexp};
            return true;
        case 5:
            pair = {row.degree5nextlvexp, row.degree5accruedexp};
            return true;
        case 6:
            pair = {row.degree6nextlvexp, row.degree6accruedexp};
            return true;
        default:
            return false;
    }
}

// Decides for this code whether an item is a soul: it needs a template row with a grade of at
// least 1. Callers treat null as not a soul.
const ItemTemplate* soulRow(const xTemplateData& store, const xOwnItem& item) {
    const ItemTemplate* row = store.find<ItemTemplate>(item.in);
    return row != nullptr && row->souldegree >= 1 ? row : nullptr;
}

int32_t degreeOf(const xTemplateData& store, const xOwnItem& item) {
    const ItemTemplate* row = soulRow(store, item);
    return row ? row->souldegree : 0;
}

bool contains(std::span<const int32_t> list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void removeUnworn(xUserGameInfo& player, int32_t ownItemNo) {
    auto& disks = player.slotDisks;
    const auto found = std::find_if(disks.begin(), disks.end(), [&](const xSlotItem& s) { return s.on == ownItemNo; });
    if (found != disks.end()) {
        disks.erase(found);
    }
}

// A soul worn by any hero is expected to be absent from slotDisks, so this also tells free souls
// from those in use elsewhere.
bool isUnworn(const xUserGameInfo& player, int32_t ownItemNo) {
    return std::any_of(player.slotDisks.begin(), player.slotDisks.end(),
                       [&](const xSlotItem& s) { return s.on == ownItemNo; });
}

}  // namespace

int32_t soulLevel(const xTemplateData& store, int32_t degree, int64_t xp) {
    int32_t level = 1;
    // Climbs the rows until the experience falls short of the next start. If row 1 has accrued 0
    // and next 100, and row 2 has accrued 100 and next 200, then 150 passes row 1, sets the level
    // from row 2 and stops there, as 150 is below 300.
    for (int k = 1; k <= kSoulLevelRows; ++k) {
        const SoulLvTemplate* row = store.find<SoulLvTemplate>(k);
        LevelPair pair;
        if (row == nullptr || !pairOf(*row, degree, pair)) {
            break;
        }
        if (xp >= pair.accrued) {
            level = row->soullevel;
        }
        if (xp < pair.accrued + pair.next) {
            break;
        }
    }
    return level;
}

int32_t soulLevel(const xTemplateData& store, const xOwnItem& soul) {
    return soulLevel(store, degreeOf(store, soul), soul.xp);
}

// The level serves directly as the row number here and in soulExpCap, whereas soulLevel returns
// the row's soullevel field, so the table has to keep the two equal.
int64_t soulTargetExp(const xTemplateData& store, int32_t degree, int32_t level) {
    const SoulLvTemplate* row = store.find<SoulLvTemplate>(level);
    LevelPair pair;
    if (row == nullptr || !pairOf(*row, degree, pair)) {
        return 0;
    }
    return level < store.setting().maxsoullevel ? pair.accrued + pair.next : pair.accrued;
}

int64_t soulExpCap(const xTemplateData& store, int32_t degree) {
    const SoulLvTemplate* row = store.find<SoulLvTemplate>(store.setting().maxsoullevel);
    LevelPair pair;
    return row != nullptr && pairOf(*row, degree, pair) ? pair.accrued : 0;
}

// The sum is formed in 64 bits and then clamped, so large table values saturate instead of
// overflowing. Init 10 and increment 3 at level 5 give 25.
int32_t soulBonus(int32_t init, int32_t increment, int32_t level) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{init} + int64_t{increment} * level, INT32_MIN, INT32_MAX));
}

// Slots count from 0 but their rows from 1, so slot 0 reads row 1. The INT32_MAX answer for a bad
// slot or absent row is what keeps it locked in soulSlotOpen.
int32_t soulSlotOpenLevel(const xTemplateData& store, int slot) {
    const SoulSlotTemplate* row = slot >= 0 && slot < kSoulSlots ? store.find<SoulSlotTemplate>(slot + 1) : nullptr;
    return row ? row->slotopenherolv : INT32_MAX;
}

bool soulSlotOpen(const xTemplateData& store, const xOwnHero& hero, int slot) {
    return hero.lv >= soulSlotOpenLevel(store, slot);
}

// Empty slots, numbers the player does not own and items that are not souls are passed over.
// Dropping the zero kinds matters to soulFits, which would otherwise see a clash between two souls
// that each have only one kind.
std::vector<int32_t> wornSoulKinds(const xUserGameInfo& player, const xTemplateData& store, const xOwnHero& hero) {
    std::vector<int32_t> kinds;
    for (const int32_t worn : hero.soul) {
        const xOwnItem* item = worn == 0 ? nullptr : player.getOwnItemAtOwnerItemNo(worn);
        const ItemTemplate* row = item ? soulRow(store, *item) : nullptr;
        if (row == nullptr) {
            continue;
        }
        for (const int32_t kind : {row->soultype1, row->soultype2}) {
            if (kind != 0) {
                kinds.push_back(kind);
            }
        }
    }
    return kinds;
}

bool soulFits(const ItemTemplate& soul, std::span<const int32_t> worn) {
    // The worn kinds hold no zero, so a soul's empty second kind never clashes.
    return !contains(worn, soul.soultype1) && !contains(worn, soul.soultype2);
}

int32_t fittingSoulCount(const xUserGameInfo& player, const xTemplateData& store, const xOwnHero& hero) {
    const std::vector<int32_t> worn = wornSoulKinds(player, store, hero);
    int32_t count = 0;
    for (const xSlotItem& disk : player.slotDisks) {
        const xOwnItem* item = player.getOwnItemAtOwnerItemNo(disk.on);
        const ItemTemplate* row = item ? soulRow(store, *item) : nullptr;
        if (row && soulFits(*row, worn)) {
            ++count;
        }
    }
    return count;
}

// Grade 5 is the exception to the "up to its own" rule: it refuses grades 1 to 3, while a grade 4
// soul accepts them.
bool soulAbsorbable(int32_t main, int32_t fodder) {
    if (main == 6) {
        return true;
    }
    if (main == 5) {
        return fodder == 4 || fodder == 5;
    }
    return fodder <= main;
}

int32_t absorbableSoulCount(const xUserGameInfo& player, const xTemplateData& store, int32_t main) {
    int32_t count = 0;
    // Only the entries the absorber can show are counted, so a ninth unworn soul is ignored even
    // if it could be fed.
    const size_t shown = std::min<size_t>(player.slotDisks.size(), kSoulDiskShown);
    for (size_t i = 0; i < shown; ++i) {
        const xOwnItem* item = player.getOwnItemAtOwnerItemNo(player.slotDisks[i].on);
        if (item && soulRow(store, *item) && soulAbsorbable(main, degreeOf(store, *item))) {
            ++count;
        }
    }
    return count;
}

int64_t absorbExp(const xTemplateData& store, const xOwnItem& soul) {
    const ItemTemplate* row = store.find<ItemTemplate>(soul.in);
    return int64_t{soul.xp} + (row ? row->soulbasicexp : 0);
}

xOwnHero* soulWearer(xUserGameInfo& player, int32_t ownItemNo, int* slot) {
    // Empty slots hold 0, so searching for 0 would report the first hero with a free slot as the
    // wearer. When null is returned, slot is not written.
    if (ownItemNo == 0) {
        return nullptr;
    }
    for (xOwnHero& hero : player.ownHeroes) {
        for (int k = 0; k < kSoulSlots; ++k) {
            if (hero.soul[static_cast<size_t>(k)] == ownItemNo) {
                if (slot) {
                    *slot = k;
                }
                return &hero;
            }
        }
    }
    return nullptr;
}

// Both loops compare the old set with the new one, so hero.soul is replaced last. Going from 11,
// 12 to 12, 13 puts 11 on the unworn list and takes 13 off it; 12 merely changes slot and touches
// neither.
void changeWornSouls(xUserGameInfo& player, xOwnHero& hero, const WornSouls& souls) {
    for (const int32_t old : hero.soul) {
        if (old != 0 && !contains(souls, old)) {
            player.slotDisks.push_back({.on = old, .cnt = 1});
        }
    }
    for (const int32_t now : souls) {
        if (now != 0 && !contains(hero.soul, now)) {
            removeUnworn(player, now);
        }
    }
    hero.soul = souls;
}

SoulChange soulChangeAllowed(const xUserGameInfo& player, const xTemplateData& store, const xOwnHero& hero,
                             const WornSouls& souls) {
    int takenOff = 0;
    int putOn = 0;
    for (const int32_t old : hero.soul) {
        if (old != 0 && !contains(souls, old)) {
            ++takenOff;
        }
    }
    for (int k = 0; k < kSoulSlots; ++k) {
        const int32_t now = souls[static_cast<size_t>(k)];
        if (now == 0) {
            continue;
        }
        // A number given twice would pass the ownership test each time and let one soul fill two
        // slots.
        if (std::count(souls.begin(), souls.end(), now) > 1) {
            return SoulChange::NotOwned;
        }
        const xOwnItem* item = player.getOwnItemAtOwnerItemNo(now);
        if (item == nullptr || (!contains(hero.soul, now) && !isUnworn(player, now))) {
            return SoulChange::NotOwned;
        }
        const ItemTemplate* row = soulRow(store, *item);
        if (row == nullptr) {
            return SoulChange::NotASoul;
        }
        // An unmoved soul skips the slot and kind tests, so it stays acceptable in a slot that is
        // now locked. A clash with a newly placed soul is still found when that other soul is
        // judged.
        if (hero.soul[static_cast<size_t>(k)] == now) {
            continue;  // left where it was
        }
        if (!soulSlotOpen(store, hero, k)) {
            return SoulChange::SlotLocked;
        }
        // A soul moved between this hero's slots does not leave the unworn list, so it is not
        // counted as put on.
        if (!contains(hero.soul, now)) {
            ++putOn;
        }
        // Judged against the other souls the hero wears afterwards.
        xOwnHero others = hero;
        others.soul = souls;
        // Its own slot is emptied first, or the soul would clash with its own kinds.
        others.soul[static_cast<size_t>(k)] = 0;
        if (!soulFits(*row, wornSoulKinds(player, store, others))) {
            return SoulChange::KindsClash;
        }
    }
    // Only growth of the unworn list is limited. With 7 unworn, taking off two and putting on one
    // gives 8 and passes; with 8, a one-for-one swap passes as well. The first comparison also
    // keeps the unsigned conversion from wrapping on a negative difference.
    if (takenOff > putOn && player.slotDisks.size() + static_cast<size_t>(takenOff - putOn) > kSoulDiskShown) {
        return SoulChange::TooManyUnworn;
    }
    return SoulChange::Allowed;
}

std::vector<int32_t> absorbAllSelection(const xUserGameInfo& player, const xTemplateData& store, const xOwnItem& main,
                                        std::span<const int32_t> eligible) {
    std::vector<int32_t> taken;
    const int64_t cap = soulExpCap(store, degreeOf(store, main));
    int64_t sum = 0;
    for (const int32_t on : eligible) {
        const xOwnItem* item = player.getOwnItemAtOwnerItemNo(on);
        if (item == nullptr) {
            continue;
        }
        taken.push_back(on);
        sum += absorbExp(store, *item);
        // The soul that crosses the cap is already in the list when the loop stops. With a cap of
        // 1000, a main soul at 700 and souls giving 200 each, the sums are 900 and 1100, so two
        // are taken.
        if (main.xp + sum > cap) {
            break;
        }
    }
    return taken;
}

int64_t absorbSouls(xUserGameInfo& player, const xTemplateData& store, int32_t main,
                    std::span<const int32_t> absorbed) {
    xOwnItem* soul = player.getOwnItemAtOwnerItemNo(main);
    if (soul == nullptr) {
        return 0;
    }
    // Grade and experience are copied out before the loop, because erasing from ownItems can leave
    // the soul pointer stale.
    const int32_t grade = degreeOf(store, *soul);
    int64_t xp = soul->xp;
    for (const int32_t on : absorbed) {
        if (const xOwnItem* fodder = player.getOwnItemAtOwnerItemNo(on)) {
            // Summed in 64 bits; the limit of the stored 32-bit field is applied once, at the end.
            xp += absorbExp(store, *fodder);
        }
        auto& items = player.ownItems;
        items.erase(std::remove_if(items.begin(), items.end(), [&](const xOwnItem& item) { return item.on == on; }),
                    items.end());
        removeUnworn(player, on);
    }
    // A soul that reaches the highest level keeps that level's start: what lies beyond it is lost.
    if (soulLevel(store, grade, xp) >= store.setting().maxsoullevel) {
        xp = soulExpCap(store, grade);
    }
    // The erasures may have moved the main soul, so it is looked up again before the write. This
    // needs the main soul to be absent from the absorbed list.
    soul = player.getOwnItemAtOwnerItemNo(main);
    soul->xp = static_cast<int32_t>(std::clamp<int64_t>(xp, 0, INT32_MAX));
    player.ownItemsChanged();
    return soul->xp;
}

SoulAbsorb absorbAllowed(const xUserGameInfo& player, const xTemplateData& store, int32_t main,
                         std::span<const int32_t> absorbed) {
    const xOwnItem* soul = player.getOwnItemAtOwnerItemNo(main);
    if (soul == nullptr || soulRow(store, *soul) == nullptr) {
        return SoulAbsorb::NoMain;
    }
    if (soulLevel(store, *soul) >= store.setting().maxsoullevel) {
        return SoulAbsorb::AtMaximum;
    }
    const int32_t grade = degreeOf(store, *soul);
    for (size_t i = 0; i < absorbed.size(); ++i) {
        const int32_t on = absorbed[i];
        const xOwnItem* fodder = player.getOwnItemAtOwnerItemNo(on);
        // The main soul may not feed itself, since absorbSouls would erase it and have no entry
        // left to write to. Worn souls are refused because absorbSouls clears only the unworn list
        // and would leave their numbers in a hero's slot.
        if (on == main || fodder == nullptr || !isUnworn(player, on) ||
            std::count(absorbed.begin(), absorbed.end(), on) > 1) {
            return SoulAbsorb::NotUnworn;
        }
        if (soulRow(store, *fodder) == nullptr || !soulAbsorbable(grade, degreeOf(store, *fodder))) {
            return SoulAbsorb::NotEligible;
        }
    }
    return SoulAbsorb::Allowed;
}

}  // namespace rules
