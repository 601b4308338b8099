// The lines that the shops' panels and the reward detail popups share: an equipment's stat line by its item
// type (11 to 16, else empty), its job line with its level, an emblem scroll's line (types 41 to 44, else
// empty), a hero's job word, and the experience a soul of a degree needs at level 1.
#pragma once

#include <cstdint>
#include <string>

class TextDictionary;
class xTemplateData;
struct ItemTemplate;

std::string equipmentStatLine(const ItemTemplate& item, const TextDictionary& texts);
std::string equipmentJobLine(const ItemTemplate& item, const TextDictionary& texts);
std::string emblemScrollLine(const ItemTemplate& item, const TextDictionary& texts);
// Jobs 0 to 4; empty for any other.
std::string heroJobWord(int32_t job, const TextDictionary& texts);
// Degrees 1 to 5 from the soul-level table's first row; 0 for any other degree or without the row.
int32_t soulFirstLevelExperience(const xTemplateData& store, int32_t degree);
