/*
 * Prices and applies the rewards of the friend events and picks which count reward comes next.
 * Both reward appliers switch on the kind and pass the work to the shared inventory and amount
 * functions, and their result tells whether the record changed. For the count rewards,
 * unlockNextGift opens one, firstTakeableGift finds it, friendGiftRoom looks for space and
 * applyFriendGift pays it. applyFriendGift neither checks the room nor sets the state to taken, so
 * both are left to its caller.
 */
#include "data/rules/FriendEvents.h"

#include <algorithm>

#include "data/rules/Deliveries.h"
#include "data/rules/EquipmentSlots.h"
#include "data/rules/Pub.h"
#include "data/rules/Rewards.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "support/TextFormat.h"

namespace rules {

// ---------------------------------------------------------------------------------------------------------
// The friend-return event.

int32_t friendReturnChestPrice(const xFriendReturnData& status) {
    return status.getOpenEnableRandomReward() > 0 ? 0 : status.rrnrb;
}

bool applyFriendReturnReward(xUserGameInfo& player, const xTemplateData& store, int32_t kind, int32_t number,
                             int32_t count) {
    switch (kind) {
        case kGiftItem:
            // An own number of 0 in the answer means that nothing was added.
            return addItem(player, store, number, count, kFriendReturnAdding).on != 0;
        case kGiftHero:
            return addDismissedHero(player, store, number, DismissedHeroCheck::ListOnly);
        case kGiftEnergy:
        case kGiftBonusEnergy:
        case kGiftRuby:
        case kGiftGold:
        case kGiftArmyPoints:
        case kGiftDia:
        case kGiftHonour:
            return addGiftAmount(player, kind, count);
        default:
            return false;
    }
}

std::string friendCallBackMessage(std::string_view format, std::string_view oneFill, std::string_view nickname,
                                  std::string_view ownName) {
    // The text decides how many names go in: one percent sign takes only oneFill, two or more take
    // the nickname first and the own name second.
    const auto marks = std::count(format.begin(), format.end(), '%');
    if (marks == 0) {
        return std::string(format);
    }
    if (marks == 1) {
        return support::formatText(format, std::string(oneFill));
    }
    return support::formatText(format, std::string(nickname), std::string(ownName));
}

// ---- Count rewards of the recommendation and invitation events ----------------------------------------------

FriendGiftRoom friendGiftRoom(const xUserGameInfo& player, const xFriendGift& gift) {
    if (gift.gt == kGiftItem && isBagFull(player)) {
        return FriendGiftRoom::BagFull;
    }
    if (gift.gt == kGiftHero && heroCapReached(player)) {
        return FriendGiftRoom::HeroListFull;
    }
    // The amount kinds need no place, so they always pass.
    return FriendGiftRoom::Enough;
}

FriendGiftTaken applyFriendGift(xUserGameInfo& player, const xTemplateData& store, const xFriendGift& gift) {
    switch (gift.gt) {
        case kGiftItem: {
            const xOwnItem added = addItem(player, store, gift.pn, gift.cnt, kFriendEventAdding);
            return {added.on != 0, added.on};
        }
        case kGiftHero:
            // The gift's count is not read for a hero: one gift brings one hero.
            return {OwnHeroAdd(player, store, gift.pn), 0};
        case kGiftEnergy:
        case kGiftBonusEnergy:
        case kGiftRuby:
        case kGiftGold:
        case kGiftArmyPoints:
        case kGiftDia:
            return {addGiftAmount(player, gift.gt, gift.cnt), 0};
        default:
            // Honour also ends here as not applied, although applyFriendReturnReward pays it.
            return {};
    }
}

int firstTakeableGift(const std::array<xFriendGift, kFriendGifts>& gifts) {
    for (size_t i = 0; i < gifts.size(); ++i) {
        if (gifts[i].st == kFriendGiftTakeable) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int unlockNextGift(std::array<xFriendGift, kFriendGifts>& gifts, int32_t count) {
    for (size_t i = 0; i < gifts.size(); ++i) {
        // Stops at the first match, so a count that passes several targets still opens one reward
        // a call. With locked targets 1, 3 and 5 and a count of 3, the first call answers 0, the
        // second 1 and the third -1.
        if (gifts[i].st == kFriendGiftLocked && gifts[i].tg <= count) {
            gifts[i].st = kFriendGiftTakeable;
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool addInvitationReward(xUserGameInfo& player, int32_t type, int32_t count) {
    switch (type) {
        case kInviteDia:
            return addGiftAmount(player, kGiftDia, count);
        case kInviteBonusEnergy:
            return addGiftAmount(player, kGiftBonusEnergy, count);
        case kInviteRuby:
            return addGiftAmount(player, kGiftRuby, count);
        default:
            return false;
    }
}

}  // namespace rules
