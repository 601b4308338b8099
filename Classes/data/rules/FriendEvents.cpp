#include "data/rules/FriendEvents.h"

#include <algorithm>

#include "data/rules/Deliveries.h"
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

bool grantFriendReturnReward(xUserGameInfo& player, const xTemplateData& store, int32_t kind, int32_t number,
                             int32_t count) {
    if (kind == kGiftItem) {
        const xOwnItem added = addItem(player, store, number, count, kFriendEventAdding);
        return added.on != 0;
    }
    return applyFriendReturnReward(player, store, kind, number, count);
}

std::string friendCallBackMessage(std::string_view format, std::string_view oneFill, std::string_view nickname,
                                  std::string_view ownName) {
    const auto marks = std::count(format.begin(), format.end(), '%');
    if (marks == 0) {
        return std::string(format);
    }
    if (marks == 1) {
        return support::formatText(format, std::string(oneFill));
    }
    return support::formatText(format, std::string(nickname), std::string(ownName));
}

// ---------------------------------------------------------------------------------------------------------

}  // namespace rules
