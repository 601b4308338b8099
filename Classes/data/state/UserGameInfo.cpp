/*
 * Keeps the one player state of the process: finds and counts records in its lists and puts heroes
 * and items into working order. Lookups scan from the front and return a pointer into the list,
 * not a copy. The bag is derived data, built from ownItems minus what the heroes use, so a change
 * to either calls for a rebuild. ownItemsChanged sorts the items and rebuilds the bag,
 * arrangeHeroes orders the heroes, and arrangeAfterUserData runs both once an answer has been
 * applied.
 */
#include "data/state/UserGameInfo.h"

#include <algorithm>

#include "data/state/Numbering.h"
#include "support/Numbers.h"

namespace {

// Visible only in this file; other code reaches it through ex_pUserGameInfo, a pointer that cannot
// be redirected although the object behind it can be changed.
xUserGameInfo gUserGameInfo;

// Far more slots than any bag opens.
constexpr int32_t kMaxSlotsPerItem = 1000;

// What one bag slot of a category holds before the rest goes to the next; 0 for one slot with everything.
int32_t slotPiece(int32_t category) {
    if (category == numbering::kConsumable) {
        return numbering::kConsumableStack;
    }
    // The range test treats every category number between the two bounds as one item per slot, so
    // a category numbered in between falls under this rule too.
    return category >= numbering::kCraftScroll && category <= numbering::kStackedFifth ? 1 : 0;
}

// A linear scan in which the first of several matches wins. The return type follows the list: a
// const list gives a pointer to const, which lets the const and non-const lookups share this code.
// The pointer refers to the vector's own storage, so adding or erasing records can leave it
// dangling.
template <typename List, typename Match>
auto* findFirst(List& list, Match match) {
    const auto found = std::find_if(list.begin(), list.end(), match);
    return found == list.end() ? nullptr : &*found;
}

// Null for an index outside the list: with three records, 0 to 2 give a record, while -1 and 3
// give null.
template <typename List>
auto* atPosition(List& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

xUserGameInfo* const ex_pUserGameInfo = &gUserGameInfo;

xOwnItem* xUserGameInfo::getOwnItemAtOwnerItemNo(int32_t ownItemNo) {
    return findFirst(ownItems, [&](const xOwnItem& item) { return item.on == ownItemNo; });
}
const xOwnItem* xUserGameInfo::getOwnItemAtOwnerItemNo(int32_t ownItemNo) const {
    return findFirst(ownItems, [&](const xOwnItem& item) { return item.on == ownItemNo; });
}
// Several own items may share a template number. As ownItems is kept ascending by own number, the
// match is then the one with the lowest own number.
xOwnItem* xUserGameInfo::getOwnItemAtItemNo(int32_t templateNo) {
    return findFirst(ownItems, [&](const xOwnItem& item) { return item.in == templateNo; });
}
const xOwnItem* xUserGameInfo::getOwnItemAtItemNo(int32_t templateNo) const {
    return findFirst(ownItems, [&](const xOwnItem& item) { return item.in == templateNo; });
}
xOwnHero* xUserGameInfo::getOwnHeroAtHeroNo(int32_t heroNo) {
    return findFirst(ownHeroes, [&](const xOwnHero& hero) { return hero.hn == heroNo; });
}
const xOwnHero* xUserGameInfo::getOwnHeroAtHeroNo(int32_t heroNo) const {
    return findFirst(ownHeroes, [&](const xOwnHero& hero) { return hero.hn == heroNo; });
}
xOwnPet* xUserGameInfo::getOwnPetAtOwnPetNo(int32_t ownPetNo) {
    return findFirst(ownPets, [&](const xOwnPet& pet) { return pet.opn == ownPetNo; });
}
const xOwnPet* xUserGameInfo::getOwnPetAtOwnPetNo(int32_t ownPetNo) const {
    return findFirst(ownPets, [&](const xOwnPet& pet) { return pet.opn == ownPetNo; });
}
xFiredOwnHeroData* xUserGameInfo::getFiredOwnHeroData(int32_t heroNo) {
    return findFirst(firedHeroes, [&](const xFiredOwnHeroData& hero) { return hero.hn == heroNo; });
}
// Returns just the first slot, though a split item fills several; getSlotItemArrayAtOwnItemNo
// collects them all.
xSlotItem* xUserGameInfo::getSlotItemArrayAtOwnItemNoOne(int32_t ownItemNo) {
    return findFirst(slotItems, [&](const xSlotItem& slot) { return slot.on == ownItemNo; });
}
xSlotItem* xUserGameInfo::getSlotDiskArrayAtOwnItemNoOne(int32_t ownItemNo) {
    return findFirst(slotDisks, [&](const xSlotItem& slot) { return slot.on == ownItemNo; });
}
xQuestStatus* xUserGameInfo::getShowQuestListAtQuestNo(int32_t questNo) {
    return findFirst(quests, [&](const xQuestStatus& quest) { return quest.qn == questNo; });
}
xDungeonRaidData* xUserGameInfo::getDungeonRaidDataAtDungeonNo(int32_t dungeonNo) {
    return findFirst(dungeonRaids, [&](const xDungeonRaidData& raid) { return raid.dn == dungeonNo; });
}
xTrainingTacticsData* xUserGameInfo::geTacticsDataAtTacticsNo(int32_t tacticsNo) {
    return findFirst(trainedTactics, [&](const xTrainingTacticsData& tactics) { return tactics.tn == tacticsNo; });
}
xFriendShipData* xUserGameInfo::getFriendShipDataAtUserNo(int32_t userNo) {
    return findFirst(friendships, [&](const xFriendShipData& friendship) { return friendship.uno == userNo; });
}
xFriendShipData* xUserGameInfo::getFriendShipDataAtIndex(int32_t index) {
    return atPosition(friendships, index);
}
xOpendRuinsData* xUserGameInfo::getOpenRuinsDataAtIndex(int32_t ruinsNo) {
    return findFirst(openedRuins, [&](const xOpendRuinsData& ruin) { return ruin.rn == ruinsNo; });
}
// Compares the ruins number despite the name, whereas the two plunder lookups that follow do take
// a position.
xOpendHeavenRuinsData* xUserGameInfo::getOpenHeavenRuinsDataAtIndex(int32_t ruinsNo) {
    return findFirst(openedHeavenRuins, [&](const xOpendHeavenRuinsData& ruin) { return ruin.rn == ruinsNo; });
}
xPlunderDefenseData* xUserGameInfo::getPlunderDefenseDataAtIndex(int32_t index) {
    return atPosition(plunderDefenses, index);
}
xPlunderTargetList* xUserGameInfo::getPlunderTargetListAtIndex(int32_t index) {
    return atPosition(plunderTargets, index);
}
xGuildMarketPurchaseData* xUserGameInfo::getGuildMarketPurchaseData(int32_t purchaseKey) {
    return findFirst(guildMarketPurchases,
                     [&](const xGuildMarketPurchaseData& purchase) { return purchase.gmpno == purchaseKey; });
}
xOwnDivineBeastData* xUserGameInfo::getDivineBeastOwnBeastNo(int32_t beastNo) {
    return findFirst(ownDivineBeasts, [&](const xOwnDivineBeastData& beast) { return beast.odbno == beastNo; });
}
const xOwnDivineBeastData* xUserGameInfo::getDivineBeastOwnBeastNo(int32_t beastNo) const {
    return findFirst(ownDivineBeasts, [&](const xOwnDivineBeastData& beast) { return beast.odbno == beastNo; });
}
// Searches the heroes, not the beasts, and gives null when no hero's db holds the number.
xOwnHero* xUserGameInfo::getOwnHeroDivineBeast(int32_t beastNo) {
    return findFirst(ownHeroes, [&](const xOwnHero& hero) { return hero.db == beastNo; });
}

// The slots returned are copies, so changing them does not change the bag.
std::vector<xSlotItem> xUserGameInfo::getSlotItemArrayAtOwnItemNo(int32_t ownItemNo) const {
    std::vector<xSlotItem> slots;
    std::copy_if(slotItems.begin(), slotItems.end(), std::back_inserter(slots),
                 [&](const xSlotItem& slot) { return slot.on == ownItemNo; });
    return slots;
}

// Gives -1 when the user is not among the targets. The position holds only until plunderTargets
// changes.
int32_t xUserGameInfo::getPlunderTargetListIndexAtUserNo(int32_t userNo) const {
    const auto found = std::find_if(plunderTargets.begin(), plunderTargets.end(),
                                    [&](const xPlunderTargetList& target) { return target.uno == userNo; });
    return found == plunderTargets.end() ? -1 : static_cast<int32_t>(found - plunderTargets.begin());
}

bool xUserGameInfo::IsOwnHero(int32_t heroNo) const {
    return getOwnHeroAtHeroNo(heroNo) != nullptr;
}

// Searches by itself because getFiredOwnHeroData has no const form that this const method could
// call.
bool xUserGameInfo::IsFiredHero(int32_t heroNo) const {
    return std::any_of(firedHeroes.begin(), firedHeroes.end(),
                       [&](const xFiredOwnHeroData& hero) { return hero.hn == heroNo; });
}

int32_t xUserGameInfo::getFiredOwnHeroLevel(int32_t heroNo) const {
    const auto found = std::find_if(firedHeroes.begin(), firedHeroes.end(),
                                    [&](const xFiredOwnHeroData& hero) { return hero.hn == heroNo; });
    return found == firedHeroes.end() ? 1 : found->lv;
}

// Both conditions are needed: a record that is still a request is left out even when its tda is
// set.
int32_t xUserGameInfo::getFriendDiamondTakeEnableCount() const {
    return static_cast<int32_t>(std::count_if(friendships.begin(), friendships.end(), [](const xFriendShipData& f) {
        return f.state == kFriendStateFriend && f.tda != 0;
    }));
}

int32_t xUserGameInfo::getFriendRequestCount() const {
    return static_cast<int32_t>(std::count_if(friendships.begin(), friendships.end(), [](const xFriendShipData& f) {
        return f.state == kFriendStateRequestReceived;
    }));
}

// The main hero is counted like any other when it has a position.
int32_t xUserGameInfo::getDisposeHeroCnt() const {
    return static_cast<int32_t>(std::count_if(ownHeroes.begin(), ownHeroes.end(),
                                              [](const xOwnHero& hero) { return hero.pos != kNoFormationPosition; }));
}

int32_t xUserGameInfo::getPlunderEnableCnt(int32_t now) const {
    return static_cast<int32_t>(std::count_if(plunderRuinSlots.begin(), plunderRuinSlots.end(),
                                              [&](const xPlunderRuinInfoData& slot) { return slot.isUsable(now); }));
}

// The lambda takes the plain plunder slot type, so the heaven slot type must stay convertible to
// it.
int32_t xUserGameInfo::getHeavenPlunderEnableCnt(int32_t now) const {
    return static_cast<int32_t>(std::count_if(heavenPlunderRuinSlots.begin(), heavenPlunderRuinSlots.end(),
                                              [&](const xPlunderRuinInfoData& slot) { return slot.isUsable(now); }));
}

// Having a record is not enough: a beast whose level is 0 gives false, as does one that is not in
// the list.
bool xUserGameInfo::isDivineBeastNow(int32_t beastNo) const {
    const xOwnDivineBeastData* beast = getDivineBeastOwnBeastNo(beastNo);
    return beast != nullptr && beast->lv > 0;
}

// Kind 0 is answered before counting, so zeros in di are never taken for used items. For other
// kinds each entry counts, so one beast holding a kind twice adds 2.
int32_t xUserGameInfo::getUseOwnDivineItemCnt(int32_t kind) const {
    if (kind == 0) {
        return 0;
    }
    int32_t used = 0;
    for (const xOwnDivineBeastData& beast : ownDivineBeasts) {
        used += static_cast<int32_t>(std::count(beast.di.begin(), beast.di.end(), kind));
    }
    return used;
}

// Free means stock minus what the beasts use, and not below 0: a stock of 5 with 2 in use gives 3,
// a stock of 1 with 2 in use gives 0. A kind outside the stock array gives 0 before it can be used
// as an index.
int32_t xUserGameInfo::getUseEnableOwnDivineItemCnt(int32_t kind) const {
    if (kind < 0 || static_cast<size_t>(kind) >= divineItemStock.size()) {
        return 0;
    }
    // Counted wide: a stock from a broken answer may be far below zero.
    const int64_t free = int64_t{divineItemStock[static_cast<size_t>(kind)]} - getUseOwnDivineItemCnt(kind);
    return support::saturateTo<int32_t>(std::max<int64_t>(0, free));
}

// Builds the bag in two stages: first slots for everything owned, then one slot removed for each
// use by a hero. It reads ownItems and ownHeroes, so both must be up to date. Old slots are
// dropped, which makes repeated calls harmless but invalidates pointers into slotItems.
void xUserGameInfo::slotItemArraySetting() {
    slotItems.clear();
    for (const xOwnItem& item : ownItems) {
        const int32_t category = numbering::ownItemCategory(item.on);
        // Souls get no bag slot; the unworn ones are held in slotDisks, which this method leaves
        // alone.
        if (category == numbering::kSoul) {
            continue;
        }
        // A count from a broken answer could ask for millions of slots; past the limit the last slot holds
        // the rest, so the total stays whole.
        int32_t remaining = item.cnt;
        int32_t split = 0;
        const int32_t piece = slotPiece(category);
        // The strict comparison leaves the last full piece to the push after the loop: a count of
        // 3 in ones adds two slots here and the third below, with no empty slot behind it. A piece
        // of 0 skips the loop. At the limit, a count of 1500 in ones gives 1000 slots of 1 and a
        // last one of 500.
        for (; piece > 0 && remaining > piece && split < kMaxSlotsPerItem; remaining -= piece, ++split) {
            slotItems.push_back({item.on, piece});
        }
        // Runs for every item that gets this far, so a count of 0 still yields a slot.
        slotItems.push_back({item.on, remaining});
    }
    // Erases at most one slot per call and keeps the order of the rest. A number without a slot
    // changes nothing.
    const auto removeFirst = [this](int32_t ownItemNo) {
        const auto found = std::find_if(slotItems.begin(), slotItems.end(),
                                        [&](const xSlotItem& slot) { return slot.on == ownItemNo; });
        if (found != slotItems.end()) {
            slotItems.erase(found);
        }
    };
    // Worn equipment is still listed in ownItems and so received a slot above; it is taken out
    // here.
    for (const xOwnHero& hero : ownHeroes) {
        for (EquipSlot slot : {EquipSlot::Armour, EquipSlot::Helmet, EquipSlot::Necklace, EquipSlot::Ring,
                               EquipSlot::Shoes, EquipSlot::Weapon}) {
            removeFirst(hero.equipped(slot));
        }
    }
    for (const xOwnHero& hero : ownHeroes) {
        // Each entry removes one slot: if five slots share a number and two entries name it, three
        // remain.
        for (int32_t stone : hero.ds) {
            removeFirst(stone);
        }
    }
}

void xUserGameInfo::ownItemsChanged() {
    // Sorting must precede the rebuild, since the bag takes over the order of ownItems. It also
    // moves records, so a pointer taken earlier may now refer to a different item.
    std::stable_sort(ownItems.begin(), ownItems.end(), itemOwnCompare);
    slotItemArraySetting();
}

// Takes the main hero out, splits the rest into placed and unplaced, and sorts each group. With
// placed heroes at 50 and 90 experience and an unplaced one at 200, the result is main, 90, 50,
// 200. The list is replaced at the end, so pointers to heroes must be looked up again.
void xUserGameInfo::arrangeHeroes() {
    // The main hero is the last one whose number marks a main hero.
    const auto mainHero = std::find_if(ownHeroes.rbegin(), ownHeroes.rend(),
                                       [](const xOwnHero& hero) { return hero.hn <= kMaxMainHeroNo; });
    std::vector<xOwnHero> arranged;
    arranged.reserve(ownHeroes.size());
    if (mainHero != ownHeroes.rend()) {
        // The copy must be made before the erase, which destroys the original. A reverse
        // iterator's base is one element further on, hence the step with next to reach the same
        // hero.
        arranged.push_back(*mainHero);
        ownHeroes.erase(std::next(mainHero).base());
    }
    const auto byExperience = [](const xOwnHero& a, const xOwnHero& b) { return a.xp > b.xp; };
    // Being stable, the partition and the sorts leave heroes with equal experience in their
    // earlier order, so repeated calls do not shuffle them.
    const auto placedEnd = std::stable_partition(ownHeroes.begin(), ownHeroes.end(),
                                                 [](const xOwnHero& hero) { return hero.pos != kNoFormationPosition; });
    std::stable_sort(ownHeroes.begin(), placedEnd, byExperience);
    std::stable_sort(placedEnd, ownHeroes.end(), byExperience);
    arranged.insert(arranged.end(), ownHeroes.begin(), ownHeroes.end());
    ownHeroes = std::move(arranged);
}

// Meant to follow applyUserData, which leaves the bag as bare numbers with a count of 0; the
// rebuild at the end replaces those with counted slots.
void xUserGameInfo::arrangeAfterUserData() {
    arrangeHeroes();
    ownItemsChanged();
}
