/*
 * Turns a reward into a PlunderRewardLook and shows that look in a popup with three boxes. The two
 * plunderRewardLook overloads bring the reward types to this one form, so the drawing code never
 * sees a realm's data. A look holds text keys, which are translated only while the popup is drawn.
 * Either button, and the dashboard's back key, ends in closeButtonTouched, which calls the
 * callback given to create; taking the popup off the screen is left to its owner.
 */
#include "airships/dashboard/PlunderRewardPopup.h"

#include "Common/Builders.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "data/text/TextDictionary.h"
#include "network/commands/AirshipsNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr int kTouchPriority = -1;
constexpr const char* kBigIcons = "Common/common_icon_big.png";
constexpr int kIconCell = 60;
// One x for each box of PlunderRewardLook; initPopupSlot uses the same index for both.
constexpr float kBoxXs[] = {273, 400, 523};
constexpr eng::Color3B kFirstLineColour{240, 200, 0};
// The heaven gifts the popup names; the other kinds leave their box empty.
constexpr int32_t kGiftGold = 6;
constexpr int32_t kGiftDivineItem = 11;
constexpr int32_t kGiftBeastPieces = 12;
constexpr int32_t kGiftSpiritStones = 13;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// Sets both lines or neither. init tests only the first, so a new kind must fill in the two
// together.
void setLines(PlunderRewardLook& look, int32_t kind) {
    if (kind == 1) {
        look.firstLine = "plunderrewardpopupscene_001";
        look.secondLine = "plunderrewardpopupscene_002";
    } else if (kind == 2) {
        look.firstLine = "plunderrewardpopupscene_003";
        look.secondLine = "plunderrewardpopupscene_004";
    }
}

std::optional<PlunderRewardBox> giftBox(const xGiftType& gift) {
    // A gift of nothing gets no box, just like a kind not listed below.
    if (gift.m_nCount <= 0) {
        return std::nullopt;
    }
    switch (gift.m_nGiftType) {
        case kGiftGold:
            return PlunderRewardBox{.atlasLetter = 'h', .nameKey = "common_037", .count = gift.m_nCount};
        case kGiftDivineItem:
            // The gift's number picks the picture: number 7 gives Item/divine_7.png.
            return PlunderRewardBox{.image = support::formatText("Item/divine_%d.png", gift.m_nPrimaryNo),
                                    .nameKey = "common_220",
                                    .count = gift.m_nCount};
        case kGiftBeastPieces:
            return PlunderRewardBox{.image = support::formatText("Character/da_%d_i.png", gift.m_nPrimaryNo),
                                    .nameKey = "common_221",
                                    .count = gift.m_nCount};
        case kGiftSpiritStones:
            return PlunderRewardBox{
                .image = "Common/common_spritstone.png", .nameKey = "common_201", .count = gift.m_nCount};
        default:
            return std::nullopt;
    }
}

}  // namespace

PlunderRewardLook plunderRewardLook(const xPlunderRuinRewardData& reward) {
    PlunderRewardLook look;
    setLines(look, reward.m_nPrt);
    // Gold and honour are shown even when they are 0, as "+0", since no count test is made here.
    // The third box stays empty.
    look.boxes[0] = PlunderRewardBox{.atlasLetter = 'h', .nameKey = "common_037", .count = reward.m_nRewardGold};
    look.boxes[1] = PlunderRewardBox{.atlasLetter = 'e', .nameKey = "common_067", .count = reward.m_nRewardHonor};
    return look;
}

PlunderRewardLook plunderRewardLook(const xHeavenPlunderRuinRewardListData& reward) {
    PlunderRewardLook look;
    setLines(look, reward.m_nPrt);
    // A gift keeps its place, so one that cannot be shown leaves a gap: gold, an unlisted kind and
    // beast pieces fill boxes 0 and 2.
    for (size_t k = 0; k < reward.m_arrGift.size() && k < look.boxes.size(); ++k) {
        look.boxes[k] = giftBox(reward.m_arrGift[k]);
    }
    return look;
}

