/*
 * Builds a one-page card for a count reward and opens it in a popup window. The index and list
 * choose a gift from one of two global lists, cardShows decides whether it can be described, and
 * rewardLook turns it into pictures, texts and tones that showLook places on the page. The name
 * and line labels are made first and empty, so a gift that cannot be described still gives a
 * proper page without words.
 */
#include "friend/FriendRewardInfoPopup.h"

#include "Common/Builders.h"
#include "Common/RewardLook.h"
#include "data/rules/Deliveries.h"
#include "data/state/Numbering.h"
#include "data/state/ResultRecords.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"

namespace friends {
namespace {

constexpr eng::Color3B kYellow{240, 200, 0};
constexpr eng::Color3B kGreen{80, 180, 50};
constexpr eng::Color3B kBlue{0, 170, 250};
constexpr eng::Vec2 kPictureAt{260, 190};
constexpr float kPictureScale = 0.8f;
constexpr float kTextX = 336;

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

// The card's own words and its hero picture, the standing figure.
const RewardLookStyle kCardStyle{.heroPicture = RewardLookStyle::HeroPicture::Figure,
                                 .equipmentKey = "FriendRewardInfoPopup_000",
                                 .equipmentLevel = true,
                                 .fifthCategoryKey = "FriendRewardInfoPopup_001",
                                 .craftScrollMakes = true,
                                 .descriptionFormat = "%s "};

// The friend events give the amount kinds, heroes and the items of the first five categories and souls; the
// card of any other reward stays empty.
bool cardShows(const xFriendGift& gift) {
    // An item is settled by its category alone and never reaches the range test below. That test
    // therefore decides only for the other kinds up to kGiftHonour.
    if (gift.gt == rules::kGiftItem) {
        const int32_t category = numbering::itemCategory(gift.pn);
        return (category >= numbering::kEquipment && category <= numbering::kStackedFifth) ||
               category == numbering::kSoul;
    }
    return gift.gt >= rules::kGiftItem && gift.gt <= rules::kGiftHonour;
}

eng::Color3B toneColor(RewardTone tone) {
    switch (tone) {
        case RewardTone::Stat:
            return kGreen;
        case RewardTone::Description:
            return kBlue;
        // Plain leaves the switch and takes the white below, which also serves as the colour for a
        // tone without a case.
        case RewardTone::Plain:
            break;
    }
    return eng::Color3B::kWhite;
}

// Lines wrap inside the window, whose inside ends at x 600.
constexpr float kRightEdge = 600;

eng::Label* addText(eng::Node& page, const std::string& text, eng::Vec2 at, eng::Color3B color = eng::Color3B::kWhite) {
    return ui::addLabel(page, text,
                        {.at = at,
                         .size = 17,
                         .anchor = ui::kTopLeft,
                         .box = {kRightEdge - at.x, 0},
                         .align = eng::TextAlignment::Left,
                         .valign = eng::VerticalTextAlignment::Top,
                         .color = color,
                         .z = 3});
}

}  // namespace

void FriendRewardInfoPopup::createPopFriendRewardInfoPopup(int index, int list) {
    // Any list number other than kInviteList reads the recommendations.
    const auto& gifts = list != kInviteList ? ex_pRecommandList->gifts : ex_pFriendInviteList->gifts;
    // Checked before anything is stored, so a refused index leaves index_ and list_ on the card
    // opened last.
    if (index < 0 || index >= static_cast<int>(gifts.size())) {
        return;
    }
    index_ = index;
    list_ = list;
    XBasePopupWindow* window =
        openWindow(createPopFriendRewardInfoPopupLayer(gifts[static_cast<size_t>(index)]),
                   {.kind = 2, .touchDelay = 0.05f, .title = texts().text("common_136"), .shadow = false});
    // openWindow may give no window, and then there is no button to name.
    if (window != nullptr) {
        window->setLabelButton1(texts().text("common_000"));
    }
}

eng::RefPtr<eng::Node> FriendRewardInfoPopup::createPopFriendRewardInfoPopupLayer(const xFriendGift& gift) {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Hero/dragonstone_popup_slot_back.png", {.at = kPictureAt, .z = 1});
    ui::addSprite(*page, "Common/common_popup_shadow_big.png", {.at = {400, 250}});
    name_ = addText(*page, "", {kTextX, 150}, kYellow);
    lines_[0] = addText(*page, "", {kTextX, 190});
    // Starts on the same spot as the first line and is moved down only when it has text.
    lines_[1] = addText(*page, "", {kTextX, 190});
    // Cleared for each new page, because the popup object can open several cards in turn and these
    // pointers would otherwise still name pictures of an earlier page.
    pictures_ = {};
    if (cardShows(gift)) {
        showLook(*page, rewardLook({.type = gift.gt, .number = gift.pn, .count = gift.cnt}, *ex_pTemplateData, texts(),
                                   kCardStyle));
    }
    return page;
}

void FriendRewardInfoPopup::showLook(eng::Node& page, const RewardLook& look) {
    for (size_t layer = 0; layer < look.layers.size(); ++layer) {
        if (look.layers[layer]) {
            // The depth grows with the layer, so base, ring and top stand at z 2, 3 and 4, all
            // above the slot back at 1. An absent layer leaves its pointer null.
            pictures_[layer] =
                addRewardPicture(page, *look.layers[layer], kPictureAt, kPictureScale, 2 + static_cast<int>(layer));
        }
    }
    name_->setString(look.name);
    lines_[0]->setString(look.line1.text);
    lines_[0]->setColor(toneColor(look.line1.tone));
    // A second line stands below the first.
    if (!look.line2.text.empty()) {
        lines_[1]->setString(look.line2.text);
        lines_[1]->setColor(toneColor(look.line2.tone));
        lines_[1]->setPosition(ui::placePosition(page, {kTextX, 210}, false));
    }
    // Both labels are added when either has text, so one of them may be empty. The job has a fixed
    // place at y 290 and does not move up when there are no stats.
    if (!look.stats.empty() || !look.job.empty()) {
        addText(page, look.stats, {kTextX, 230}, toneColor(RewardTone::Stat));
        addText(page, look.job, {kTextX, 290});
    }
    for (size_t row = 0; row < look.heroLabels.size(); ++row) {
        if (look.heroLabels[row].empty()) {
            continue;
        }
        // Rows stand 20 apart from y 190, so row 2 is at 230. An empty row is skipped but keeps
        // its space, because the height comes from the row number.
        const float y = 190 + 20 * static_cast<float>(row);
        addText(page, look.heroLabels[row], {kTextX, y}, kYellow);
        addText(page, look.heroValues[row], {416, y});
    }
}

}  // namespace friends
