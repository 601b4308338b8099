/*
 * Builds a fixed set of empty labels around one point and refills them from the player state and
 * the pet tables each time an owner names another pet. The labels are made once, in create;
 * refreshLabel only changes their texts, except for the skill description, which also moves with
 * the pet's kind.
 */
#include "pet/PetInfoLayer.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "support/TextFormat.h"

namespace {

constexpr float kTextSize = 17;
constexpr float kValueOffset = 125;
constexpr eng::Color3B kNameColor{0, 170, 250};
constexpr eng::Color3B kSkillColor{240, 200, 0};
// The skill description sits below the property rows that the pet's kind has.
constexpr float kSkillTop = 235;
constexpr float kSkillStep = 20;
constexpr float kSkillWidth = 220;

eng::Label* leftLabel(eng::Node& parent, eng::Vec2 at, eng::Color3B color = eng::Color3B::kWhite, eng::Size box = {}) {
    return ui::addLabel(parent, "",
                        {.at = at,
                         .size = kTextSize,
                         .anchor = ui::kLeft,
                         .box = box,
                         .align = eng::TextAlignment::Left,
                         .color = color});
}

}  // namespace

eng::RefPtr<PetInfoLayer> PetInfoLayer::create(eng::Vec2 point) {
    eng::RefPtr<PetInfoLayer> layer = eng::makeRef<PetInfoLayer>();
    layer->init(point);
    return layer;
}

void PetInfoLayer::init(eng::Vec2 point) {
    point_ = point;
    const float x = point.x;
    const float y = point.y;
    name_ = leftLabel(*this, {x, y - 25}, kNameColor);
    stimulant_ = leftLabel(*this, {x, y});
    // The rows stand at y + 40, y + 60 and y + 80, each with its value 125 to the right of its
    // name.
    for (int k = 0; k < kProperties; ++k) {
        const float rowY = y + 40 + 20 * static_cast<float>(k);
        propertyNames_[static_cast<size_t>(k)] = leftLabel(*this, {x, rowY});
        propertyValues_[static_cast<size_t>(k)] = leftLabel(*this, {x + kValueOffset, rowY});
    }
    // The description wraps before the pet's picture and its badge.
    skill_ = leftLabel(*this, {x, y + 120}, kSkillColor, {kSkillWidth, 0});
}

void PetInfoLayer::refreshLabel(int ownPetNo) {
    // Stored before the lookup, so ownPetNo() gives the last number asked for even when no such
    // pet is found.
    ownPetNo_ = ownPetNo;
    const xUserGameInfo& player = *ex_pUserGameInfo;
    const xOwnPet* pet = player.getOwnPetAtOwnPetNo(ownPetNo);
    const PetInfoTemplate* kind =
        pet != nullptr ? ex_pTemplateData->find<PetInfoTemplate>(numbering::ownPetPetNo(pet->opn)) : nullptr;
    // Without the pet or its table row nothing is rewritten: the labels keep the texts of the pet
    // shown before, or stay empty.
    if (kind == nullptr) {
        return;
    }
    // A build-up level of 0 shows the bare name; level 3 adds " + 3".
    name_->setString(pet->bulv == 0 ? kind->name : support::formatText("%s + %d", kind->name, pet->bulv));
    stimulant_->setString(pet->stlv < 1 ? ex_pLanguageDic->text("common_257")
                                        : support::formatText(ex_pLanguageDic->text("common_256"), pet->stlv));
    skill_->setString(kind->skilldescribe);
    // Only x follows the layer's point here; the height is absolute and replaces the one set in
    // init. A kind with two properties puts the description at 235 + 20 * 2 = 275.
    nodes::placeAt(skill_, {point_.x, kSkillTop + kSkillStep * static_cast<float>(kind->propmaxcnt)});
    const int32_t types[kProperties] = {pet->p1t, pet->p2t, pet->p3t};
    for (int k = 0; k < kProperties; ++k) {
        const int32_t type = types[k];
        // Property slots count from 1 in this lookup, while the loop counts from 0.
        const int32_t value = player.getPetInfoValueByOwnPetNo(pet->opn, type, k + 1);
        eng::Label* name = propertyNames_[static_cast<size_t>(k)];
        eng::Label* shown = propertyValues_[static_cast<size_t>(k)];
        // An unused slot is blanked, not skipped, because the labels are reused and would go on
        // showing the previous pet's property.
        if (type < 1 || value < 1) {
            name->setString("");
            shown->setString("");
            continue;
        }
        name->setString(ex_pLanguageDic->text(attributeNameKey(type)));
        shown->setString(support::formatText("+%d", value));
    }
}
