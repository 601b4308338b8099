/*
 * Shows the candidate heroes in a grid and hands one hero number back through the callback given
 * to create. init takes the candidates from the teaching rules, and a candidate's index serves as
 * its cell, its button tag and the value of selected_. Touching a portrait only moves the choice;
 * the select and close buttons both finish through end.
 */
#include "hero/HeroSelectPopup.h"

#include "Common/ScreenMetrics.h"
#include "data/rules/HeroTeaching.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr std::array<float, 4> kCellX{240, 344, 450, 554};
constexpr std::array<float, 2> kCellY{185, 307};
constexpr std::array<float, 4> kBadgeX{204, 308, 414, 518};
constexpr std::array<float, 2> kBadgeY{149, 272};
constexpr float kNameBelow = 50;  // the name plate's row lies this far below the cell's

// Cells fill row by row: cell 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so {344, 307}. The tables
// hold four columns and two rows, so the cell must be from 0 to 7.
eng::Vec2 cellAt(size_t cell) {
    return {kCellX[cell % 4], kCellY[cell / 4]};
}

}  // namespace

HeroSelectPopup::HeroSelectPopup() : ButtonLayer({.dragLimit = 15}) {}

eng::RefPtr<HeroSelectPopup> HeroSelectPopup::create(Chosen chosen, int excludedHeroNo) {
    eng::RefPtr<HeroSelectPopup> popup = eng::makeRef<HeroSelectPopup>();
    return popup->init(std::move(chosen), excludedHeroNo) ? popup : nullptr;
}

bool HeroSelectPopup::init(Chosen chosen, int excludedHeroNo) {
    chosen_ = std::move(chosen);
    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        dim->setScale(dim->scaleX() * 8, dim->scaleY() * 4.8f);
    }
    ui::addSprite(*this, "Common/common_popup_back2.png", {.at = {397, 232}});
    ui::addLabel(*this, ex_pLanguageDic->text("heroselectpopup_000"), {.at = {397, 81}, .size = 17, .z = 1});
    candidates_ = rules::studentCandidates(*ex_pUserGameInfo, excludedHeroNo);
    for (size_t cell = 0; cell < candidates_.size(); ++cell) {
        const xOwnHero* hero = ex_pUserGameInfo->getOwnHeroAtHeroNo(candidates_[cell]);
        const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(candidates_[cell]);
        const eng::Vec2 at = cellAt(cell);
        ui::addSprite(*this, "Common/item_bg.png", {.at = at, .z = 1});
        // Without a template row the cell keeps its background, an empty name plate and its badge,
        // but has no portrait to touch.
        if (row) {
            buttons_.add(row->imgpath2, {.at = at, .z = 1, .tag = static_cast<int>(cell), .looks = 1, .sound = ""},
                         [this](int tag) { portraitTouched(tag); });
        }
        const eng::Vec2 plate{at.x, at.y + kNameBelow};
        // The plates stand 104 apart; at their full width they would overlap.
        ui::addSprite(*this, "Common/popup_input_window.png", {.at = plate, .z = 1, .scale = 0.82f});
        ui::addLabel(*this, row ? row->name : std::string(), {.at = plate, .size = 14, .z = 2});
        const eng::Vec2 badge{kBadgeX[cell % 4], kBadgeY[cell / 4]};
        ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = badge, .z = 2});
        ui::addLabel(*this, support::formatText("%d", hero ? hero->lv : 0), {.at = badge, .size = 13, .z = 3});
    }
    // The selection frame is the frame's normal half.
    const auto looks = cutButtonLooks(*this, "Game/formation_select_button.png", 2, {.at = cellAt(0), .z = 0});
    frame_ = looks.empty() ? nullptr : looks.front().get();
    if (frame_) {
        // The frame was made at cell 0, which matches the first candidate being selected from the
        // start; with no candidates it has nothing to mark.
        frame_->setVisible(!candidates_.empty());
    }
    selected_ = candidates_.empty() ? -1 : 0;
    if (ButtonSet::Button* select =
            buttons_.add("Common/common_button.png", {.at = {397, 403}, .z = 1, .tag = kSelectTag},
                         [this](int tag) { selectButtonTouched(tag); })) {
        // The caption is centred on the button as drawn. The box is in window units while labels
        // are placed in design units, so its middle is converted back.
        const eng::Rect box = select->sprite()->boundingBox();
        ui::addLabel(*this, ex_pLanguageDic->text("common_112"),
                     {.at = getDesignPoint({box.midX(), box.midY()}), .size = 16, .z = 2});
    }
    buttons_.add("Common/common_close_button.png", {.at = {613, 89}, .z = 1, .tag = kCloseTag},
                 [this](int tag) { closeButtonTouched(tag); });
    setTouchEnabled(true, 0, true);
    return true;
}

// Changes the choice without reporting it; the owner hears of it only when the select button is
// touched.
void HeroSelectPopup::portraitTouched(int cell) {
    if (cell < 0 || cell >= static_cast<int>(candidates_.size())) {
        return;
    }
    selected_ = cell;
    if (frame_) {
        frame_->setPosition(getWindowPoint(cellAt(static_cast<size_t>(cell))));
    }
}

void HeroSelectPopup::selectButtonTouched(int /*tag*/) {
    end(selectedHeroNo());
}

// Reports -1 in place of a hero number when the picker is closed without a choice.
void HeroSelectPopup::closeButtonTouched(int /*tag*/) {
    end(-1);
}

void HeroSelectPopup::end(int heroNo) {
    // Touches go first, so that none reaches the popup while the owner is answering.
    detachTouch();
    // The owner removes the picker in its answer; keep it alive until that is done.
    eng::RefPtr<HeroSelectPopup> self(this);
    // The callback runs from a local, so it does not depend on the popup's own member while the
    // owner takes the popup down; an empty callback is skipped.
    if (Chosen chosen = std::move(chosen_)) {
        chosen(heroNo);
    }
}
