/*
 * Builds reward texts by using a number from the item, hero or soul data to choose a dictionary
 * key or a table column. The wording and its placeholders live in the dictionary, so the arguments
 * passed here must match each text in order and type. The functions keep no state and can be
 * called in any order.
 */
#include "Common/RewardLines.h"

#include <array>

#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace {

// The job line of equipment by its job, 0 to 4; any other job takes the last.
constexpr std::array<const char*, 6> kJobKeys{"common_145", "common_147", "common_144",
                                              "common_142", "common_143", "common_146"};
// Indexed by item type minus 41, so the order of the keys must follow the types.
constexpr std::array<const char*, 4> kEmblemKeys{"common_192", "common_181", "common_065", "common_095"};
// Indexed directly by a hero's job; these are words without a level, unlike the equipment job
// lines above.
constexpr std::array<const char*, 5> kClassWords{"common_107", "common_173", "common_106", "common_066", "common_076"};

}  // namespace

std::string equipmentJobLine(const ItemTemplate& item, const TextDictionary& texts) {
    // Jobs 0 to 4 index their own key; a job of 7 or -1 gives 5, the fallback entry, so the lookup
    // stays inside the array.
    const size_t job = item.equipjob >= 0 && item.equipjob < 5 ? static_cast<size_t>(item.equipjob) : 5;
    return support::formatText(texts.text(kJobKeys[job]), item.equiplv);
}

std::string equipmentStatLine(const ItemTemplate& item, const TextDictionary& texts) {
    switch (item.itemtype) {
        case 11:
            // For this type, job 3 shows the magic attack where the other jobs show the normal
            // attack; both add the special attack.
            return item.equipjob == 3
                       ? support::formatText(texts.text("common_062"), item.magicattack, item.specialattack)
                       : support::formatText(texts.text("common_121"), item.normalattack, item.specialattack);
        case 12:
            return support::formatText(texts.text("common_123"), item.normaldefense);
        case 13:
            return support::formatText(texts.text("common_125"), item.normaldefense, item.specialdefense);
        case 14:
            return support::formatText(texts.text("common_178"), item.specialdefense);
        case 15:
            return support::formatText(texts.text("common_176"), item.specialattack);
        case 16:
            return support::formatText(texts.text("common_094"), item.hp);
        default:
            return {};
    }
}

std::string emblemScrollLine(const ItemTemplate& item, const TextDictionary& texts) {
    // The range test must come before the subtraction below, which uses the type as an array
    // index: type 43 gives index 2, common_065.
    if (item.itemtype < 41 || item.itemtype > 44) {
        return {};
    }
    return support::formatText(texts.text(kEmblemKeys[static_cast<size_t>(item.itemtype - 41)]), item.maxemblemlv);
}

std::string heroJobWord(int32_t job, const TextDictionary& texts) {
    return job >= 0 && job < 5 ? texts.text(kClassWords[static_cast<size_t>(job)]) : std::string();
}

int32_t soulFirstLevelExperience(const xTemplateData& store, int32_t degree) {
    // Row 1 holds one experience column for each degree, so the degree selects a column and not a
    // row.
    const SoulLvTemplate* row = store.find<SoulLvTemplate>(1);
    if (row == nullptr) {
        return 0;
    }
    switch (degree) {
        case 1:
            return row->degree1nextlvexp;
        case 2:
            return row->degree2nextlvexp;
        case 3:
            return row->degree3nextlvexp;
        case 4:
            return row->degree4nextlvexp;
        case 5:
            return row->degree5nextlvexp;
        default:
            return 0;
    }
}
