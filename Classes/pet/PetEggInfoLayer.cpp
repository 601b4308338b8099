/*
 * Builds one egg slot and keeps the line below it in step with the player's items. initPetEgg
 * makes the lasting pieces once and ends in refreshInfo, which may be called again whenever the
 * items change and picks between the comment and the price. The glow loops by replaying itself at
 * each section end, and touches are passed to the delegate without any decision here.
 */
#include "pet/PetEggInfoLayer.h"

#include <array>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/TextUtil.h"
#include "data/rules/Inventory.h"
#include "data/rules/PetHatch.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "pet/PetBreathing.h"
#include "support/TextFormat.h"

// The per-kind pictures and texts, indexed by the egg kind.
const std::array<const char*, rules::kEggKinds> PET_SUMMON_STRING_EGG = {
    "Building/pet_egg_blue_button.png", "Building/pet_egg_green_button.png", "Building/pet_egg_purple_button.png",
    "Building/pet_egg_yellow_button.png"};
// Each file here is played by the section at the same index of the next table, so the two must
// keep the same order.
const std::array<const char*, rules::kEggKinds> PET_SUMMON_STRING_EGG_EFFECT = {
    "UIAnimation/pet_shine_blue.sam", "UIAnimation/pet_shine_green.sam", "UIAnimation/pet_shine_purple.sam",
    "UIAnimation/pet_shine_yellow.sam"};
const std::array<const char*, rules::kEggKinds> PET_SUMMON_STRING_EGG_EFFECT_SECTION = {"shine_blue", "shine_green",
                                                                                        "shine_purple", "shine_yellow"};
const std::array<const char*, rules::kEggKinds> PET_SUMMON_STRING_GRADE = {
    "petegginfolayer_000", "petegginfolayer_001", "petegginfolayer_002", "petegginfolayer_003"};
// These texts are formats that receive two numbers, the count held and then the count needed.
const std::array<const char*, rules::kEggKinds> PET_SUMMON_STRING_MONEY_COMMENT = {
    "petegginfolayer_004", "petegginfolayer_005", "petegginfolayer_006", "petegginfolayer_007"};

