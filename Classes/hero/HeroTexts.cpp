/*
 * Turns one entry of the player's hero list into display strings, with fallbacks instead of
 * errors.
 */
#include "hero/HeroTexts.h"

#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

// Any number outside 0 to 3, negative ones included, gets the same key as 4.
const char* heroJobKey(int job) {
    switch (job) {
        case 0:
            return "common_107";
        case 1:
            return "common_173";
        case 2:
            return "common_106";
        case 3:
            return "common_066";
        default:
            return "common_076";
    }
}

HeroTexts heroTexts(const xUserGameInfo& player, const xTemplateData& store, const TextDictionary& texts,
                    int heroIndex) {
    HeroTexts shown;
    if (heroIndex < 0 || heroIndex >= static_cast<int>(player.ownHeroes.size())) {
        return shown;
    }
    const xOwnHero& hero = player.ownHeroes[static_cast<size_t>(heroIndex)];
    // The row can be missing: the job then falls back to that of number 0, and the name is empty
    // except at index 0, which does not use the row.
    const HeroTemplate* row = store.getHeroTemplate(hero.hn);
    shown.name = heroIndex == 0 ? player.ui.um : (row ? row->name : std::string());
    shown.job = texts.text(heroJobKey(row ? row->job : 0));
    shown.level = support::formatText("%d", hero.lv);
    return shown;
}
