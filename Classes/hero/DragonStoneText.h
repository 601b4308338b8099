// How the dragon stone screens and the bag word and colour a stone: a property's line and the colour of where
// its value stands in its group's range, and the colour of the stone's grade.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"

class xTemplateData;
class TextDictionary;

namespace stones {

// The attribute name of a property type (its key in the stat name table), as the dictionary says it.
std::string propertyName(const TextDictionary& texts, int32_t type);
// One property line of the tab's panel: "name +value", or the top-of-range text once the value reaches the
// top of its group in the row of the info number; empty for a type without a group.
std::string propertyLine(const xTemplateData& store, const TextDictionary& texts, int32_t type, int32_t value,
                         int32_t infoNo);
// The grade colour of the value within its group's range in the row of the info number; none for a type
// without a group or a missing row.
std::optional<eng::Color3B> propertyColor(const xTemplateData& store, int32_t type, int32_t value, int32_t infoNo);
// The colour of a stone's grade by level: blue, green, purple, gold; none above.
std::optional<eng::Color3B> gradeColor(int32_t level);

}  // namespace stones
