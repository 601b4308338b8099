/*
 * Gathers what the equipment hub shows of a hero into one structure of finished strings. build
 * reads the global player state and tables, gets the six slot views from the rules and passes each
 * to fillTexts, which words it by whether an item is worn and, if not, by the slot's state. The
 * result is a snapshot, so later changes to the hero need a new build. The free functions map jobs
 * and slot types to text keys and goods codes.
 */
#include "hero/InventoryCharacterInfo.h"

#include <algorithm>
#include <array>

#include "Common/NumberUtil.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace {

using rules::SlotState;

// Per slot type: the detail of an empty slot with fitting items, and the one with items the level does not
// allow yet.
struct SlotTexts {
    int32_t slotType;
    const char* fits;
    const char* levelTooLow;
};
// The order is that of the views from equipmentSlots, because fillTexts picks the entry by
// position. Reordering one without the other would give a slot another slot's texts.
constexpr std::array<SlotTexts, 6> kSlotTexts{{
    {rules::kSlotHelmet, "inventoryscene_017", "inventoryscene_018"},
    {rules::kSlotWeapon, "inventoryscene_019", "inventoryscene_020"},
    {rules::kSlotShoes, "inventoryscene_021", "inventoryscene_022"},
    {rules::kSlotNecklace, "inventoryscene_027", "inventoryscene_028"},
    {rules::kSlotArmour, "inventoryscene_025", "inventoryscene_026"},
    {rules::kSlotRing, "inventoryscene_023", "inventoryscene_024"},
}};
constexpr std::array<const char*, 6> kSlotTitles{"inventoryscene_011", "inventoryscene_012", "inventoryscene_013",
                                                 "inventoryscene_014", "inventoryscene_015", "inventoryscene_016"};
constexpr const char* kEmptyIcon = "Item/item_icon_none.png";

const std::string& text(const char* key) {
    return ex_pLanguageDic->text(key);
}

// A worn item decides all three lines and returns early, so statusIsAdvice stays false for it. An
// empty slot is worded by its state.
void fillTexts(InventorySlotInfo& slot, size_t displayIndex, int32_t progress, int32_t martOpen) {
    const rules::EquipmentSlotView& view = slot.view;
    const xTemplateData& tables = *ex_pTemplateData;
    const SlotTexts& keys = kSlotTexts[displayIndex];
    if (view.worn != 0) {
        slot.title = tables.getStrItemName(view.templateNo, view.plating);
        slot.detail = support::formatText(text("common_032"), view.strengthen);
        slot.status = tables.getStrItemStatusPlatingValue(view.templateNo, view.strengthen, view.plating);
        return;
    }
    slot.statusIsAdvice = true;
    switch (view.state) {
        case SlotState::Equip:
            slot.title = text(kSlotTitles[displayIndex]);
            slot.detail = support::formatText(text(keys.fits), view.fitting, view.fittingByLevel);
            slot.status = text("inventoryscene_029");
            break;
        // Both states use the ring's texts whatever the index, so they are meant for the ring's
        // slot alone.
        case SlotState::RingLabel:
        case SlotState::BlackShop:
            slot.title = text("inventoryscene_016");
            slot.detail = view.fitting > 0 ? support::formatText(text("inventoryscene_024"), view.fitting)
                                           : text("inventoryscene_030");
            slot.status = text("inventoryscene_032");
            break;
        default:
            slot.title = text(kSlotTitles[displayIndex]);
            slot.detail = view.fitting > 0 ? support::formatText(text(keys.levelTooLow), view.fitting)
                                           : text("inventoryscene_030");
            // The advice appears only once the player's progress reaches the mart's opening value:
            // with an opening at 5, progress 4 leaves the line empty and 5 fills it.
            slot.status = progress < martOpen ? std::string() : text("inventoryscene_031");
            break;
    }
}

}  // namespace

// Unlike heroJobKey, a job outside 0 to 4 gives an empty key here, not the last job's.
const char* jobTextKey(int32_t job) {
    static constexpr std::array<const char*, 5> kJobs{"common_107", "common_173", "common_106", "common_066",
                                                      "common_076"};
    return job >= 0 && job < static_cast<int32_t>(kJobs.size()) ? kJobs[static_cast<size_t>(job)] : "";
}

