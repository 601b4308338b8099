#include "hero/EmblemCharacterInfo.h"

#include <utility>

#include "data/rules/Recipes.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "hero/HeroTexts.h"
#include "support/TextFormat.h"

EmblemCharacterInfo emblemCharacterInfo(const xUserGameInfo& player, const xTemplateData& store,
                                        const TextDictionary& texts, int heroIndex) {
    EmblemCharacterInfo info;
    if (heroIndex < 0 || heroIndex >= static_cast<int>(player.ownHeroes.size())) {
        return info;
    }
    const xOwnHero& hero = player.ownHeroes[static_cast<size_t>(heroIndex)];
    info.heroNo = hero.hn;
    HeroTexts shown = heroTexts(player, store, texts, heroIndex);
    info.name = std::move(shown.name);
    info.job = std::move(shown.job);
    info.level = std::move(shown.level);
    const auto scrolls = rules::emblemScrollChoices(player, store, hero);
    for (int slot = 0; slot < rules::kEmblemSlots; ++slot) {
        const auto s = static_cast<size_t>(slot);
        EmblemSlotInfo& emblem = info.slots[s];
        emblem.level = rules::emblemLevel(hero, rules::kEmblemSlotKinds[s]);
        emblem.bonus = rules::emblemBonus(store, slot, emblem.level);
        emblem.title =
            support::formatText(texts.text("emblemscene_010"), texts.text(EMBLEM_LV_PREV_TEXT[s]), emblem.level);
        emblem.stat = support::formatText(texts.text(EMBLEM_STAT_TEXT_ARRAY[s]), emblem.bonus);
        emblem.detail = texts.text(EMBLEM_DETAIL_TEXT_ARRAY[s]);
        emblem.scroll = scrolls[s];
    }
    return info;
}
