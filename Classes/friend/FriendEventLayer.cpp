/*
 * Shows a friend event's count rewards and pays them out. A derived class supplies the count and
 * the gifts through rewardCount and rewardGifts; initRightSet builds hidden cells,
 * refreshRewardInfo fills them, and refreshRewardButton decides which take button shows. The cells
 * must be built before they are filled, because filling writes straight to their labels. Taking a
 * reward checks for room, changes the player and the gift in memory, and then posts the request,
 * so the screen never waits for the answer.
 */
#include "friend/FriendEventLayer.h"

#include "Common/TextUtil.h"
#include "Common/scenes/HeroArgs.h"
#include "data/rules/Deliveries.h"
#include "data/rules/FriendEvents.h"
#include "data/rules/Friends.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

constexpr float kIconCell = 50;  // the strip "Common/common_icon.png" is 16 cells of 50
constexpr float kItemIconScale = 0.75f;
constexpr float kHeroIconScale = 0.65f;
// The cell's back lies at this depth, its icon one above, the two labels two above and the take
// button three above, so the button covers the amount label that sits at nearly the same height.
constexpr int kCellZ = 2;

// Equipment's amount label by item type 11 to 16.
constexpr std::array<const char*, 6> kEquipmentWords{"common_071", "common_030", "common_170",
                                                     "common_102", "common_072", "common_069"};

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

// Cells run left to right in rows of three. The row comes from an integer division made before the
// cast, so i = 4 is column 1 of row 1, centred at {580, 384}.
eng::Vec2 cellCentre(size_t i) {
    const float x = 461 + 119 * static_cast<float>(i % 3);
    return {x, 251 + 133 * static_cast<float>(i / 3)};
}

// The names of the amount kinds 3 to 8 in a cell and its take message.
constexpr std::array<const char*, 6> kAmountNames{"common_149", "common_151", "common_057",
                                                  "common_037", "common_024", "common_053"};

}  // namespace

// Fields the gift can't fill stay at their defaults, and callers read an empty icon or amount as
// nothing to draw. A gift kind outside the handled ones gives a wholly default look.
FriendRewardLook friendRewardLook(const xFriendGift& gift) {
    const TextDictionary& dic = texts();
    FriendRewardLook look;
    if (gift.gt == rules::kGiftItem) {
        const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(gift.pn);
        // An item number absent from the tables ends here with a blank look, since everything
        // below reads the template.
        if (item == nullptr) {
            return look;
        }
        look.icon = item->imgpath;
        look.scale = kItemIconScale;
        std::string named;
        switch (numbering::itemCategory(gift.pn)) {
            case numbering::kEquipment:
                // This range keeps the index inside the table: type 11 reads entry 0 and type 16
                // reads entry 5.
                if (item->itemtype >= 11 && item->itemtype <= 16) {
                    look.amount = dic.text(kEquipmentWords[static_cast<size_t>(item->itemtype - 11)]);
                    named = item->name;
                }
                break;
            case numbering::kConsumable:
                // A count of 5 gives "+5" in the cell, while the name text takes both the item's
                // name and the count.
                look.amount = support::formatText("+%d", gift.cnt);
                named = support::formatText(dic.text("common_015"), item->name, gift.cnt);
                break;
            case numbering::kCraftScroll:
            case numbering::kEmblemScroll:
            case numbering::kStackedFifth:
                look.amount = dic.text("common_100");
                named = item->name;
                break;
            default:
                break;
        }
        look.takeMessage = support::formatText(dic.text("common_118"), named);
        return look;
    }
    if (gift.gt == rules::kGiftHero) {
        // Only the picture needs the hero's template; the amount and the message are fixed texts,
        // set even when the lookup finds nothing.
        if (const HeroTemplate* hero = ex_pTemplateData->find<HeroTemplate>(gift.pn)) {
            look.icon = hero->imgpath2;
            look.scale = kHeroIconScale;
        }
        look.amount = dic.text("common_111");
        look.takeMessage = dic.text("common_101");
        return look;
    }
    // Both bounds matter, because the kind less kGiftEnergy indexes kAmountNames directly below.
    if (gift.gt < rules::kGiftEnergy || gift.gt > rules::kGiftDia) {
        return look;
    }
    const char* name = kAmountNames[static_cast<size_t>(gift.gt - rules::kGiftEnergy)];
    // The icon's letter becomes a position in the strip: 'c' is cell 2, whose rectangle starts at
    // x = 100.
    const int cell = rules::giftAmountIconLetter(gift.gt) - 'a';
    look.icon = "Common/common_icon.png";
    look.cell = eng::Rect{{static_cast<float>(cell) * kIconCell, 0}, {kIconCell, kIconCell}};
    // Gold is given two formats to choose from, one built around a dictionary word and one plain;
    // the other kinds just show the number, so 30 reads "+30".
    look.amount = gift.gt == rules::kGiftGold
                      ? getStr10thousandLabel(gift.cnt, support::formatText("+%s", dic.text("common_008")), "+%d")
                      : support::formatText("+%d", gift.cnt);
    look.takeMessage =
        support::formatText(dic.text("common_118"), support::formatText("%s %d", dic.text(name), gift.cnt));
    return look;
}

