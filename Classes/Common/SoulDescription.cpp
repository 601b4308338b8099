/*
 * Turns an owned soul item into the numbers, texts and picture paths a screen shows.
 * soulDescription finds the item's template row, derives the level from its experience and
 * computes the rest from the two. The kinds and bonus values stay in the result, and bonuses
 * formats them later with whichever layout the caller passes.
 */
#include "Common/SoulDescription.h"

#include "data/rules/Souls.h"
#include "data/state/OwnRecords.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

std::string SoulDescription::bonuses(const TextDictionary& texts, const char* twoBonuses, const char* oneBonus) const {
    const std::string& first = texts.text(attributeNameKey(kind1));
    // A second kind of 0 marks a soul with a single bonus, so bonus2 is left out of the text.
    if (kind2 != 0) {
        return support::formatText(twoBonuses, first, bonus1, texts.text(attributeNameKey(kind2)), bonus2);
    }
    return support::formatText(oneBonus, first, bonus1);
}

SoulDescription soulDescription(const xTemplateData& store, const TextDictionary& texts, const xOwnItem& soul) {
    SoulDescription described;
    const ItemTemplate* row = store.find<ItemTemplate>(soul.in);
    // An item without a template row keeps the defaults: level 1, target 0 and empty texts and
    // paths.
    if (row == nullptr) {
        return described;
    }
    described.grade = row->souldegree;
    // The level must come first: the target, both level texts and both bonuses below are computed
    // from it.
    described.level = rules::soulLevel(store, row->souldegree, soul.xp);
    described.target = rules::soulTargetExp(store, row->souldegree, described.level);
    described.name = support::formatText("%s", row->name);
    described.background = support::formatText("Item/soul_bg_%d.png", row->souldegree);
    described.picture = support::formatText("Item/soul_%d_%d.png", row->soultype1, row->soultype2);
    described.ring = support::formatText("Item/soul_rt_%d.png", row->souldegree);
    described.levelText = support::formatText("%d", described.level);
    described.levelLine = support::formatText(texts.text("common_022"), described.level, soul.xp, described.target);
    described.kind1 = row->soultype1;
    described.bonus1 = rules::soulBonus(row->soulinit1, row->soulincrement1, described.level);
    described.kind2 = row->soultype2;
    described.bonus2 = rules::soulBonus(row->soulinit2, row->soulincrement2, described.level);
    return described;
}
