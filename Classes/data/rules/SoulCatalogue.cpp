/*
 * Builds the catalogue by looking up the item rows from 90000 to 90099 one number at a time,
 * keeping the rows of the asked grade and turning each into a card of picture paths and texts.
 */
#include "data/rules/SoulCatalogue.h"

#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace rules {
namespace {

constexpr int kFirstSoul = 90000;
constexpr int kLastSoul = 90099;

// Type 0 means the soul has no such attribute, so its line stays empty instead of reading as a
// "+0" bonus.
std::string attributeLine(const TextDictionary& texts, int type, int increment) {
    if (type == 0) {
        return {};
    }
    return support::formatText("%s +%d", texts.text(attributeNameKey(type)), increment);
}

}  // namespace

std::vector<SoulExplanationData> soulDataSetting(const xTemplateData& store, const TextDictionary& texts, int grade) {
    std::vector<SoulExplanationData> cards;
    for (int number = kFirstSoul; number <= kLastSoul; ++number) {
        const ItemTemplate* row = store.find<ItemTemplate>(number);
        // The first gap ends the whole scan: with no row at 90050, a soul at 90051 would not be
        // listed.
        if (row == nullptr) {
            break;
        }
        if (row->souldegree != grade) {
            continue;
        }
        cards.push_back(
            {.background = support::formatText("Item/soul_bg_%d.png", grade),
             .soul = support::formatText("Item/soul_%d_%d.png", row->soultype1, row->soultype2),
             .ring = support::formatText("Item/soul_rt_%d.png", grade),
             .name = row->name,
             .description = support::formatText(texts.text("soulexplanationscene_000"),
                                                attributeLine(texts, row->soultype1, row->soulincrement1),
                                                attributeLine(texts, row->soultype2, row->soulincrement2))});
    }
    return cards;
}

}  // namespace rules
