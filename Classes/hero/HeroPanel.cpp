/*
 * Finds one hero by its index; the result points into the player's own list, so use it only while
 * that list is unchanged.
 */
#include "hero/HeroPanel.h"

#include "data/state/UserGameInfo.h"

PanelHero panelHero(const xUserGameInfo& player, const xTemplateData& store, const TextDictionary& texts,
                    int heroIndex) {
    if (heroIndex < 0 || heroIndex >= static_cast<int>(player.ownHeroes.size())) {
        return {};
    }
    const xOwnHero& hero = player.ownHeroes[static_cast<size_t>(heroIndex)];
    return {.hero = &hero, .heroNo = hero.hn, .texts = heroTexts(player, store, texts, heroIndex)};
}