namespace {

// Slot centres run from x = 150 for kind 0 to 150 + 170 × 3 = 660 for kind 3.
constexpr float kSlotLeft = 150;
constexpr float kSlotStep = 170;
constexpr float kEggY = 215;
constexpr float kPriceRowY = 375;
constexpr int kIconCell = 50;
constexpr eng::Color3B kRareNameColor{240, 200, 0};
constexpr eng::Color3B kCommentColor{255, 255, 0};

// The cells of "Common/common_icon.png" by currency code.
int currencyCell(int code) {
    // Every code but 1 and 3 takes cell 5, which showPrice turns into x = 5 × 50 = 250 in the
    // sheet.
    switch (code) {
        case 1:
            return 7;
        case 3:
            return 6;
        default:
            return 5;
    }
}

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

eng::RefPtr<PetEggInfoLayer> PetEggInfoLayer::createPetEggInfoLayer() {
    eng::RefPtr<PetEggInfoLayer> layer = eng::makeRef<PetEggInfoLayer>();
    layer->setTouchEnabled(true, 0, true);
    return layer;
}

// Call it once per layer, since it adds its pieces without removing earlier ones. The kind indexes
// the four-entry tables and so must be 0 to 3. The delegate is kept as a plain pointer and must
// stay alive while the slot can be touched; with null, touches do nothing.
void PetEggInfoLayer::initPetEgg(int kind, PetEggInfoLayerDelegate* delegate) {
    kind_ = kind;
    delegate_ = delegate;
    const auto slot = static_cast<size_t>(kind);
    x_ = kSlotLeft + kSlotStep * static_cast<float>(kind);
    ui::addSprite(*this, "Building/pet_nest.png", {.at = {x_, 270}});
    glowSection_ = PET_SUMMON_STRING_EGG_EFFECT_SECTION[slot];
    glow_ = ui::addAnimation(*this, PET_SUMMON_STRING_EGG_EFFECT[slot], this, {.at = {x_, kEggY}, .z = 1},
                             {.id = kGlowId, .section = glowSection_});
    // The kind doubles as the button's tag: eggButton() finds the button by it, and the touch
    // callback hands it on as the egg's kind.
    if (ButtonSet::Button* egg =
            buttons_.add(PET_SUMMON_STRING_EGG[slot], {.at = {x_, kEggY}, .z = 2, .tag = kind, .sound = ""},
                         [this](int tag) { eggButtonTouched(tag); })) {
        // The normal and the pressed picture are separate sprites, so each needs its own
        // breathing.
        pet::breathe(egg->sprite());
        pet::breathe(egg->pressedSprite());
    }
    // With the flag set, kind 1 gets its other name in gold and kind 3 its other name in white;
    // kinds 0 and 2 never change.
    const bool rare = ex_pUserGameInfo->isSSSPetAcceptEnable() && (kind == 1 || kind == 3);
    const char* nameKey = !rare       ? PET_SUMMON_STRING_GRADE[slot]
                          : kind == 1 ? "petegginfolayer_009"
                                      : "petegginfolayer_008";
    name_ = ui::addLabel(
        *this, text(nameKey),
        {.at = {x_, 335}, .size = 17, .color = kind == 1 && rare ? kRareNameColor : eng::Color3B::kWhite, .z = 2});
    priceBack_ = ui::addSprite(*this, "Etc/vip_ruby_count_back.png", {.at = {x_ + 10, kPriceRowY}, .z = 2});
    price_ = ui::addLabel(*this, "", {.at = {x_ + 10, kPriceRowY}, .size = 17, .z = 3});
    comment_ = ui::addLabel(*this, "", {.at = {x_, kPriceRowY}, .size = 16, .color = kCommentColor, .z = 3});
    refreshInfo();
}

void PetEggInfoLayer::refreshInfo() {
    // Everything is hidden first, so each branch below shows only its own pieces, and an egg
    // without an item row ends up with none.
    for (eng::Node* piece : std::initializer_list<eng::Node*>{priceBack_, price_, comment_}) {
        nodes::show(piece, false);
    }
    if (currencyIcon_ != nullptr) {
        // showPrice makes a new icon each time. Without the reset to null, the next refresh would
        // use a sprite that has already been removed.
        currencyIcon_->removeFromParent();
        currencyIcon_ = nullptr;
    }
    const xUserGameInfo& player = *ex_pUserGameInfo;
    const int32_t itemNo = rules::eggItemNo(kind_);
    const auto owned = static_cast<int>(rules::ownedCount(player, itemNo));
    const auto slot = static_cast<size_t>(kind_);
    // A stone egg shows its counts even when the player holds none, so it never reaches the price.
    if (rules::isStoneEgg(kind_)) {
        nodes::show(comment_, true);
        comment_->setString(support::formatText(text(PET_SUMMON_STRING_MONEY_COMMENT[slot]), owned,
                                                rules::hatchStonesNeeded(kind_, *ex_pTemplateData)));
        return;
    }
    // The needed count is fixed at 1 here: a player with three eggs gets the numbers 3 and 1.
    if (owned > 0) {
        nodes::show(comment_, true);
        comment_->setString(support::formatText(text(PET_SUMMON_STRING_MONEY_COMMENT[slot]), owned, 1));
        return;
    }
    if (const ItemTemplate* row = ex_pTemplateData->find<ItemTemplate>(itemNo)) {
        showPrice(row->buytype, row->buyprice);
    }
}

// Relies on refreshInfo having removed the previous icon. The new one sits at x_ - 43, which is 53
// left of the price's centre at x_ + 10.
void PetEggInfoLayer::showPrice(int currencyCode, int price) {
    nodes::show(priceBack_, true);
    nodes::show(price_, true);
    currencyIcon_ =
        ui::addSprite(*this, "Common/common_icon.png",
                      eng::Rect{static_cast<float>(currencyCell(currencyCode) * kIconCell), 0, kIconCell, kIconCell},
                      {.at = {x_ - 43, kPriceRowY}, .z = 3});
    // Only kind 0 with currency code 1 goes through the short form; every other price is written
    // out in plain digits.
    const bool goldShort = kind_ == 0 && currencyCode == 1;
    price_->setString(goldShort ? getStr10thousandLabel(price, text("common_008"), "%d")
                                : support::formatText("%d", price));
}

void PetEggInfoLayer::eggButtonTouched(int tag) {
    if (delegate_ != nullptr) {
        delegate_->petEggTouched(this, tag);
    }
}

void PetEggInfoLayer::OnAnimSectionEnd(int id, const std::string& section) {
    // Playing the section that just ended keeps the glow running without end; the id check ignores
    // any other animation that reports here.
    if (id == kGlowId && glow_) {
        glow_->play(section);
    }
}
