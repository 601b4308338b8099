/*
 * Both panels work in two steps: init places empty labels around a point, and refreshLabel later
 * fills them from the player's pet and the tables. Neither watches the pet, so the owner has to
 * call refreshLabel after each change. Visibility is set apart from the text, which lets an owner
 * build a panel early and show it once it has something to say.
 */
#include "pet/PetStimulantEffectLayer.h"

#include <algorithm>

#include "Common/Builders.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "support/Numbers.h"
#include "support/TextFormat.h"

namespace {

constexpr float kTextSize = 17;
constexpr eng::Color3B kTitleColor{240, 200, 0};
// The colour of a bonus at or above the top of its range.
constexpr tables::Rgb kTopColor = 0xf0c800;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

eng::Label* rowLabel(eng::Node& parent, eng::Vec2 at, eng::Vec2 anchor, eng::TextAlignment align) {
    return ui::addLabel(parent, "", {.at = at, .size = kTextSize, .anchor = anchor, .align = align});
}

// Null labels are skipped, so a panel's visibility can be set even before its labels exist.
void showAll(std::initializer_list<eng::Label*> labels, bool visible) {
    for (eng::Label* label : labels) {
        if (label != nullptr) {
            label->setVisible(visible);
        }
    }
}

}  // namespace

eng::RefPtr<PetStimulantEffectLayer> PetStimulantEffectLayer::create(eng::Vec2 point) {
    eng::RefPtr<PetStimulantEffectLayer> layer = eng::makeRef<PetStimulantEffectLayer>();
    layer->init(point);
    return layer;
}

void PetStimulantEffectLayer::init(eng::Vec2 point) {
    point_ = point;
    title_ = ui::addLabel(*this, "", {.at = {point.x, point.y - 10}, .size = kTextSize, .color = kTitleColor});
    // Rows lie 20 apart and start 20 below the point: a panel at y 340 has its title at 330 and
    // its rows at 360, 380 and 400.
    for (int i = 0; i < kRows; ++i) {
        const float y = point.y + 20 + 20 * static_cast<float>(i);
        names_[static_cast<size_t>(i)] = rowLabel(*this, {point.x - 80, y}, ui::kLeft, eng::TextAlignment::Left);
        values_[static_cast<size_t>(i)] = rowLabel(*this, {point.x + 45, y}, ui::kLeft, eng::TextAlignment::Left);
    }
}

// The number is stored even if no such pet is owned; in that case the labels keep their earlier
// texts.
void PetStimulantEffectLayer::refreshLabel(int ownPetNo) {
    ownPetNo_ = ownPetNo;
    const xOwnPet* pet = ex_pUserGameInfo->getOwnPetAtOwnPetNo(ownPetNo);
    if (pet == nullptr) {
        return;
    }
    const int degree = numbering::ownPetDegree(pet->opn);
    title_->setString(text("common_262"));
    const int32_t types[kRows] = {pet->p1t, pet->p2t, pet->p3t};
    const int32_t values[kRows] = {pet->p1r, pet->p2r, pet->p3r};
    for (int i = 0; i < kRows; ++i) {
        eng::Label* name = names_[static_cast<size_t>(i)];
        eng::Label* value = values_[static_cast<size_t>(i)];
        // An empty slot has its texts cleared, which matters after a reroll that left fewer
        // properties. The row keeps its place, so row i always stands for property i + 1.
        if (types[i] <= 0) {
            name->setString("");
            value->setString("");
            continue;
        }
        name->setString(text(attributeNameKey(types[i])));
        const tables::Rgb colour =
            ex_pTemplateData->getPetStimulantColorByValue(types[i], static_cast<float>(values[i]), degree, pet->stlv);
        // The top mark is deduced from the colour, not from the range itself, so kTopColor must
        // equal the colour the table gives for the top.
        const bool top = colour == kTopColor;
        // Bonuses are held in tenths of a percent: 125 is shown as "+12.5%", followed by the extra
        // word when it is a top value.
        value->setString(support::formatText("+%3.1f%%%s", static_cast<double>(values[i]) * 0.1,
                                             top ? text("common_263") : std::string()));
        // Splits the packed colour into bytes, red highest: 0xf0c800 gives 240, 200 and 0. The
        // casts drop the higher bits left after each shift.
        value->setColor({static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                         static_cast<std::uint8_t>(colour)});
    }
}