// The popup receives a pointer to infoEvents_, so that member has to be declared, and therefore
// constructed, before info_; destruction then runs the other way round. The lambdas touch info_
// only when called, so they may be set up before it exists.
FriendEventLayer::FriendEventLayer(const RewardPart& part)
    : part_(part),
      infoEvents_({.button1 = [this](const PopupResult&) { info_->close(); },
                   .closeButton = [this](const PopupResult&) { info_->close(); }}),
      info_(std::make_unique<FriendRewardInfoPopup>(*this, &infoEvents_)) {}

FriendEventLayer::~FriendEventLayer() = default;

// On failure the badges and the back key's closer are not set up. The counts are taken once here
// and kept, so takeableGifts and receivedRequests return the values of this moment.
bool FriendEventLayer::initEventFrame(int current) {
    if (!initFrame(current, TabBar::Five)) {
        return false;
    }
    // The badges count the built-in friend's gift too.
    gifts_ = rules::takeableGiftCount(*ex_pUserGameInfo, true);
    requests_ = rules::receivedRequestCount(*ex_pUserGameInfo);
    setBadges(gifts_, requests_);
    addBackKeyCloser([this] { return info_->closeByBackKey(); });
    return true;
}

void FriendEventLayer::closeButtonTouched(int /*tag*/) {
    leaveToVillage();
}

bool FriendEventLayer::popupOpen() const {
    return messages_.isOpen() || info_->isOpen();
}

// Tags run on from the first one, so reward 2 has takeTag + 2. The ranges starting at takeTag and
// cellTag must not overlap, as both kinds of button live in the same set.
ButtonSet::Button* FriendEventLayer::takeButton(int i) const {
    return buttons_.find(part_.takeTag + i);
}

ButtonSet::Button* FriendEventLayer::cellButton(int i) const {
    return buttons_.find(part_.cellTag + i);
}

// Call this once: a second call would add another set of sprites and buttons. Creating count_ is
// also what turns hasRewards true.
void FriendEventLayer::initRightSet() {
    addSprite(part_.countTitle, {.at = {580, 137}, .z = 1});
    count_ = addLabel("", {.at = {555, 165}, .size = 15, .z = 2});
    for (size_t i = 0; i < cells_.size(); ++i) {
        const eng::Vec2 centre = cellCentre(i);
        // Each lambda captures its own copy of the index, so a button still knows its cell after
        // the loop has ended.
        const int index = static_cast<int>(i);
        Cell& cell = cells_[i];
        cell.back = buttons_.add(part_.cellBack, {.at = centre, .z = kCellZ, .tag = part_.cellTag + index, .looks = 1},
                                 [this, index] { rewardInfoTouched(index); });
        if (cell.back != nullptr) {
            cell.back->setVisible(false);
        }
        cell.target = addLabel("", {.at = {centre.x, centre.y - 46}, .size = 15, .z = kCellZ + 2});
        cell.amount = addLabel("", {.at = {centre.x, centre.y + 47}, .size = 15, .z = kCellZ + 2});
        cell.target->setVisible(false);
        cell.amount->setVisible(false);
        if (ButtonSet::Button* take =
                buttons_.add("Etc/friend_reward_button.png",
                             {.at = {centre.x, centre.y + 50}, .z = kCellZ + 3, .tag = part_.takeTag + index},
                             [this, index] { rewardButtonTouched(index); })) {
            take->setVisible(false);
        }
    }
}

// Before the right part is built there is no label, and the call does nothing.
void FriendEventLayer::showCount(int32_t count) {
    if (count_ != nullptr) {
        count_->setString(support::formatText("%d", count));
    }
}

