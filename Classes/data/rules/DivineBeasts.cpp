/*
 * Looks up divine beast attributes, decides whether a beast or item action is allowed, and applies
 * it to the player record passed in. Most actions come in two parts: a const check that only reads
 * the player and the table rows, and a mutating function that runs the same check and then changes
 * the record. Nothing is kept between calls, so the state lives wholly in the player, and a
 * function that refuses does so before its first write. Items in beast slots and items in the
 * factory share one stock, and both sides go through freeDivineItems to see what is available.
 */
#include "data/rules/DivineBeasts.h"

#include <algorithm>
#include <functional>

#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {

// Builds one entry from a type and a column stem by pasting names together: hp gives the fields
// hp, hpstart, hpend and accruedhp. A stat can only be listed here if both tables name their
// columns this way.
#define BEAST_ATTRIBUTE(type, stat)                                                                           \
    BeastAttribute {                                                                                          \
        type, &DivineBeastTemplate::stat, &DivineBeastTemplate::stat##start, &DivineBeastTemplate::stat##end, \
            &DivineBeastStTemplate::accrued##stat                                                             \
    }

// The display order is not the tables' field order; the last attribute is type 17.
const std::array<BeastAttribute, 15> kBeastAttributes = {
    BEAST_ATTRIBUTE(1, normalattack),
    BEAST_ATTRIBUTE(2, normaldefence),
    BEAST_ATTRIBUTE(3, specialattack),
    BEAST_ATTRIBUTE(4, specialdefence),
    BEAST_ATTRIBUTE(5, magicattack),
    BEAST_ATTRIBUTE(6, magicdefence),
    BEAST_ATTRIBUTE(7, hp),
    BEAST_ATTRIBUTE(8, criticalrate),
    BEAST_ATTRIBUTE(9, patiencerate),
    BEAST_ATTRIBUTE(10, hitrate),
    BEAST_ATTRIBUTE(11, evasionrate),
    BEAST_ATTRIBUTE(12, blockrate),
    BEAST_ATTRIBUTE(13, destroyrate),
    BEAST_ATTRIBUTE(14, cridmguprate),
    BEAST_ATTRIBUTE(17, cridmgdownrate),
};
#undef BEAST_ATTRIBUTE

// Matched to kBeastAttributes by array index, not by type: type 17 sits at index 14. Reordering
// one array means reordering the other.
const std::array<const char*, 15> DIVINEANIMALSTRENGTHEN_INFO_ATTRIBUTE = {
    "common_119", "common_127", "common_179", "common_180", "common_063", "common_064", "common_092", "common_155",
    "common_156", "common_068", "common_190", "common_083", "common_084", "common_157", "common_158"};

// A linear search, because the types have a gap after 14 and cannot serve as an index. The pointer
// leads into the constant table, so it stays valid and must not be freed.
const BeastAttribute* beastAttribute(int32_t type) {
    const auto found = std::find_if(kBeastAttributes.begin(), kBeastAttributes.end(),
                                    [type](const BeastAttribute& attribute) { return attribute.type == type; });
    return found != kBeastAttributes.end() ? &*found : nullptr;
}

int32_t attributeMin(const DivineBeastTemplate& row, int32_t type) {
    const BeastAttribute* attribute = beastAttribute(type);
    // The entry holds a pointer to a member, so the same line reads a different column for each
    // type.
    return attribute != nullptr ? row.*(attribute->start) : 0;
}

int32_t attributeMax(const DivineBeastTemplate& row, int32_t type) {
    const BeastAttribute* attribute = beastAttribute(type);
    return attribute != nullptr ? row.*(attribute->end) : 0;
}

// ---------------------------------------------------------------- beasts

std::vector<int32_t> summonedBeasts(const xUserGameInfo& player) {
    std::vector<int32_t> beasts;
    for (const xOwnDivineBeastData& beast : player.ownDivineBeasts) {
        // A record can exist at level 0 while its pieces are still being collected; such a beast
        // is left out.
        if (beast.lv > 0) {
            beasts.push_back(beast.odbno);
        }
    }
    // neighbourBeast steps through this order, so changing the sort also changes what "before" and
    // "after" mean there.
    std::sort(beasts.begin(), beasts.end(), std::greater<>());
    return beasts;
}

int32_t neighbourBeast(const xUserGameInfo& player, int32_t beastNo, int step) {
    const std::vector<int32_t> beasts = summonedBeasts(player);
    const auto at = std::find(beasts.begin(), beasts.end(), beastNo);
    // A beast that is not summoned has no place in the list and so no neighbours.
    if (at == beasts.end()) {
        return 0;
    }
    // The index is signed, so stepping back from the first beast gives -1 and fails the range
    // test. With beasts 9, 5 and 2, step +1 from 5 gives 2, and step +1 from 2 gives index 3 and
    // so 0.
    const auto index = (at - beasts.begin()) + step;
    return index >= 0 && index < static_cast<std::ptrdiff_t>(beasts.size()) ? beasts[static_cast<size_t>(index)] : 0;
}

