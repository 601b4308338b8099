/*
 * Builds the reward window in one pass and fills it from the global records, so its texts and
 * figures are settled once create returns. The mode picks both the wording and the source of the
 * figures: the info window works out a promise from the invasion status, while the result window
 * reads the clear-reward record and plays the banner. Both buttons end in closeButtonTouched,
 * which reports the mode to the delegate and leaves the removal to it.
 */
#include "combat/invasion/PirateInvasionPopup.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "combat/invasion/InvasionRules.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

// The window holds its title at the top, three reward columns and the OK button below them.
constexpr eng::Vec2 kWindowAt{498, 270};
// The title sits at this same point, so in result mode the banner is drawn over it.
constexpr eng::Vec2 kBannerAt{498, 133};
// The item picture and the info text of the last column repeat 614 as a literal, and the picture
// repeats kBoxY's 297, so moving that column means changing those places too.
constexpr float kColumnX[PirateInvasionPopup::kColumns] = {375, 498, 614};
constexpr float kBoxY = 297;
constexpr float kPlateY = 251;
constexpr float kValueY = 361;
// A letter picks a cell of the icon sheet, whose first cell is 'a': 'h' is the eighth cell and 'i'
// the ninth.
constexpr char kGoldIcon[] = "h";
constexpr char kExperienceIcon[] = "i";
constexpr int kBannerZ = 20;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

ButtonSet::Options popupButtons() {
    // The window is modal: it takes every touch, the first finger's only.
    return {.claimsMiss = true, .claimsOtherFingers = true};
}

}  // namespace

PirateInvasionPopup::PirateInvasionPopup() : ButtonLayer(popupButtons()) {}

// The delegate is kept as a plain pointer, so it must stay alive for as long as the window can be
// closed. It may be null, in which case closing reports to nobody.
eng::RefPtr<PirateInvasionPopup> PirateInvasionPopup::create(XBasePopupDelegate* delegate, int mode) {
    eng::RefPtr<PirateInvasionPopup> popup = eng::makeRef<PirateInvasionPopup>();
    popup->init(delegate, mode);
    return popup;
}

// The mode has to be stored before the build steps run, because initBg and initRewardItem both
// branch on it.
void PirateInvasionPopup::init(XBasePopupDelegate* delegate, int mode) {
    setTouchEnabled(true, kTouchPriority, true);
    delegate_ = delegate;
    mode_ = mode;
    initBg();
    initCloseButtonSprite();
    initOkButtonSprite();
    initRewardItem();
}

void PirateInvasionPopup::initBg() {
    popups::addFullBackdrop(*this);
    ui::addSprite(*this, "Etc/invade_popup_back.png", {.at = kWindowAt});
    // Any mode other than kRewardInfo gets the result texts, and initRewardItem splits the modes
    // the same way.
    const bool info = mode_ == kRewardInfo;
    title_ = ui::addLabel(*this, text(info ? "pirateinvasionpopup_000" : "pirateinvasionpopup_004"),
                          {.at = {498, 133}, .size = 17, .box = {300, 24}, .z = 1});
    subtitle_ = ui::addLabel(*this, text(info ? "pirateinvasionpopup_001" : "pirateinvasionpopup_005"),
                             {.at = {498, 194},
                              .size = 16,
                              .box = {380, 44},
                              .align = eng::TextAlignment::Left,
                              .color = {255, 236, 190},
                              .z = 1});
}