void PetStimulantEffectLayer::setAllLabelVisiaible(bool visible) {
    showAll({title_, names_[0], names_[1], names_[2], values_[0], values_[1], values_[2]}, visible);
}

eng::RefPtr<PetStimulantRangeLayer> PetStimulantRangeLayer::create(eng::Vec2 point) {
    eng::RefPtr<PetStimulantRangeLayer> layer = eng::makeRef<PetStimulantRangeLayer>();
    layer->init(point);
    return layer;
}

void PetStimulantRangeLayer::init(eng::Vec2 point) {
    point_ = point;
    title_ = ui::addLabel(*this, "", {.at = {point.x, point.y - 10}, .size = kTextSize, .color = kTitleColor});
    // The group names end at the point's x and the ranges start 8 to its right, so the gap stays
    // the same however long the names are.
    for (int i = 0; i < kRows; ++i) {
        const float y = point.y + 20 + 20 * static_cast<float>(i);
        groups_[static_cast<size_t>(i)] = rowLabel(*this, {point.x, y}, ui::kRight, eng::TextAlignment::Right);
        ranges_[static_cast<size_t>(i)] = rowLabel(*this, {point.x + 8, y}, ui::kLeft, eng::TextAlignment::Left);
    }
}

void PetStimulantRangeLayer::refreshLabel(int ownPetNo, int current) {
    ownPetNo_ = ownPetNo;
    current_ = current;
    const xOwnPet* pet = ex_pUserGameInfo->getOwnPetAtOwnPetNo(ownPetNo);
    if (pet == nullptr) {
        return;
    }
    const int degree = numbering::ownPetDegree(pet->opn);
    int level = pet->stlv;
    if (current != 0) {
        title_->setString(support::formatText(text("petstimulantrangelayer_001"), pet->stlv));
    } else {
        title_->setString(text("petstimulantrangelayer_000"));
        // Capped so that a pet at the highest level shows that level's range again instead of
        // asking for a row beyond it: with a highest level of 10, a pet at 10 gives min(11, 10) =
        // 10.
        level = std::min(pet->stlv + 1, ex_pTemplateData->setting().maxpetstimulantlv);
    }
    // Whole percents of the bounds, which the table holds in tenths; a missing row shows nothing but zeros.
    const PetStimulantInfoTemplate* row = ex_pTemplateData->find<PetStimulantInfoTemplate>(degree, level);
    // The fraction is cut off, not rounded: a bound of 125 becomes 12.5 and is shown as 12.
    const auto percent = [](int32_t tenths) { return support::truncateToInt64(static_cast<double>(tenths) * 0.1); };
    const int64_t bounds[kRows][2] = {
        {row ? percent(row->atkdefmin) : 0, row ? percent(row->atkdefmax) : 0},
        {row ? percent(row->hpmin) : 0, row ? percent(row->hpmax) : 0},
        {row ? percent(row->ratemin) : 0, row ? percent(row->ratemax) : 0},
    };
    // The names must stay in the order of the rows in bounds, since the two are matched by index
    // alone.
    const char* groups[kRows] = {"common_258", "common_259", "common_260"};
    for (int i = 0; i < kRows; ++i) {
        groups_[static_cast<size_t>(i)]->setString(text(groups[i]));
        ranges_[static_cast<size_t>(i)]->setString(support::formatText("+%d~%d%%", bounds[i][0], bounds[i][1]));
    }
}

void PetStimulantRangeLayer::setAllLabelVisiaible(bool visible) {
    showAll({title_, groups_[0], groups_[1], groups_[2], ranges_[0], ranges_[1], ranges_[2]}, visible);
}
