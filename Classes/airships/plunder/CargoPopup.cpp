/*
 * Builds and drives the shared popup window. A derived popup calls openFrame, which makes a fresh
 * content layer with new labels and buttons, then fills it through content(), line() and
 * showReward, and calls takeTouches last. Closing has two steps: closeLayer ends the touches and
 * drops the buttons, then the owner calls removeContainer. The label pointers are raw and belong
 * to the content layer, so they are reset together with it.
 */
#include "airships/plunder/CargoPopup.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/popups/PopupLayout.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "support/TextFormat.h"

namespace {

constexpr int kTouchPriority = -1;
constexpr int kCutInZ = 30;
// The bottom button's caption is drawn at kButtonZ + 1, just over its button.
constexpr int kButtonZ = 4;
constexpr int kGuideNpc = 9;
constexpr const char* kSmallIcons = "Common/common_icon_small.png";
constexpr int kIconCell = 30;
// One height for each entry of rows_; openFrame indexes both with the same counter, so a fourth
// row needs a fourth height.
constexpr float kRowYs[] = {261, 296, 331};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

CargoPopup::CargoPopup(eng::Node& owner)
    : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = false}), owner_(owner) {}

CargoPopup::~CargoPopup() = default;

void CargoPopup::openFrame(const CargoFrameLook& look) {
    // Reopening without an earlier removeContainer replaces the old layer instead of stacking a
    // second one on the owner.
    removeContainer();
    content_ = eng::Layer::create();
    owner_.addChild(content_, kContentZ);
    buttons_.clear();

    eng::Layer& content = *content_;
    popups::addBackdrop(content, {400, 240}, ui::kCenter, 10, 8);
    ui::addSprite(content, "Common/common_popup_back3.png", {.at = {288, 243}});
    ui::addLabel(content, text(look.title), {.at = look.titleAt, .size = look.titleSize});
    line_ = ui::addLabel(content, text(look.line), {.at = {278, 170}, .size = 17});
    eng::RefPtr<XBaseNpcCutIn> cutIn = eng::makeRef<XBaseNpcCutIn>();
    cutIn->createNpcCutIn(kGuideNpc, 0, 0);
    content.addChild(cutIn, kCutInZ);
    buttons_.add("Common/common_close_button.png",
                 {.at = {494, 96}, .z = kButtonZ, .tag = kCloseTag, .sound = "", .parent = &content},
                 [this](int tag) { closeButtonTouched(tag); });

    ui::addSprite(content, "Common/common_popup_back4.png", {.at = {172, 289}});
    ui::addLabel(content, text(look.leftCaption), {.at = {172, 221}, .size = 15});
    ui::addSprite(content, "Common/common_popup_back4.png", {.at = {376, 289}});
    ui::addLabel(content, text("common_078"), {.at = {375, 221}, .size = 15});
    for (size_t row = 0; row < rows_.size(); ++row) {
        // The atlas starts at 'a', so a letter picks its cell by distance: kGoldIcon 'h' is 7
        // cells on, kHonourIcon 'e' is 4.
        rows_[row].icon =
            ui::addAtlasLabel(content, "a", kSmallIcons, kIconCell, kIconCell, 'a', {.at = {307, kRowYs[row]}});
        rows_[row].value = ui::addLabel(
            content, "",
            {.at = {330, kRowYs[row]}, .size = 15, .anchor = ui::kLeft, .align = eng::TextAlignment::Left});
        // Rows stay hidden until showReward fills them, so a popup without a reward shows none.
        nodes::show(rows_[row].icon, false);
        nodes::show(rows_[row].value, false);
    }

    if (ButtonSet::Button* button =
            buttons_.add("Common/common_button.png",
                         {.at = {278, 421}, .z = kButtonZ, .tag = kButtonTag, .sound = "", .parent = &content},
                         [this](int tag) { bottomButtonTouched(tag); })) {
        popups::addButtonLabel(content, *button->sprite(), 17, text(look.buttonText), kButtonZ + 1);
    }
}

// The row must be 0 to 2, as the index is not checked. Before openFrame and after removeContainer
// the pointers are null and the call does nothing.
void CargoPopup::showReward(int row, char icon, int32_t value) {
    const Row& shown = rows_[static_cast<size_t>(row)];
    if (shown.icon == nullptr || shown.value == nullptr) {
        return;
    }
    shown.icon->setString(std::string(1, icon));
    shown.value->setString(support::formatText("%d", value));
    nodes::show(shown.icon, true);
    nodes::show(shown.value, true);
}

bool CargoPopup::isRewardShown(int row) const {
    const Row& shown = rows_[static_cast<size_t>(row)];
    return shown.value != nullptr && shown.value->isVisible();
}

void CargoPopup::takeTouches() {
    setTouchEnabled(true, kTouchPriority, true);
}

void CargoPopup::closeLayer() {
    setTouchEnabled(false);
    buttons_.clear();
}

void CargoPopup::removeContainer() {
    if (content_) {
        content_->removeFromParent();
        content_ = nullptr;
    }
    // These labels went with the content layer; without the reset, line() and showReward would
    // reach freed nodes.
    line_ = nullptr;
    rows_ = {};
}
