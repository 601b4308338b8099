/*
 * Draws the season reward window from the shared arena data and credits the reward in the same
 * call. The rank and the three amounts are read once while the window is built, so the data must
 * already hold the server's answer by then. Closing goes through confirmButtonTouched, for the
 * button and the back key alike: it works a single time, tells the delegate and then takes the
 * popup off its parent.
 */
#include "building/arena/StadiumRewardPopup.h"

#include "Common/Builders.h"
#include "Common/Sound.h"
#include "data/rules/Arena.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// All arrays here, and the values in initVisibleRewardPopup, share one order: gold, ruby, honour.
// A change to one has to be made in the others, or an amount lands under the wrong icon.
constexpr std::array<float, 3> kBoxX{272, 397, 520};
constexpr std::array<float, 3> kNameX{273, 397, 521};
constexpr std::array<float, 3> kAmountX{271, 393, 518};
constexpr std::array<int, 3> kIconCells{7, 5, 4};  // gold, ruby, honour of the large icon sheet
constexpr std::array<const char*, 3> kNames{"common_037", "common_057", "common_067"};
constexpr int kBigIconCells = 16;  // the large icon sheet is cut into equal-width cells

}  // namespace

// Only touches that begin on the confirm button are taken.
StadiumRewardPopup::StadiumRewardPopup() : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = false}) {}

void StadiumRewardPopup::initVisibleRewardPopup(eng::Node* parent, StadiumRewardPopupDelegate* delegate,
                                                std::string_view recordText) {
    parent_ = parent;
    delegate_ = delegate;
    setTouchEnabled(true, kTouchPriority, true);
    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        dim->setScale(ui::nodeScale(8), ui::nodeScale(4.8f));
    }
    ui::addSprite(*this, "Common/common_popup_back2.png", {.at = {156, 52}, .anchor = ui::kTopLeft});
    ui::addLabel(*this, text("stadiumrewardpopup_002"), {.at = {397, 83}, .size = 16});
    ui::addLabel(*this, text("stadiumrewardpopup_003"), {.at = {400, 151}, .size = 16});

    const xStadiumVsUserListArray& arena = *ex_pStadiumVsUserListArray;
    const int32_t rank = arena.record.rk;
    result_ = ui::addLabel(*this,
                           support::formatText(text("stadiumrewardpopup_004"), rules::arenaGroup(rank),
                                               rules::arenaPlace(rank), recordText),
                           {.at = {400, 182}, .size = 16, .color = {240, 200, 0}});
    const std::array<int32_t, 3> values{arena.rgd, arena.rrb, arena.rhr};
    eng::Size sheet;
    // Loaded only to measure the sheet. With a width of 1600 a cell would be 100 wide, and gold,
    // cell 7, would start at 700.
    if (eng::RefPtr<eng::Sprite> icons = eng::Sprite::create("Common/common_icon_big.png")) {
        sheet = icons->texture()->contentSize();
    }
    const float cell = sheet.width / kBigIconCells;
    for (size_t i = 0; i < 3; ++i) {
        ui::addSprite(*this, "Common/popup_input_window.png", {.at = {kBoxX[i], 228}});
        ui::addLabel(*this, text(kNames[i]), {.at = {kNameX[i], 227}, .size = 16, .z = 1});
        ui::addSprite(*this, "Common/common_reward_iconbox.png", {.at = {kBoxX[i], 279}});
        ui::addSprite(*this, "Common/common_icon_big.png",
                      eng::Rect{{cell * static_cast<float>(kIconCells[i]), 0}, {cell, sheet.height}},
                      {.at = {kBoxX[i], 279}, .z = 1});
        amounts_[i] =
            ui::addLabel(*this, support::formatText("+%d", values[i]), {.at = {kAmountX[i], 343}, .size = 16});
    }
    if (ButtonSet::Button* confirm = buttons_.add(
            "Common/common_button.png", {.at = {329, 375}, .anchor = ui::kTopLeft, .z = 1, .tag = kConfirmTag},
            [this](int tag) { confirmButtonTouched(tag); })) {
        // The caption is centred on the button: half its size, converted from window to design
        // units, is added to its top-left corner.
        const eng::Size size = confirm->sprite()->boundingBox().size;
        ui::addLabel(*this, text("common_000"),
                     {.at = {329 + ui::designLength(size.width) / 2, 375 + ui::designLength(size.height) / 2},
                      .size = 16,
                      .z = 2});
    }
    // Given once, as the popup opens; confirming adds nothing more.
    rules::applySeasonReward(*ex_pUserGameInfo, {.gold = arena.rgd, .ruby = arena.rrb, .honor = arena.rhr});
}

void StadiumRewardPopup::confirmButtonTouched(int tag) {
    // Button and back key both lead here, so a second call must not tell the delegate again.
    if (closed_) {
        return;
    }
    closed_ = true;
    // No button is pressed when the back key closes the popup, so the sound is played here.
    if (tag == -100) {
        setPlayEffect("basic_button", false);
    }
    detachTouch();
    // The delegate may drop its reference (the arena screen does) and removeFromParent drops the
    // parent's. This one keeps the popup alive until the method has finished.
    const eng::RefPtr<StadiumRewardPopup> keep(this);
    if (delegate_) {
        delegate_->popupStadiumRewardClosePop(this);
    }
    removeFromParent();
}
