// The soul catalogue's cards: the souls of one grade among the soul item numbers, with their pictures and the
// two attribute lines.
#pragma once

#include <string>
#include <vector>

class TextDictionary;
class xTemplateData;

namespace rules {

// One card of the catalogue.
struct SoulExplanationData {
    std::string background;   // "Item/soul_bg_%d.png" with the grade
    std::string soul;         // "Item/soul_%d_%d.png" with the two attribute types
    std::string ring;         // "Item/soul_rt_%d.png" with the grade
    std::string name;         // the item's name
    std::string description;  // "soulexplanationscene_000" with the two "%s +%d" lines
};

// The souls of the grade among the item numbers from 90000 up to the first number without a row, in order,
// described in the dictionary's texts.
std::vector<SoulExplanationData> soulDataSetting(const xTemplateData& store, const TextDictionary& texts, int grade);

}  // namespace rules
