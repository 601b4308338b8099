/*
 * Applies the upbringing, experience, slot, equipping and reincarnation rules to the player or one
 * pet, with limits and prices read from the setting and the pet level rows. An upbringing needs an
 * order of calls: refillPetUpbringing brings the daily count up to date, checkUpbringing finds the
 * first refusal, and payUpbringing repeats that check before it takes the price and one count.
 * Nothing here refills the count on its own, so a check without the refill still judges by an
 * earlier day's count.
 */
#include "data/rules/Pets.h"

#include <algorithm>

#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

// Shifts t into the zone only to measure how far into the day it lies. With t = 100000 and an
// offset of 32400, the rest is 132400 % 86400 = 46000 and the day began at 54000.
int64_t petDayStart(int64_t t, int64_t zoneOffsetSeconds) {
    int64_t rest = (t + zoneOffsetSeconds) % kSecondsPerDay;
    // The remainder of a negative sum is negative in C++; without this step the result would lie
    // after t.
    if (rest < 0) {
        rest += kSecondsPerDay;
    }
    // A real time stamp, not one shifted into the zone: "lpt" holds it, and the next look measures it again.
    return t - rest;
}

bool refillPetUpbringing(xOwnPet& pet, const xTemplateData& store, int64_t now) {
    const int64_t zone = store.setting().timezoneoffsetsecs;
    const int64_t today = petDayStart(now, zone);
    // Both stamps are reduced to their day's start, so two looks within one day refill once, and a
    // stamp from a later day does not refill either.
    if (petDayStart(pet.lpt, zone) >= today) {
        return false;
    }
    pet.lpt = static_cast<int32_t>(today);
    pet.rpc = store.setting().dailypromotecnt;
    return true;
}

UpbringCheck checkUpbringing(const xUserGameInfo& player, const xOwnPet& pet, UpbringPay payment,
                             const xTemplateData& store) {
    UpbringCheck check;
    const PetLevelInfoTemplate* row = store.find<PetLevelInfoTemplate>(pet.lv);
    if (row == nullptr) {
        check.refusal = UpbringRefusal::NoRow;
        return check;
    }
    check.needLevel = row->needmainherolv;
    check.price =
        payment == UpbringPay::Ruby ? Price{Currency::Ruby, row->promoteruby} : Price{Currency::Gold, row->promotegold};
    // The price and the needed level are filled in by now, so a caller can show them even when the
    // pet is refused. A spent count is reported before a low level, and the purse is looked at
    // last.
    if (pet.rpc <= 0) {
        check.refusal = UpbringRefusal::NoneLeft;
    } else if (player.ui.mhlv < row->needmainherolv) {
        check.refusal = UpbringRefusal::LevelTooLow;
    } else if ((check.lack = shortage(player, check.price))) {
        check.refusal = UpbringRefusal::Short;
    }
    return check;
}

bool payUpbringing(xUserGameInfo& player, xOwnPet& pet, UpbringPay payment, const xTemplateData& store) {
    const UpbringCheck check = checkUpbringing(player, pet, payment, store);
    // The payment is tried only when nothing refuses, and the count drops only after the payment
    // went through.
    if (check.refusal != UpbringRefusal::None || !pay(player, check.price)) {
        return false;
    }
    pet.rpc -= 1;
    return true;
}

int64_t petExperienceCap(const xTemplateData& store) {
    const PetLevelInfoTemplate* row = store.find<PetLevelInfoTemplate>(store.setting().maxpetlevel);
    return row != nullptr ? row->accruedexp + row->nextlvexp - 1 : 0;
}

// Example: rows 1, 2 and 3 start at 0, 100 and 250 experience and row 3 spans 200. A level 1 pet
// with 50 that gains 220 holds 270, ends at level 3 and returns 2 and 3.
std::vector<int32_t> addPetExperience(xOwnPet& pet, int64_t gained, const xTemplateData& store) {
    pet.xp = std::min(pet.xp + gained, petExperienceCap(store));
    const int32_t oldLevel = pet.lv;
    std::vector<int32_t> reached;
    for (int32_t level = oldLevel; level < kPetLevelRows; ++level) {
        const PetLevelInfoTemplate* row = store.find<PetLevelInfoTemplate>(level);
        if (row == nullptr) {
            break;
        }
        if (row->accruedexp <= pet.xp) {
            pet.lv = row->lv;
            // The walk starts at the pet's present level, which is matched again but is no
            // level-up.
            if (row->lv > oldLevel) {
                reached.push_back(row->lv);
            }
            if (pet.xp < row->accruedexp + row->nextlvexp) {
                break;
            }
        }
    }
    return reached;
}

std::optional<PetSlotPurchase> petSlotPurchase(int32_t openSlots, int32_t slotCount, const xTemplateData& store) {
    const SettingTemplate& setting = store.setting();
    if (slotCount <= openSlots || slotCount > setting.petslotmaxcnt) {
        return std::nullopt;
    }
    PetSlotPurchase purchase{.newSlots = slotCount - openSlots, .slotCount = slotCount};
    // With a base price of 10 and 4 initial slots, going from 4 open slots to 6 costs 10 * 1 + 10
    // * 2 = 30.
    for (int32_t slot = openSlots + 1; slot <= slotCount; ++slot) {
        // The initial slots come free; a slot before their end costs nothing rather than a negative price.
        purchase.ruby += int64_t{setting.petslotbuybasicruby} * std::max(0, slot - setting.petslotinitcnt);
    }
    return purchase;
}

bool buyPetSlots(xUserGameInfo& player, const PetSlotPurchase& purchase) {
    if (!pay(player, {Currency::Ruby, purchase.ruby})) {
        return false;
    }
    player.ui.opsc = purchase.slotCount;
    return true;
}

bool equipPet(xUserGameInfo& player, int32_t ownPetNo) {
    if (ownPetNo != 0 && player.getOwnPetAtOwnPetNo(ownPetNo) == nullptr) {
        return false;
    }
    player.ui.opn = ownPetNo;
    return true;
}

// The stimulant level divides the pets that can be reincarnated: below 1 they may change property,
// from 1 on canReincarnate applies, so both never hold at once.
bool canChangeProperty(const xOwnPet& pet) {
    return pet.isReincarnationEnable() && pet.stlv < 1;
}

Price propertyChangePrice(const xTemplateData& store) {
    return {Currency::Ruby, store.setting().changepetpropertyruby};
}

bool canReincarnate(const xOwnPet& pet) {
    return pet.isReincarnationEnable() && pet.stlv >= 1;
}

Price reincarnationPrice(bool hold, const xTemplateData& store) {
    return {Currency::Ruby, hold ? store.setting().fixedproprebirthruby : store.setting().highgraderebirthruby};
}

bool replaceOwnPet(xUserGameInfo& player, int32_t ownPetNo, const xOwnPet& answer) {
    xOwnPet* pet = player.getOwnPetAtOwnPetNo(ownPetNo);
    if (pet == nullptr) {
        return false;
    }
    *pet = answer;
    // The record is already overwritten here, so the equipped mark is compared with the number
    // that was asked for.
    if (player.ui.opn == ownPetNo) {
        player.ui.opn = answer.opn;
    }
    return true;
}

}  // namespace rules
