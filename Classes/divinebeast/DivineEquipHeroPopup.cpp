/*
 * Lays out up to eight of the player's heroes as buttons and keeps the index of the marked one. A
 * touch on a face only moves the mark; the main button or the close button ends the popup through
 * report(), which tells the delegate once. The popup reads the player's state while it is built
 * and never writes to it, so the opener has to act on the reported index.
 */
#include "divinebeast/DivineEquipHeroPopup.h"

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "divinebeast/DivineBeastLook.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr std::array<float, 4> kFaceX{247, 350, 457, 561};
constexpr std::array<float, 2> kFaceY{185, 312};
constexpr std::array<float, 4> kLevelX{210, 316, 422, 526};
constexpr std::array<float, 2> kLevelY{150, 277};
// Names have their own x for each of the eight slots and are indexed by the slot itself, unlike
// the faces and levels, which repeat four columns.
constexpr std::array<float, 8> kNameX{248, 350, 459, 557, 247, 350, 456, 562};
constexpr std::array<float, 2> kNameY{237, 364};
// The popup's own tutorial place.
constexpr int kTutorialScreen = 85;
// Hero numbers up to this one are the player's main heroes, named by the player's nickname.
constexpr int32_t kLastMainHero = 19;
constexpr const char* kMainEvent = "POPUP_DIVINE_SELECT_HERO_BUTTON";

// Four slots to a row: slot 5 is column 1 of row 1, at 350, 312. The slot must be below 8, or the
// row index leaves the table.
eng::Vec2 faceAt(size_t slot) {
    return {kFaceX[slot % 4], kFaceY[slot / 4]};
}

}  // namespace

DivineEquipHeroPopup::DivineEquipHeroPopup() : ButtonLayer({.dragLimit = 15, .skipsAtOrBelowOpacity = 0}) {}

DivineEquipHeroPopup::~DivineEquipHeroPopup() = default;

// Gives null when loading fails, so openers test the result before they add it.
eng::RefPtr<DivineEquipHeroPopup> DivineEquipHeroPopup::create(XBasePopupDelegate* delegate) {
    eng::RefPtr<DivineEquipHeroPopup> popup = eng::makeRef<DivineEquipHeroPopup>();
    return popup->initLoadData(delegate) ? popup : nullptr;
}

bool DivineEquipHeroPopup::initLoadData(XBasePopupDelegate* delegate) {
    delegate_ = delegate;
    setTouchEnabled(true, 0, true);
    // The first hero counts as chosen from the start, in step with the marker placed on slot 0
    // below. Pressing the main button straight away therefore reports 0.
    chosen_ = 0;
    if (eng::Sprite* dim =
            ui::addSprite(*this, DIVINEEQUIPHEROPOPUP_COMMON_CHATWINDOW_BG, {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        ui::stretchOver(*dim, {800, 480});
    }
    ui::addSprite(*this, DIVINEEQUIPHEROPOPUP_BACK, {.at = {400, 240}});
    ui::addLabel(*this, ex_pLanguageDic->text("divineequipheropopup_000"), {.at = {400, 92}, .size = 20, .z = 1});

    const xUserGameInfo& player = *ex_pUserGameInfo;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        const eng::Vec2 at = faceAt(slot);
        ui::addSprite(*this, DIVINEEQUIPHEROPOPUP_SLOT_BACK, {.at = at, .z = 1});
        // A slot without a hero keeps its empty back and gets no button.
        if (slot >= player.ownHeroes.size()) {
            continue;
        }
        const xOwnHero& hero = player.ownHeroes[slot];
        // The tag carries the list index: slot 3 becomes tag 13, and slotButtonTouched() subtracts
        // the base again to get 3.
        buttons_.add(divinebeast::heroFace(hero.hn),
                     {.at = at, .z = 2, .tag = kFaceTagBase + static_cast<int>(slot), .looks = 1, .sound = ""},
                     [this](int tag) { slotButtonTouched(tag); });
        const eng::Vec2 level{kLevelX[slot % 4], kLevelY[slot / 4]};
        ui::addSprite(*this, DIVINEEQUIPHEROPOPUP_LV_BACK, {.at = level, .z = 3});
        ui::addLabel(*this, support::formatText("%d", hero.lv), {.at = level, .size = 13, .z = 4});
        // A db of 0 means the hero carries no beast; otherwise the small picture covers the level.
        if (hero.db != 0) {
            ui::addSprite(*this, support::formatText(DIVINEEQUIPHEROPOPUP_ANIMAL_SAMLL_IMAGE, hero.db),
                          {.at = level, .z = 5, .scale = 0.5f});
        }
        const eng::Vec2 name{kNameX[slot], kNameY[slot / 4]};
        // The plates stand about 104 apart; at their full width they would overlap.
        ui::addSprite(*this, DIVINEEQUIPHEROPOPUP_NAME_BACK, {.at = name, .z = 3, .scale = 0.82f});
        const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(hero.hn);
        const std::string shown = hero.hn > kLastMainHero ? (row != nullptr ? row->name : std::string()) : player.ui.um;
        ui::addLabel(*this, shown, {.at = name, .size = 14, .z = 4});
    }
    // The marker is the left half of the selection frame, a filled plate: it lies behind the slot's frame and
    // rims it, so that the chosen face stays in sight.
    const auto looks = cutButtonLooks(*this, DIVINEEQUIPHEROPOPUP_SLOT_SELECT, 2, {.at = faceAt(0), .z = 0});
    marker_ = looks.empty() ? nullptr : looks.front().get();

    // The tutorial is created only together with its target, the main button, which is why
    // mainButtonTouched() tests tutorial_ first.
    if (ButtonSet::Button* main = buttons_.add(DIVINEEQUIPHEROPOPUP_COMMON_MAIN_BUTTON,
                                               {.at = {401, 416}, .z = 2, .tag = kMainTag, .sound = ""},
                                               [this](int tag) { mainButtonTouched(tag); })) {
        ui::addLabel(*this, ex_pLanguageDic->text("divineitemselectpopup_004"), {.at = {401, 416}, .size = 16, .z = 3});
        tutorial_ = eng::makeRef<XBaseTutorialUI>();
        tutorial_->addTutorialObject(kMainEvent, *main->sprite());
        tutorial_->initTutorialUI(this, nullptr, kTutorialScreen);
    }
    buttons_.add(DIVINEEQUIPHEROPOPUP_COMMON_CLOSE_BUTTON, {.at = {625, 97}, .z = 2, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    return true;
}

void DivineEquipHeroPopup::slotButtonTouched(int tag) {
    // Expects a face tag, since the difference is used directly as a slot index for the marker.
    chosen_ = tag - kFaceTagBase;
    nodes::placeAt(marker_, faceAt(static_cast<size_t>(chosen_)));
}

void DivineEquipHeroPopup::mainButtonTouched(int) {
    setPlayEffect("basic_button");
    if (tutorial_) {
        tutorial_->tutorialEventProcess(kMainEvent);
    }
    report(chosen_);
}

void DivineEquipHeroPopup::closeButtonTouched(int) {
    setPlayEffect("basic_button");
    report(kClosed);
}

void DivineEquipHeroPopup::report(int code) {
    // A second press, or the back key after a press, must not reach the delegate again.
    if (reported_) {
        return;
    }
    reported_ = true;
    detachTouch();
    if (delegate_ != nullptr) {
        // Stays the last step, because the delegate may drop its reference to the popup during
        // this call, as the beast frame does.
        delegate_->endClosePop(this, {.code = code});
    }
}
