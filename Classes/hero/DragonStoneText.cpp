#include "hero/DragonStoneText.h"

#include <array>

#include "Common/NumberUtil.h"
#include "data/rules/DragonStones.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace stones {
namespace {

constexpr std::array<eng::Color3B, 4> kGradeColors{{{0, 170, 250}, {80, 180, 50}, {190, 80, 180}, {240, 200, 0}}};

std::optional<rules::StoneRange> rangeOf(const xTemplateData& store, int32_t type, int32_t infoNo) {
    return rules::stonePropertyRange(store.find<DragonStoneTemplate>(infoNo), type);
}

}  // namespace

std::string propertyName(const TextDictionary& texts, int32_t type) {
    return texts.text(attributeNameKey(type));
}

std::string propertyLine(const xTemplateData& store, const TextDictionary& texts, int32_t type, int32_t value,
                         int32_t infoNo) {
    if (rules::stonePropertyGroup(type) == rules::StoneRangeGroup::None) {
        return {};
    }
    const std::optional<rules::StoneRange> range = rangeOf(store, type, infoNo);
    const bool atTop = range && percentageColorPercentage(static_cast<float>(value), static_cast<float>(range->min),
                                                          static_cast<float>(range->max)) >= 100;
    return support::formatText(atTop ? texts.text("dragonstonescene_006") : std::string("%s +%d"),
                               propertyName(texts, type), value);
}

std::optional<eng::Color3B> propertyColor(const xTemplateData& store, int32_t type, int32_t value, int32_t infoNo) {
    const std::optional<rules::StoneRange> range = rangeOf(store, type, infoNo);
    if (!range) {
        return std::nullopt;
    }
    return percentageColor(static_cast<float>(value), static_cast<float>(range->min), static_cast<float>(range->max));
}

std::optional<eng::Color3B> gradeColor(int32_t level) {
    const int32_t grade = rules::dragonStoneGrade(level);
    if (grade < 0 || grade >= static_cast<int32_t>(kGradeColors.size())) {
        return std::nullopt;
    }
    return kGradeColors[static_cast<size_t>(grade)];
}

}  // namespace stones