// Only the weapon depends on the job, which is clamped so that 7 reads the last entry and -1 the
// first. Slot types without a label, the ring among them, give an empty key.
const char* shopLabelKey(int32_t slotType, int32_t job) {
    switch (slotType) {
        case rules::kSlotWeapon: {
            static constexpr std::array<const char*, 5> kWeapons{"inventoryscene_001", "inventoryscene_002",
                                                                 "inventoryscene_003", "inventoryscene_004",
                                                                 "inventoryscene_005"};
            return kWeapons[static_cast<size_t>(std::clamp(job, 0, 4))];
        }
        case rules::kSlotArmour:
            return "inventoryscene_007";
        case rules::kSlotHelmet:
            return "inventoryscene_000";
        case rules::kSlotShoes:
            return "inventoryscene_006";
        case rules::kSlotNecklace:
            return "inventoryscene_008";
        default:
            return "";
    }
}

int32_t shopGoodsCode(int32_t slotType, int32_t job) {
    switch (slotType) {
        case rules::kSlotWeapon: {
            // Indexed by job, and the codes do not rise with it: job 0 gives 10002 and job 1 gives
            // 10000.
            static constexpr std::array<int32_t, 5> kWeapons{10002, 10000, 10001, 10004, 10003};
            return kWeapons[static_cast<size_t>(std::clamp(job, 0, 4))];
        }
        case rules::kSlotArmour:
            return 10005;
        case rules::kSlotHelmet:
            return 10006;
        case rules::kSlotShoes:
            return 10007;
        case rules::kSlotRing:
            return 10008;
        case rules::kSlotNecklace:
            return 10009;
        default:
            return 0;
    }
}

InventoryCharacterInfo InventoryCharacterInfo::build(const xOwnHero& hero, bool firstHero) {
    const xTemplateData& tables = *ex_pTemplateData;
    const xUserGameInfo& player = *ex_pUserGameInfo;
    InventoryCharacterInfo info;
    info.heroNo = hero.hn;
    const HeroTemplate* row = tables.getHeroTemplate(hero.hn);
    // Without a template row the hero counts as job 0, which also affects the job text and the
    // slots worked out below.
    info.job = row ? row->job : 0;
    info.name = firstHero ? player.ui.um : (row ? row->name : std::string());
    info.jobText = text(jobTextKey(info.job));
    info.levelText = support::formatText("%d", hero.lv);
    info.powerText = support::formatText("%d", hero.pwr);
    info.specialText = support::formatText("%d", hero.spe);
    info.magicText = support::formatText("%d", hero.mag);
    // The row found must be for exactly this level; otherwise the percentage stays 0 and the text
    // empty.
    if (const LevelInfoTemplate* level = tables.find<LevelInfoTemplate>(hero.lv); level && level->lv == hero.lv) {
        // The hero's experience is a running total, so what the level began with is taken off. A
        // total of 1250 with 1000 accrued and 500 needed shows "250 / 500".
        const int64_t into = hero.xp - level->accruedexp;
        // Only the percentage is capped at 100; the text still shows the real numbers, such as
        // "600 / 500".
        info.experiencePercent =
            std::min(100.0f, percentagelonglong(static_cast<double>(into), static_cast<double>(level->nextlvexp)));
        info.experienceText =
            support::formatText("%lld / %lld", static_cast<long long>(into), static_cast<long long>(level->nextlvexp));
    }
    const std::array<rules::EquipmentSlotView, 6> views = rules::equipmentSlots(player, tables, hero, info.job);
    for (size_t k = 0; k < views.size(); ++k) {
        InventorySlotInfo& slot = info.slots[k];
        slot.view = views[k];
        slot.iconPath = slot.view.worn != 0 ? tables.getStrItemImageUrl(slot.view.templateNo, slot.view.plating)
                                            : std::string(kEmptyIcon);
        // Written for empty slots too, so whoever shows it has to look at view.worn first.
        slot.strengthenText = support::formatText("%d", slot.view.strengthen);
        fillTexts(slot, k, player.ui.ofn, tables.functionOpen().mart);
    }
    return info;
}