// Hands out a popup only once init has drawn it; the caller still has to add it to the screen and
// keep a reference.
eng::RefPtr<PlunderRewardPopup> PlunderRewardPopup::create(std::function<void()> closed,
                                                           const PlunderRewardLook& look) {
    eng::RefPtr<PlunderRewardPopup> popup = eng::makeRef<PlunderRewardPopup>(std::move(closed));
    return popup->init(look) ? popup : nullptr;
}

PlunderRewardPopup::PlunderRewardPopup(std::function<void()> closed)
    : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}), closed_(std::move(closed)) {}

bool PlunderRewardPopup::init(const PlunderRewardLook& look) {
    setTouchEnabled(true, kTouchPriority, true);
    popups::addFullBackdrop(*this);
    ui::addSprite(*this, "Common/common_popup_back2.png", {.at = {400, 240}});
    ui::addLabel(*this, text("plunderrewardpopupscene_000"), {.at = {400, 95}, .size = 17});
    if (!look.firstLine.empty()) {
        ui::addLabel(*this, text(look.firstLine), {.at = {400, 146}, .size = 16, .color = kFirstLineColour});
        ui::addLabel(*this, text(look.secondLine), {.at = {400, 190}, .size = 16});
    }
    buttons_.add("Common/common_close_button.png", {.at = {626, 95}, .z = 2, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    initPopupSlot(look);
    if (ButtonSet::Button* main =
            buttons_.add("Common/common_button.png", {.at = {400, 414}, .z = 2, .tag = kMainTag, .sound = ""},
                         [this](int tag) { mainButtonTouched(tag); })) {
        popups::addButtonLabel(*this, *main->sprite(), 15, text("common_000"), 3);
    }
    return true;
}

void PlunderRewardPopup::initPopupSlot(const PlunderRewardLook& look) {
    // All three frames are drawn before any content, so they are there even if the loop below ends
    // early. Contents sit one z step higher.
    for (const float x : kBoxXs) {
        ui::addSprite(*this, "Common/common_reward_iconbox.png", {.at = {x, 296}});
        ui::addSprite(*this, "Airships/plunder_convoy_time_bg.png", {.at = {x, 244}});
    }
    for (size_t k = 0; k < look.boxes.size(); ++k) {
        const float x = kBoxXs[k];
        if (!look.boxes[k]) {
            continue;
        }
        const PlunderRewardBox& box = *look.boxes[k];
        // A letter takes precedence over an image. The atlas starts at 'a', so 'e' is cell 4 and
        // 'h' cell 7, counted from 0.
        if (box.atlasLetter != 0) {
            ui::addAtlasLabel(*this, std::string(1, box.atlasLetter), kBigIcons, kIconCell, kIconCell, 'a',
                              {.at = {x, 296}, .z = 1});
        } else if (ui::addSprite(*this, box.image, {.at = {x, 296}, .z = 1}) == nullptr) {
            // A gift whose picture is missing ends the gifts; the boxes stay.
            return;
        }
        ui::addLabel(*this, text(box.nameKey), {.at = {x, 244}, .size = 15, .z = 1});
        // The plus sign is part of the format, so a count of 5 reads "+5".
        ui::addLabel(*this, support::formatText("+%d", box.count), {.at = {x, 362}, .size = 15, .z = 1});
    }
}

// Played here, the sound is the same for both buttons and the back key.
void PlunderRewardPopup::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    // Switched off before the report, so that a further press cannot report the close twice.
    setTouchEnabled(false);
    // Must stay the last step: the dashboard's callback removes the popup and drops its reference,
    // which may destroy this object.
    closed_();
}

// Takes the same path as the close button, so the owner is told of a close in one way only.
void PlunderRewardPopup::mainButtonTouched(int tag) {
    closeButtonTouched(tag);
}
