/*
 * Turns the player state and tables into display records for a hero's soul slots, with no drawing.
 * soulSlotInfo first describes what the slot holds, then picks a state and lets that state
 * overwrite some of the texts. soulCharacterInfo supplies it as the per-slot part of the hero's
 * record. The records are snapshots, so a change to the player's souls needs new ones.
 */
#include "hero/SoulCharacterInfo.h"

#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

// The slot must lie within the hero's souls, as it is used as an index without a check.
SoulSlotInfo soulSlotInfo(const xUserGameInfo& player, const xTemplateData& store, const TextDictionary& texts,
                          const xOwnHero& hero, int slot) {
    SoulSlotInfo info;
    info.locked = !rules::soulSlotOpen(store, hero, slot);
    const int32_t worn = hero.soul[static_cast<size_t>(slot)];
    // 0 marks an empty slot. A number that matches no owned item is shown as empty too.
    const xOwnItem* soul = worn == 0 ? nullptr : player.getOwnItemAtOwnerItemNo(worn);
    if (soul != nullptr) {
        const SoulDescription described = soulDescription(store, texts, *soul);
        info.hasSoul = true;
        info.ownItemNo = soul->on;
        info.title = described.name;
        info.background = described.background;
        info.picture = described.picture;
        info.ring = described.ring;
        info.levelText = described.levelText;
        info.levelLine = described.levelLine;
        info.bonus = described.bonuses(texts, texts.text("soulequipscene_006").c_str(),
                                       texts.text("soulequipscene_007").c_str());
        info.footnote = support::formatText(texts.text("soulequipscene_008"),
                                            rules::absorbableSoulCount(player, store, described.grade));
    } else {
        info.title = texts.text("common_085");
        info.picture = "Item/item_icon_none.png";
    }
    // Says that some unworn soul exists, not that one fits this hero.
    const bool spare = !player.slotDisks.empty();
    // Tested first, so a lock outranks a worn soul: title, bonus and footnote are replaced, while
    // the picture set above stays.
    if (info.locked) {
        info.state = SoulSlotState::Locked;
        info.title = texts.text("common_080");
        info.bonus = support::formatText(texts.text("soulequipscene_001"), rules::soulSlotOpenLevel(store, slot));
        info.footnote.clear();
    } else if (info.hasSoul) {
        info.state = spare ? SoulSlotState::WornSpare : SoulSlotState::WornNoSpare;
    } else if (const int32_t fitting = spare ? rules::fittingSoulCount(player, store, hero) : 0; fitting != 0) {
        // Example: with 5 unworn souls of which 2 fit, the text names 2. With 5 of which none
        // fits, the next branch applies.
        info.state = SoulSlotState::CanEquip;
        info.bonus = support::formatText(texts.text("soulequipscene_004"), fitting);
        info.footnote = texts.text("soulequipscene_005");
    } else {
        info.state = SoulSlotState::NoneFits;
        info.bonus = texts.text("soulequipscene_002");
        // The footnote appears only when there are no unworn souls at all; if some exist but none
        // fits, it stays empty.
        info.footnote = spare ? std::string() : texts.text("soulequipscene_003");
    }
    return info;
}

SoulCharacterInfo soulCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                    const TextDictionary& texts, int heroIndex) {
    return heroPanel<SoulCharacterInfo>(player, store, texts, heroIndex, [&](const xOwnHero& hero, int slot) {
        return soulSlotInfo(player, store, texts, hero, slot);
    });
}