bool canSummonBeast(const xUserGameInfo& player, const xTemplateData& store, int32_t beastNo) {
    const xOwnDivineBeastData* beast = player.getDivineBeastOwnBeastNo(beastNo);
    const DivineBeastTemplate* row = store.find<DivineBeastTemplate>(beastNo);
    return beast != nullptr && row != nullptr && beast->lv == 0 && beast->dbpc >= row->summonpiececnt;
}

bool summonBeast(xUserGameInfo& player, const xTemplateData& store, int32_t beastNo) {
    if (!canSummonBeast(player, store, beastNo)) {
        return false;
    }
    // Both lookups can be dereferenced without a test because canSummonBeast has already found the
    // record and the row.
    xOwnDivineBeastData& beast = *player.getDivineBeastOwnBeastNo(beastNo);
    beast.lv = 1;
    // Only the price is taken and surplus pieces stay: 45 held at a price of 30 leaves 15.
    beast.dbpc -= store.find<DivineBeastTemplate>(beastNo)->summonpiececnt;
    return true;
}

bool equipBeast(xUserGameInfo& player, int32_t beastNo, int32_t heroNo) {
    xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo);
    if (hero == nullptr) {
        return false;
    }
    // Beast 0 skips the ownership test, which it could not pass, and goes straight to clearing the
    // hero.
    if (beastNo != 0) {
        const xOwnDivineBeastData* beast = player.getDivineBeastOwnBeastNo(beastNo);
        if (beast == nullptr || beast->lv <= 0) {
            return false;
        }
        // Keeps a beast on one hero at most. The loop may also clear the target hero, so the
        // assignment has to come after it.
        for (xOwnHero& carrier : player.ownHeroes) {
            if (carrier.db == beastNo) {
                carrier.db = 0;
            }
        }
    }
    hero->db = beastNo;
    return true;
}

StrengthenStep strengthenStep(const xUserGameInfo& player, const xTemplateData& store,
                              const xOwnDivineBeastData& beast) {
    StrengthenStep step;
    step.current = store.find<DivineBeastStTemplate>(beast.stlv);
    // Tested before the next row is looked up, so at the maximum the step still carries the
    // current row while next stays null.
    if (beast.stlv >= store.setting().maxdivinebeaststrengthenlv) {
        step.refusal = StrengthenRefusal::AtMaximum;
        return step;
    }
    step.next = store.find<DivineBeastStTemplate>(beast.stlv + 1);
    // Must come first in this chain, since the later branches read through next.
    if (step.current == nullptr || step.next == nullptr) {
        step.refusal = StrengthenRefusal::NoRow;
    } else if (player.ui.mhlv < step.next->needmainherolv) {
        step.refusal = StrengthenRefusal::MainHeroLevel;
    } else if (player.ui.sps < step.next->spiritstonecnt) {
        step.refusal = StrengthenRefusal::FewStones;
    }
    return step;
}

bool strengthenBeast(xUserGameInfo& player, const xTemplateData& store, xOwnDivineBeastData& beast) {
    const StrengthenStep step = strengthenStep(player, store, beast);
    if (step.refusal != StrengthenRefusal::None) {
        return false;
    }
    // The price comes from the row of the level being reached, not the level being left: going
    // from 4 to 5 costs what row 5 says.
    player.ui.sps -= step.next->spiritstonecnt;
    beast.stlv += 1;
    return true;
}

// ---------------------------------------------------------------- item slots

int32_t slotTier(int32_t lastClearedTowerStage) {
    // The tower's regions are 10 to 15; the last stage of region r is r × 1000 + 318.
    constexpr int32_t kFirstRegionEnd = 10318;
    constexpr int32_t kRegionStep = 1000;
    constexpr int32_t kHighestTier = 7;
    int32_t tier = 1;
    // Stage 12318 passes 10318 and 11318 but not 12318 itself, giving tier 3. The tier limit ends
    // the loop after 15318, however high the stage is.
    for (int32_t end = kFirstRegionEnd; tier < kHighestTier && lastClearedTowerStage > end; end += kRegionStep) {
        ++tier;
    }
    return tier;
}

bool slotOpenable(int32_t slotIndex, int32_t tier) {
    return slotIndex >= 0 && slotIndex < kDivineItemSlots && (slotIndex <= 1 || slotIndex <= tier);
}

bool canOpenSlot(const xUserGameInfo& player, const xOwnDivineBeastData& beast, int32_t slotIndex) {
    // slotOpenable has to stand before the propType read, because it is what keeps the index in
    // range. A propType of 0 marks a slot that is still closed.
    return beast.lv > 0 && slotOpenable(slotIndex, slotTier(player.ui.lchdn)) &&
           beast.propType[static_cast<size_t>(slotIndex)] == 0;
}

