/*
 * Draws one owned pet on its stand with glow, degree mark and level gauge, and reports touches on
 * the picture to a delegate. create builds the pieces for the player's first pet, and
 * refreshSprite switches them to any other. The level, gauge and experience stay blank, and the
 * layout for the mode is not applied, until the first refreshSprite. Between calls only the pet's
 * number is kept, and the pet is looked up again on each refresh.
 */
#include "pet/PetInfoSpriteLayer.h"

#include <cmath>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "pet/PetBreathing.h"
#include "support/TextFormat.h"

namespace {

constexpr int kDegreeCell = 75;

std::string largePicture(const xOwnPet& pet) {
    const PetInfoTemplate* row = ex_pTemplateData->find<PetInfoTemplate>(numbering::ownPetPetNo(pet.opn));
    return row != nullptr ? support::formatText("Pet/%s_large.png", row->imgpath) : std::string();
}

// The digit is one less than the degree because the atlas starts at '0' for degree 1.
std::string degreeDigit(const xOwnPet& pet) {
    return support::formatText("%d", numbering::ownPetDegree(pet.opn) - 1);
}

}  // namespace

// Gives null when the player owns no pet, so the caller has to test the result.
eng::RefPtr<PetInfoSpriteLayer> PetInfoSpriteLayer::create(PetInfoSpriteLayerDelegate* delegate, eng::Vec2 point,
                                                           int mode) {
    eng::RefPtr<PetInfoSpriteLayer> layer = eng::makeRef<PetInfoSpriteLayer>();
    return layer->init(delegate, point, mode) ? layer : nullptr;
}

bool PetInfoSpriteLayer::init(PetInfoSpriteLayerDelegate* delegate, eng::Vec2 point, int mode) {
    // initSprite takes the first pet with front(), which is undefined on an empty list.
    if (ex_pUserGameInfo->ownPets.empty()) {
        return false;
    }
    delegate_ = delegate;
    point_ = point;
    mode_ = mode;
    // Comes after the three assignments above, since it reads the point and the mode.
    initSprite();
    setTouchEnabled(true, kTouchPriority, true);
    return true;
}

void PetInfoSpriteLayer::initSprite() {
    const xOwnPet& first = ex_pUserGameInfo->ownPets.front();
    ownPetNo_ = first.opn;
    const float x = point_.x;
    const float y = point_.y;
    // Both temple modes share the temple stand; any other mode gets the nest.
    const bool temple = mode_ == kTempleWithLevel || mode_ == kTemple;
    stand_ = ui::addSprite(*this, temple ? "Building/pet_temple.png" : "Building/pet_nest.png", {.at = {x, y + 50}});
    // Created hidden; playGlow decides from the pet's section whether it is seen.
    glow_ = ui::addAnimation(*this, "UIAnimation/pet_shinecolor.sam", this, {.at = {x, y}, .z = 1},
                             {.id = kGlowId, .visible = false});
    playGlow(first.getEffectPlaySectionName());

    // The picture is a button, so a touch on it reaches petButtonTouched. It is anchored at its
    // bottom edge, which keeps pets of different heights standing on the same spot.
    if (ButtonSet::Button* pet = buttons_.add(
            largePicture(first),
            {.at = {x, y + 60}, .anchor = ui::kBottom, .z = 2, .tag = kPictureTag, .looks = 1, .sound = ""},
            [this](int tag) { petButtonTouched(tag); })) {
        picture_ = pet->sprite();
        pet::breathe(picture_);
    }
    degree_ = ui::addAtlasLabel(*this, degreeDigit(first), "Building/pet_degree.png", kDegreeCell, kDegreeCell, '0',
                                {.at = {x - 80, y + 85}, .z = 3, .scale = 0.7f});
    plus_ = ui::addSprite(*this, "Building/pet_plus.png", {.at = {x - 65, y + 70}, .z = 3, .scale = 0.5f});
    nodes::show(plus_, first.stlv > 0);
    gaugeBack_ = ui::addSprite(*this, "Dungeon/combat_gage_back.png", {.at = {x, y + 85}, .z = 3});
    gauge_ = eng::ProgressTimer::create(eng::Sprite::create("Dungeon/combat_friend_gage.png"));
    if (gauge_) {
        // The bar is fixed at its left edge and changes only in width, so it fills from left to
        // right.
        gauge_->setMidpoint({0, 0.5f});
        gauge_->setBarChangeRate({1, 0});
        gauge_->setPercentage(0);
        ui::place(*this, gauge_, {.at = {x, y + 85}, .z = 3});
    }
    experience_ = ui::addLabel(*this, "", {.at = {x, y + 100}, .size = 10, .z = 3});
    levelFrame_ = ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = {x - 40, y + 85}, .z = 3});
    level_ = ui::addLabel(*this, "", {.at = {x - 40, y + 85}, .size = 13, .z = 3});
}

