/*
 * Works out the texts, pictures and strengthen state of a hero's equipment slots, apart from
 * drawing. strengthenCharacterInfo gives heroPanel a callback that fills a position through
 * strengthenSlotInfo. That function goes from the position to a slot type, from the type to the
 * item number the hero wears there, and from the number to the player's own record. The layer also
 * calls strengthenSlotInfo by itself to refresh a single slot.
 */
#include "hero/StrengthenCharacterInfo.h"

#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace {

// Gives the own-item number worn for a slot type from 11 to 16. Nothing worn and an unknown type
// both come out as 0.
int32_t wornAt(const xOwnHero& hero, int32_t slotType) {
    switch (slotType) {
        case 11:
            return hero.eqw;
        case 12:
            return hero.eqa;
        case 13:
            return hero.eqh;
        case 14:
            return hero.eqs;
        case 15:
            return hero.eqr;
        case 16:
            return hero.eqn;
        default:
            return 0;
    }
}

}  // namespace

StrengthenSlotInfo strengthenSlotInfo(const xUserGameInfo& player, const xTemplateData& store,
                                      const TextDictionary& texts, const xOwnHero& hero, int position) {
    StrengthenSlotInfo slot;
    // The position must be 0 to 5, as it indexes the table directly. Position 1 gives type 11, so
    // the item comes from eqw.
    slot.slotType = kStrengthenSlotTypes[static_cast<size_t>(position)];
    const int32_t worn = wornAt(hero, slot.slotType);
    const xOwnItem* item = worn == 0 ? nullptr : player.getOwnItemAtOwnerItemNo(worn);
    // A number without a record counts as an empty slot too. The state stays Empty and the numbers
    // stay 0 from the struct's defaults.
    if (item == nullptr) {
        slot.title = texts.text("common_131");
        slot.levelLine = texts.text("strengthenscene_002");
        slot.status = texts.text("strengthenscene_003");
        slot.icon = "Item/item_icon_none.png";
        return slot;
    }
    slot.ownItemNo = item->on;
    slot.itemNo = item->in;
    slot.plating = item->plv;
    const rules::StrengthenStep step = rules::strengthenStep(player, store, hero, item->on);
    slot.state = step.state;
    slot.cost = step.cost;
    const ItemTemplate* row = store.find<ItemTemplate>(item->in);
    const std::string name = row ? row->name : std::string();
    // A plating of 2 on "Sword" reads "Sword+2"; a plating of 0 leaves the bare name.
    slot.title = item->plv >= 1 ? support::formatText("%s+%d", name, item->plv) : name;
    slot.levelLine = support::formatText(texts.text("common_032"), item->de);
    slot.status = support::formatText("%s \n \n", store.getStrItemStatusPlatingValue(item->in, item->de, item->plv));
    slot.costLine = support::formatText(texts.text("strengthenscene_011"), player.ui.gd, step.cost);
    slot.icon = store.getStrItemImageUrl(item->in, item->plv);
    slot.levelNumber = support::formatText("%d", item->de);
    return slot;
}

StrengthenCharacterInfo strengthenCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                                const TextDictionary& texts, int heroIndex) {
    return heroPanel<StrengthenCharacterInfo>(player, store, texts, heroIndex, [&](const xOwnHero& hero, int position) {
        return strengthenSlotInfo(player, store, texts, hero, position);
    });
}