RerollPrice rerollPrice(const xUserGameInfo& player, const DivineBeastTemplate& row) {
    // With a price of 50 stones, holding 50 pays in stones and holding 49 switches to ruby. The
    // ruby balance is not looked at here; payReroll does that.
    if (player.ui.sps >= row.changepropspiritcnt) {
        return {RerollPay::Stones, row.changepropspiritcnt};
    }
    return {RerollPay::Ruby, row.changeproprubycnt};
}

bool payReroll(xUserGameInfo& player, const RerollPrice& price) {
    // A reference to the chosen balance, so the test and the deduction below act on the same
    // currency.
    int32_t& held = price.pay == RerollPay::Stones ? player.ui.sps : player.ui.rb;
    // A negative amount is refused because subtracting it would raise the balance.
    if (price.amount < 0 || held < price.amount) {
        return false;
    }
    held -= price.amount;
    return true;
}

int32_t freeDivineItems(const xUserGameInfo& player, int32_t kind) {
    return player.getUseEnableOwnDivineItemCnt(kind);
}

int32_t freeSlotItems(const xUserGameInfo& player) {
    int32_t free = 0;
    for (int32_t kind = 1; kind <= kHighestDivineItem; ++kind) {
        free += freeDivineItems(player, kind);
    }
    return free;
}

bool placeDivineItem(xUserGameInfo& player, xOwnDivineBeastData& beast, int32_t slotIndex, int32_t kind) {
    if (slotIndex < 0 || slotIndex >= kDivineItemSlots || kind < 0 || kind > kHighestDivineItem ||
        beast.propType[static_cast<size_t>(slotIndex)] == 0) {
        return false;
    }
    int32_t& held = beast.di[static_cast<size_t>(slotIndex)];
    // Putting back the kind already in the slot needs no free item, since that one is counted as
    // in use.
    if (kind != 0 && kind != held && freeDivineItems(player, kind) < 1) {
        return false;
    }
    // The stock is not touched: the free count is owned less slotted, so this write alone uses up
    // the new item and releases the old one.
    held = kind;
    return true;
}

// ---------------------------------------------------------------- the factory

int32_t divineItemMakeCount(const xUserGameInfo& player, const xTemplateData& store, int32_t kind) {
    if (kind < 1 || kind > kHighestDivineItem) {
        return 0;
    }
    const DivineItemTemplate* row = store.find<DivineItemTemplate>(kind);
    // Also keeps the division below from dividing by zero.
    if (row == nullptr || row->makecnt <= 0) {
        return 0;
    }
    // Whole items only: 7 free at 3 each make 2. Gold is not considered here, so a positive count
    // can still be refused by checkMakeDivineItem.
    return freeDivineItems(player, kind - 1) / row->makecnt;
}

int32_t firstMakeableKind(const xUserGameInfo& player, const xTemplateData& store) {
    for (int32_t kind = 0; kind < kDivineItemKinds; ++kind) {
        if (divineItemMakeCount(player, store, kind) >= 1) {
            return kind;
        }
    }
    return 0;
}

// The first failing test gives the reason, so a player short of both materials and gold is told
// about the materials.
MakeRefusal checkMakeDivineItem(const xUserGameInfo& player, const xTemplateData& store, int32_t kind) {
    const DivineItemTemplate* row =
        kind >= 1 && kind <= kHighestDivineItem ? store.find<DivineItemTemplate>(kind) : nullptr;
    if (row == nullptr) {
        return MakeRefusal::NoRecipe;
    }
    // A kind without a positive count would make an item from nothing.
    if (row->makecnt <= 0 || freeDivineItems(player, kind - 1) < row->makecnt) {
        return MakeRefusal::FewMaterials;
    }
    if (player.ui.gd < row->makegold) {
        return MakeRefusal::LittleGold;
    }
    return MakeRefusal::None;
}

MakeRefusal makeDivineItem(xUserGameInfo& player, const xTemplateData& store, int32_t kind) {
    const MakeRefusal refusal = checkMakeDivineItem(player, store, kind);
    if (refusal != MakeRefusal::None) {
        return refusal;
    }
    const DivineItemTemplate& row = *store.find<DivineItemTemplate>(kind);
    player.ui.gd -= row.makegold;
    // The check compared against free items, not the whole stock, so this deduction leaves enough
    // owned to cover those sitting in beast slots.
    player.divineItemStock[static_cast<size_t>(kind - 1)] -= row.makecnt;
    player.divineItemStock[static_cast<size_t>(kind)] += 1;
    return MakeRefusal::None;
}

}  // namespace rules
