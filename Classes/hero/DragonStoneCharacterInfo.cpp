/*
 * Turns a player's stone slot into ready texts, numbers and colours, with no drawing. The
 * hero-level function hands a callback to the shared panel template, and that callback runs the
 * slot-level function for a hero and slot. The slot's state picks the branch; only an equipped
 * slot looks up the own item and its template row. Nothing is kept between calls, so a change in
 * the player's data shows only in a newly built record.
 */
#include "hero/DragonStoneCharacterInfo.h"

#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "hero/DragonStoneText.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kOrange{250, 120, 0};

}  // namespace

DragonStoneSlotInfo dragonStoneSlotInfo(const xUserGameInfo& player, const xTemplateData& store,
                                        const TextDictionary& texts, const xOwnHero& hero, int slot) {
    using rules::DragonStoneSlotState;
    DragonStoneSlotInfo info;
    info.state = rules::dragonStoneSlotState(player, hero, slot);
    info.ownItemNo = hero.ds[static_cast<size_t>(slot)];
    // Integer division drops the last three digits, so 1234567 gives 1234, and an empty slot's 0
    // stays 0.
    info.itemNo = info.ownItemNo / 1000;
    switch (info.state) {
        case DragonStoneSlotState::Locked:
            info.title = texts.text("common_080");
            info.subtitle = support::formatText(texts.text("dragonstonescene_004"), slot + 1, slot + 1);
            info.titleColor = kWhite;
            break;
        case DragonStoneSlotState::Open:
            info.title = texts.text("common_085");
            info.subtitle = texts.text("dragonstonescene_000");
            info.properties[0] = texts.text("dragonstonescene_001");
            info.titleColor = kWhite;
            info.propertyColors[0] = kOrange;
            break;
        case DragonStoneSlotState::StoneInBag:
            info.title = texts.text("common_085");
            // The rules count slots from 1 here, so index 2 asks for the stones of slot 3.
            info.subtitle =
                support::formatText(texts.text("dragonstonescene_002"), rules::stonesInBag(player, slot + 1));
            info.properties[0] = texts.text("dragonstonescene_003");
            info.titleColor = kWhite;
            info.propertyColors[0] = kOrange;
            break;
        case DragonStoneSlotState::Equipped: {
            const xOwnItem* stone = player.getOwnItemAtOwnerItemNo(info.ownItemNo);
            // Without the own item the state and both numbers stay set, but texts are empty and
            // colours unset, so the labels keep their old colours.
            if (stone == nullptr) {
                break;
            }
            info.level = stone->dslv;
            info.infoNo = rules::dragonStoneInfoNo(*stone);
            const ItemTemplate* row = store.find<ItemTemplate>(stone->in);
            // A missing template row costs only the name; level, subtitle and properties are still
            // filled.
            info.title = row ? row->name : std::string();
            info.subtitle = support::formatText(texts.text("common_116"), stone->dslv);
            info.titleColor = stones::gradeColor(stone->dslv);
            const auto properties = rules::stoneProperties(*stone);
            for (size_t p = 0; p < properties.size(); ++p) {
                const rules::StoneProperty property = properties[p];
                if (property.value != 0) {
                    info.properties[p] = stones::propertyLine(store, texts, property.type, property.value, info.infoNo);
                }
                // Set for a zero value too: that line's text stays empty, yet its label still gets
                // a colour.
                info.propertyColors[p] = stones::propertyColor(store, property.type, property.value, info.infoNo);
            }
            break;
        }
    }
    return info;
}

DragonStoneCharacterInfo dragonStoneCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                                  const TextDictionary& texts, int heroIndex) {
    return heroPanel<DragonStoneCharacterInfo>(player, store, texts, heroIndex, [&](const xOwnHero& hero, int slot) {
        return dragonStoneSlotInfo(player, store, texts, hero, slot);
    });
}