// Accepts a null or empty section, meaning no glow: the animation is hidden and paused. Otherwise
// it is shown and resumed before playing, because an earlier pet without a glow, or pauseAnimAll,
// may have left it paused.
void PetInfoSpriteLayer::playGlow(const char* section) {
    glowSection_ = section != nullptr ? section : "";
    if (!glow_) {
        return;
    }
    if (glowSection_.empty()) {
        glow_->setVisible(false);
        glow_->pause();
        return;
    }
    glow_->setVisible(true);
    glow_->resume();
    glow_->play(glowSection_);
}

void PetInfoSpriteLayer::refreshSprite(int ownPetNo) {
    ownPetNo_ = ownPetNo;
    const xOwnPet* pet = ex_pUserGameInfo->getOwnPetAtOwnPetNo(ownPetNo);
    if (pet == nullptr) {
        return;
    }
    const float x = point_.x;
    const float y = point_.y;
    if (picture_ != nullptr) {
        // Anchor and place are set again after the texture changes, so that a picture of another
        // size still stands at y + 60.
        picture_->setTexture(largePicture(*pet));
        picture_->setAnchorPoint(ui::kBottom);
        nodes::placeAt(picture_, {x, y + 60});
    }
    if (levelFrame_ != nullptr) {
        levelFrame_->setTexture(pet->stlv >= 1 ? "Hero/plating_bg.png" : "Hero/inventory_hero_dipose.png");
    }
    if (degree_ != nullptr) {
        degree_->setString(degreeDigit(*pet));
    }
    playGlow(pet->getEffectPlaySectionName());
    if (level_ != nullptr) {
        level_->setString(support::formatText("%d", pet->lv));
    }
    // Experience is a running total, so the level's starting total is taken off first. With
    // accruedexp 1000, nextlvexp 500 and xp 1200, the gauge shows 200 of 500, or 40 percent, and
    // the text says 1000 + 500 - 1200 = 300 are still needed. The fraction is cut off, so the bar
    // does not round up to full early. A level without a row leaves gauge and text as they were.
    if (const PetLevelInfoTemplate* row = ex_pTemplateData->find<PetLevelInfoTemplate>(pet->lv)) {
        if (gauge_) {
            gauge_->setPercentage(std::trunc(percentagelonglong(static_cast<double>(pet->xp - row->accruedexp),
                                                                static_cast<double>(row->nextlvexp))));
        }
        const int64_t needed = row->accruedexp + row->nextlvexp - pet->xp;
        experience_->setString(support::formatText(ex_pLanguageDic->text("petinfospritelayer_000"), needed));
    }
    const bool withLevel = showsLevel();
    // The casts give the pieces one common type, which the braced list needs.
    for (eng::Node* piece :
         {static_cast<eng::Node*>(level_), static_cast<eng::Node*>(gaugeBack_), static_cast<eng::Node*>(gauge_.get()),
          static_cast<eng::Node*>(levelFrame_), static_cast<eng::Node*>(experience_)}) {
        nodes::show(piece, withLevel);
    }
    // With the level frame shown at x - 40 the degree mark moves left to x - 80; without it the
    // mark is centred. The plus mark keeps the same offset from it in both cases: -80 + 15 = -65
    // and 0 + 15 = 15.
    nodes::placeAt(degree_, withLevel ? eng::Vec2{x - 80, y + 85} : eng::Vec2{x, y + 85});
    nodes::placeAt(plus_, withLevel ? eng::Vec2{x - 65, y + 70} : eng::Vec2{x + 15, y + 70});
    nodes::show(plus_, pet->stlv > 0);
}

// Reports the pet's number from the last refreshSprite, or the first pet's before that. The
// delegate is optional.
void PetInfoSpriteLayer::petButtonTouched(int /*tag*/) {
    if (delegate_ != nullptr) {
        delegate_->petTouched(this, ownPetNo_);
    }
}

// Restarts the section that ended, so the glow repeats until playGlow or pauseAnimAll pauses it.
void PetInfoSpriteLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kGlowId && glow_) {
        glow_->play(section);
    }
}

// Stops only the glow; the picture is left alone. The next refreshSprite brings the glow back if
// the pet has a section.
void PetInfoSpriteLayer::pauseAnimAll() {
    if (glow_) {
        glow_->setVisible(false);
        glow_->pause();
    }
}