void PirateInvasionPopup::initCloseButtonSprite() {
    buttons_.add("Common/common_close_button.png", {.at = {702, 131}, .z = 2, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
}

void PirateInvasionPopup::initOkButtonSprite() {
    ButtonSet::Button* ok =
        buttons_.add("Common/common_button.png", {.at = {498, 404}, .z = 2, .tag = kOkTag, .sound = ""},
                     [this](int tag) { closeButtonTouched(tag); });
    // The caption is added only when the button was made; it is then raised to 3 so that it stays
    // above the button's own z of 2.
    if (ok != nullptr) {
        if (eng::Label* caption = popups::addButtonLabel(*this, *ok->sprite(), 17)) {
            caption->setString(text("common_000"));
            reorderChild(caption, 3);
        }
    }
}

// Works in two passes: the loop lays out three empty columns, then the mode decides what goes into
// them. The icons start hidden because their 'a' is just a placeholder until setColumn chooses a
// real one.
void PirateInvasionPopup::initRewardItem() {
    for (int i = 0; i < kColumns; ++i) {
        Column& column = columns_[static_cast<size_t>(i)];
        const float x = kColumnX[i];
        column.box = ui::addSprite(*this, "Common/common_reward_iconbox.png", {.at = {x, kBoxY}, .z = 1});
        column.plate =
            ui::addSprite(*this, "Common/popup_input_window.png", {.at = {x, kPlateY}, .z = 2, .scale = 0.9f});
        column.name = ui::addLabel(*this, "", {.at = {x, kPlateY}, .size = 15, .box = {104, 20}, .z = 3});
        column.icon =
            ui::addAtlasLabel(*this, "a", "Common/common_icon_big.png", 60, 60, 'a', {.at = {x, kBoxY}, .z = 2});
        if (column.icon != nullptr) {
            column.icon->setVisible(false);
        }
        // The item's name and count may take two lines.
        const eng::Size valueBox = i == 2 ? eng::Size{140, 40} : eng::Size{116, 20};
        column.value = ui::addLabel(*this, "", {.at = {x, kValueY}, .size = 15, .box = valueBox, .z = 3});
    }
    // Fills one column, skipping parts that could not be created. A null icon leaves the
    // placeholder hidden, as the item column needs, since it shows a picture instead. The value is
    // shown as given, while the name is a dictionary key.
    const auto setColumn = [this](int index, const char* icon, const std::string& value, std::string_view name) {
        Column& column = columns_[static_cast<size_t>(index)];
        if (column.icon != nullptr && icon != nullptr) {
            column.icon->setString(icon);
            column.icon->setVisible(true);
        }
        if (column.value != nullptr) {
            column.value->setString(value);
        }
        if (column.name != nullptr) {
            column.name->setString(text(name));
        }
    };

    if (mode_ == kRewardInfo) {
        const xInvasionDefenseStatus& status = *ex_pInvasionDefenseStatus;
        // The promise depends on the server-adjusted time and the player's level at this moment;
        // it is not worked out again while the window stays open.
        const std::int64_t experience =
            invasion::promisedExperience(status, ex_pUserGameInfo->effects,
                                         static_cast<std::int32_t>(time_error_adjustment()), ex_pUserGameInfo->ui.mhlv);
        setColumn(0, kGoldIcon, support::formatText("+%d", status.rgd), "common_037");
        setColumn(1, kExperienceIcon, support::formatText("+%d", experience), "common_035");
        Column& item = columns_[2];
        if (item.value != nullptr) {
            // The column's value label is replaced by one with a smaller font and box to hold a
            // fixed text. The pointer is reassigned straight after the removal, so column() does
            // not hand out the removed label.
            removeChild(item.value);
        }
        item.value = ui::addLabel(*this, text("pirateinvasionpopup_002"),
                                  {.at = {614, 366}, .size = 14, .box = {116, 36}, .z = 3});
        if (item.name != nullptr) {
            item.name->setString(text("pirateinvasionpopup_003"));
        }
        item.picture = ui::addSprite(*this, "Etc/invade_random_item.png", {.at = {614, 297}, .z = 2});
        return;
    }

    // The record must hold the collected reward before the window is created, as it is read here
    // once.
    const xInvasionDefenseClearRewardData& reward = *ex_pInvasionDefenseClearRewardData;
    setColumn(0, kGoldIcon, support::formatText("+%d", reward.rgd), "common_037");
    setColumn(1, kExperienceIcon, support::formatText("+%d", reward.rxp), "common_035");
    // Without an item, with an id of 0 or less, or with an id the item table does not know, the
    // last column keeps its box and plate but shows no name, picture or count.
    if (reward.item && reward.item->in > 0) {
        if (const ItemTemplate* row = ex_pTemplateData->find<ItemTemplate>(reward.item->in)) {
            Column& item = columns_[2];
            item.picture = ui::addSprite(*this, row->imgpath, {.at = {614, 297}, .z = 2});
            setColumn(2, nullptr, support::formatText("%s x %d", row->name, reward.item->cnt), "common_104");
        }
    }
    // The banner's parts have to be built before they can be played. The info mode has returned by
    // now, so it never gets a banner.
    initLabelAnimation();
    startLabelCompleteAnimation();
}

// Stacks the banner above the rest of the window, whose parts use z values up to 3: burst at 20,
// caption at 21, flash at 22 and wings at 23.
void PirateInvasionPopup::initLabelAnimation() {
    // The halves fly over the banner.
    banner_.build(*this, {.caption = "Etc/invade_clear_label.png", .flash = "Etc/achivement_complete_label_white.png"},
                  kBannerAt,
                  {.burst = kBannerZ, .wings = kBannerZ + 3, .caption = kBannerZ + 1, .flash = kBannerZ + 2});
}

void PirateInvasionPopup::startLabelCompleteAnimation() {
    banner_.play({});
}

// The owner's back key closes the window through here too, so the sound is played here and not by the
// buttons.
void PirateInvasionPopup::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    if (delegate_ != nullptr) {
        // Keep this call last: the owner removes the window in response, so no member should be
        // used after it. The mode goes out as the result code, which lets the owner tell a closed
        // info window (1) from a closed result (2).
        delegate_->endClosePop(this, {.code = mode_});
    }
}
