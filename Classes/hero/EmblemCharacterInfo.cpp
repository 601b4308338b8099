#include "hero/EmblemCharacterInfo.h"

#include "data/rules/Recipes.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

EmblemCharacterInfo emblemCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                        const TextDictionary& texts, int heroIndex) {
    return heroPanel<EmblemCharacterInfo>(player, store, texts, heroIndex, [&](const xOwnHero& hero, int slot) {
        const auto s = static_cast<size_t>(slot);
        EmblemSlotInfo emblem;
        emblem.level = rules::emblemLevel(hero, rules::kEmblemSlotKinds[s]);
        emblem.bonus = rules::emblemBonus(store, slot, emblem.level);
        emblem.title =
            support::formatText(texts.text("emblemscene_010"), texts.text(EMBLEM_LV_PREV_TEXT[s]), emblem.level);
        emblem.stat = support::formatText(texts.text(EMBLEM_STAT_TEXT_ARRAY[s]), emblem.bonus);
        emblem.detail = texts.text(EMBLEM_DETAIL_TEXT_ARRAY[s]);
        emblem.scroll = rules::emblemScrollChoices(player, store, hero)[s];
        return emblem;
    });
}
