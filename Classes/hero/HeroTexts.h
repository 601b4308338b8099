// The texts every hero tab shows of the hero chosen on the strip: the name (the player's own for the first
// hero of the list, the hero's for the others), the job and the level.
#pragma once

#include <string>

class TextDictionary;
class xTemplateData;
class xUserGameInfo;

struct HeroTexts {
    std::string name;
    std::string job;
    std::string level;
};
// The texts of the hero at that index of the player's list; empty ones outside it.
HeroTexts heroTexts(const xUserGameInfo& player, const xTemplateData& store, const TextDictionary& texts,
                    int heroIndex);
// The job's text key: 0 warrior, 1 paladin, 2 archer, 3 mage, 4 assassin.
const char* heroJobKey(int job);
