/*
 * Lets the player pick one of several items that a weapon can be changed into. open lays the
 * candidates out side by side and chooses the first; a touch on another moves chosen_ and the
 * select frame together. Confirming passes the chosen target on as the result code.
 */
#include "hero/WeaponChangePopup.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "data/state/OwnRecords.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr float kIconY = 238;
constexpr float kNameY = 297;
constexpr float kNamePlateTaller = 1.9f;
constexpr eng::Color3B kGold{240, 200, 0};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// Does nothing while the popup is open, so the targets and choice on show are not replaced. The
// source item lends its level and plating to every candidate's picture.
void WeaponChangePopup::open(const xOwnItem& source, std::vector<int32_t> targets) {
    if (isOpen()) {
        return;
    }
    targets_ = std::move(targets);
    chosen_ = 0;
    rebuild_ = false;
    page_ = PopupButtonPage::create();
    PopupButtonPage& page = *page_;
    ui::addLabel(page, text("bagscene_003"), {.at = {400, 160}, .size = 17});
    // Stops at the end of the list or of the fixed places, whichever comes first.
    for (size_t k = 0; k < targets_.size() && k < kCandidateX.size(); ++k) {
        const float x = kCandidateX[k];
        const int32_t target = targets_[k];
        page.buttonSet().add(
            "Common/item_bg.png",
            {.at = {x, kIconY}, .tag = kCandidateTagBase + static_cast<int>(k), .looks = 1, .sound = "basic_button"},
            [this](int tag) { changeWeaponSelectPopTouched(tag); });
        ui::addSprite(page, ex_pTemplateData->getStrItemImageUrl(target, source.plv), {.at = {x, kIconY}, .z = 1});
        ui::addSprite(page, ex_pTemplateData->getStrItemStrengthLvBgUrl(target, source.plv),
                      {.at = {x - 34, 202}, .z = 2});
        // The level is the source's own; white means no plating and gold a plating of 1 or more.
        ui::addLabel(page, support::formatText("%d", source.de),
                     {.at = {x - 34, 202}, .size = 14, .color = source.plv < 1 ? eng::Color3B::kWhite : kGold, .z = 3});
        // The name plates stand 102 apart, so a long name takes two lines: each plate is drawn narrower and
        // taller than the others of its kind, just below the picture.
        if (eng::Sprite* plate =
                ui::addSprite(page, "Common/popup_input_window.png", {.at = {x, kNameY}, .z = 1, .scale = 0.8f})) {
            plate->setScaleY(plate->scaleY() * kNamePlateTaller);
        }
        const ItemTemplate* row = ex_pTemplateData->find<ItemTemplate>(target);
        // Names wrap at a width of 94, which keeps them inside the 102 between neighbours. A
        // target without a table row gets an empty name.
        ui::addLabel(page, row ? row->name : std::string(), {.at = {x, kNameY}, .size = 13, .box = {94, 0}, .z = 2});
    }
    // Starts on the first candidate to match chosen_ = 0.
    frame_ = ui::addSprite(page, "Hero/hero_icon_select.png", {.at = {kCandidateX[0], kIconY}, .z = 4});
    if (frame_ != nullptr) {
        frame_->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(0.5, 100), eng::FadeTo::create(0.5, 255)})));
    }
    ui::addLabel(page, text("bagscene_004"), {.at = {400, 340}, .size = 17, .color = kGold});
    XBasePopupWindow* window = openWindow(page_, {.title = text("bagscene_002"), .shadow = false});
    if (window != nullptr) {
        window->setLabelButton1(text("common_077"));
        // Touch is attached only once the window has opened.
        page.attachTouch();
    }
}

// Tags outside the target list are ignored, so chosen_ stays a valid index.
void WeaponChangePopup::changeWeaponSelectPopTouched(int tag) {
    const int candidate = tag - kCandidateTagBase;
    if (candidate < 0 || candidate >= static_cast<int>(targets_.size())) {
        return;
    }
    chosen_ = candidate;
    nodes::placeAt(frame_, {kCandidateX[static_cast<size_t>(candidate)], kIconY});
}

void WeaponChangePopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& /*result*/) {
    // The button's own result is replaced, so the listener receives the chosen target as the code.
    PopupWindowPage::popupButton1Touched(window, {.code = chosenTarget()});
}