// May be called again whenever the list changes: texts are overwritten and icons are made anew.
void FriendEventLayer::refreshRewardInfo() {
    showCount(rewardCount());
    const std::array<xFriendGift, kFriendGifts>& gifts = rewardGifts();
    for (size_t i = 0; i < cells_.size(); ++i) {
        Cell& cell = cells_[i];
        if (cell.back != nullptr) {
            cell.back->setVisible(true);
        }
        cell.target->setString(support::formatText(texts().text("common_009"), gifts[i].tg));
        cell.target->setVisible(true);
        if (cell.icon != nullptr) {
            cell.icon->removeFromParent();
            // Cleared at once, because a gift without an icon assigns nothing below and the cell
            // would keep pointing at the removed sprite.
            cell.icon = nullptr;
        }
        const FriendRewardLook look = friendRewardLook(gifts[i]);
        cell.amount->setString(look.amount);
        cell.amount->setVisible(!look.amount.empty());
        if (!look.icon.empty()) {
            const ui::Place place{.at = cellCentre(i), .z = kCellZ + 1, .scale = look.scale};
            cell.icon = look.cell ? addSprite(look.icon, *look.cell, place) : addSprite(look.icon, place);
        }
    }
    // Has to come after the loop, which writes the normal amount into each cell; this call then
    // replaces it with the taken text where the gift is already taken.
    refreshRewardButton();
}

// With the states taken, takeable, takeable, cell 0 gets the taken text, cell 1 shows its button
// and the loop stops. Once reward 1 is taken, the next call hides its button, labels it taken and
// moves on to cell 2.
void FriendEventLayer::refreshRewardButton() {
    const std::array<xFriendGift, kFriendGifts>& gifts = rewardGifts();
    for (size_t i = 0; i < gifts.size(); ++i) {
        ButtonSet::Button* take = takeButton(static_cast<int>(i));
        if (take != nullptr) {
            take->setVisible(false);
        }
        if (gifts[i].st == rules::kFriendGiftTakeable) {
            // Only the first takeable reward offers its button; the later ones keep theirs as they were.
            if (take != nullptr) {
                take->setVisible(true);
            }
            return;
        }
        if (gifts[i].st == rules::kFriendGiftTaken) {
            cells_[i].amount->setString(texts().text("common_074"));
            cells_[i].amount->setVisible(true);
        }
    }
}

void FriendEventLayer::rewardInfoTouched(int i) {
    if (!acceptsScreenInput()) {
        return;
    }
    info_->createPopFriendRewardInfoPopup(i, part_.detailList);
}

void FriendEventLayer::rewardButtonTouched(int i) {
    if (!acceptsScreenInput() || i < 0 || i >= static_cast<int>(kFriendGifts)) {
        return;
    }
    // A reference into the list itself, so the state written further down is what later refreshes
    // see.
    xFriendGift& gift = rewardGifts()[static_cast<size_t>(i)];
    if (gift.st != rules::kFriendGiftTakeable) {
        return;
    }
    const TextDictionary& dic = texts();
    // Room is checked before anything changes, so a refusal leaves the player and the gift
    // untouched and the reward can be taken later.
    switch (rules::friendGiftRoom(*ex_pUserGameInfo, gift)) {
        case rules::FriendGiftRoom::BagFull:
            messages().show({.text = dic.text("common_028"), .button = dic.text("common_000"), .z = 100});
            return;
        case rules::FriendGiftRoom::HeroListFull:
            messages().show({.text = dic.text("common_113"),
                             .button = dic.text("common_141"),
                             .button2 = dic.text("common_000"),
                             .z = 100},
                            [this](Messages::Answer answer) {
                                if (answer == Messages::Answer::Confirmed) {
                                    openScene(scenes::Formation{});
                                }
                            });
            return;
        case rules::FriendGiftRoom::Enough:
            break;
    }
    const FriendRewardLook look = friendRewardLook(gift);
    // Must run before the request is built, which reports the ownItemNo this returns.
    const rules::FriendGiftTaken taken = rules::applyFriendGift(*ex_pUserGameInfo, *ex_pTemplateData, gift);
    if (gift.gt >= rules::kGiftItem && gift.gt <= rules::kGiftDia) {
        messages().show({.text = look.takeMessage, .button = dic.text("common_000"), .z = 100});
    }
    // From here a second tap is turned away by the state check above, and the refresh below can
    // offer the next reward.
    gift.st = rules::kFriendGiftTaken;
    // The reward is the player's now, whatever the answer: it only reports errors.
    postOptimistic(part_.takeRequestTag,
                   AccountsAndUserDataNetwork{}.getRequestTakeGift({.giftNo = gift.gn,
                                                                    .giftType = gift.gt,
                                                                    .primaryNo = gift.pn,
                                                                    .count = gift.cnt,
                                                                    .ownItemNo = taken.ownItemNo}));
    refreshRewardButton();
}

}  // namespace friends
