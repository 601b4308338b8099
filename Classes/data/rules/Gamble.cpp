/*
 * Decides what the dice gamble shows and allows, and pays out its boxes. The decisions rest on the
 * period from gbst to gbet, the reward state gbrw and curidx, the index of the last box won, with
 * -1 for none. After a roll has changed curidx, gambleStateAfterRoll derives the new state from
 * it. Before the payout, gambleRoom adds up what boxes 0 to curidx need; applyGambleReward then
 * handles one box a call and does not repeat that check.
 */
#include "data/rules/Gamble.h"

#include "data/rules/Deliveries.h"
#include "data/rules/Inventory.h"
#include "data/rules/Rewards.h"
#include "data/state/Numbering.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

// Equipment and souls take a new own item, the stacking types the first own item of the template: a reward
// of n pieces is n pieces once, however many stacks of the template the player holds.
constexpr ItemAdding kGambleAdding{{{20, 20}, {31, 36}, {41, 44}, {50, 50}}, {{11, 16}, {kSoulType, kSoulType}}};

// The second gbet itself still belongs to the period.
bool periodOver(const xUserInfo& user, int64_t now) {
    return int64_t{user.gbet} < now;
}

}  // namespace

bool validGambleIndex(int32_t curidx) {
    return curidx >= -1 && curidx <= kGambleLastBox;
}

GambleBoard gambleBoard(const xUserInfo& user, const xGambleData& gamble, int64_t now) {
    if (!validGambleIndex(gamble.curidx)) {
        return GambleBoard::Closed;
    }
    if (periodOver(user, now)) {
        // A waiting state alone is not enough: with curidx -1 there is no box to take, so the
        // board closes.
        return user.gbrw == kGambleWaiting && gamble.curidx >= 0 ? GambleBoard::OverWaiting : GambleBoard::Closed;
    }
    if (user.gbrw == kGambleTaken) {
        return GambleBoard::Closed;
    }
    return gamble.curidx == kGambleLastBox ? GambleBoard::AllWon : GambleBoard::Playing;
}

bool gambleTakeShown(const xUserInfo& user, const xGambleData& gamble) {
    // The time plays no part, so the button stays after the period while a won reward is waiting.
    return validGambleIndex(gamble.curidx) && gamble.curidx >= 0 && user.gbrw != kGambleTaken;
}

bool gambleRedrawShown(const xUserInfo& user, const xGambleData& gamble, int64_t now) {
    return user.gbrw == kGambleOpen && int64_t{user.gbst} <= now && int64_t{user.gbet} >= now && gamble.curidx == -1;
}

bool gambleBuildingShown(const xUserInfo& user, int64_t now) {
    if (user.gbst <= now && now <= user.gbet) {
        return user.gbrw != kGambleTaken;
    }
    return now > user.gbet && user.gbrw == kGambleWaiting;
}

bool gambleRollAllowed(const xUserInfo& user, int64_t now) {
    // With gbet at 1000, a roll at 970 is allowed and one at 971 is not.
    return int64_t{user.gbet} - now >= kGambleRollLeadSeconds;
}

std::optional<Price> gambleRollPrice(const xGambleData& gamble, bool sure) {
    if (sure) {
        return Price{Currency::Ruby, gamble.gcrb};
    }
    const std::optional<Currency> currency = currencyFromCode(gamble.dct);
    // A negative price counts as no price, like an unknown currency code.
    if (!currency || gamble.dcp < 0) {
        return std::nullopt;
    }
    return Price{*currency, gamble.dcp};
}

std::optional<Price> gambleRedrawPrice(const xGambleData& gamble) {
    const std::optional<Currency> currency = currencyFromCode(gamble.rct);
    if (!currency || gamble.rcp < 0) {
        return std::nullopt;
    }
    return Price{*currency, gamble.rcp};
}

bool gambleRollWon(int32_t die1, int32_t die2, int32_t target) {
    return int64_t{die1} + die2 >= target;
}

GambleRewardState gambleStateAfterRoll(const xGambleData& gamble) {
    // Reads curidx as the roll left it, so the index must be updated before this call.
    return gamble.curidx >= 0 ? kGambleWaiting : kGambleOpen;
}

GambleRoom gambleRoom(const xUserGameInfo& player, const xGambleData& gamble) {
    if (!validGambleIndex(gamble.curidx) || gamble.curidx < 0) {
        return GambleRoom::NoneWon;
    }
    int64_t equipment = 0;
    int64_t souls = 0;
    int64_t heroes = 0;
    // Every box up to curidx is counted, since they are paid out together; the check above keeps
    // the index within 0 to 5.
    for (int32_t box = 0; box <= gamble.curidx; ++box) {
        const xGambleRewardData& reward = gamble.rewards[static_cast<size_t>(box)];
        if (reward.gt == kGiftItem) {
            const int32_t category = numbering::itemCategory(reward.pn);
            equipment += category >= 1 && category <= 6 ? 1 : 0;
            souls += category == numbering::kSoul ? 1 : 0;
        } else if (reward.gt == kGiftHero && player.getOwnHeroAtHeroNo(reward.pn) == nullptr) {
            ++heroes;
        }
    }
    // The test for more than 0 keeps a win without equipment from being refused over the bag,
    // whatever freeBagSlots answers.
    if (equipment > 0 && equipment > freeBagSlots(player)) {
        return GambleRoom::BagFull;
    }
    // The limit itself may be reached: 6 heroes and 2 new ones make 8 and fit, 7 and 2 do not.
    if (heroes > 0 && static_cast<int64_t>(player.ownHeroes.size()) + heroes > kGambleHeroLimit) {
        return GambleRoom::HeroesFull;
    }
    // Here reaching the limit already counts as full: 7 disks and 1 soul make 8 and fit, 8 and 1
    // make 9 and do not.
    if (souls > 0 && static_cast<int64_t>(player.slotDisks.size()) + souls >= kGambleSoulDiskLimit) {
        return GambleRoom::SoulsFull;
    }
    return GambleRoom::Enough;
}

xOwnItem applyGambleReward(xUserGameInfo& player, const xTemplateData& store, const xGambleRewardData& reward) {
    switch (reward.gt) {
        case kGiftItem: {
            // The reward's own item record wins when it has one; otherwise a plain record is built
            // from the number and count.
            const xOwnItem record = reward.item.value_or(xOwnItem{.in = reward.pn, .cnt = reward.cnt});
            if (record.cnt <= 0) {
                return {};
            }
            // A record that names an own item the player holds adds to that item, before its type
            // is looked at.
            if (xOwnItem* mine = record.on != 0 ? player.getOwnItemAtOwnerItemNo(record.on) : nullptr) {
                support::addSaturating(mine->cnt, record.cnt);
                xOwnItem added = *mine;
                // The answer carries the amount added, not the new total: 3 pieces onto a stack of
                // 5 leave 8 in the bag and answer 3.
                added.cnt = record.cnt;
                player.ownItemsChanged();
                return added;
            }
            const ItemTemplate* row = store.find<ItemTemplate>(record.in);
            if (row != nullptr && row->itemtype == kDragonStoneType) {
                const int32_t own = firstFreeOwnItemNo(player, record.in);
                // Own number 0 means that no number is free, and the stone is then not added.
                if (own == 0) {
                    return {};
                }
                // The whole record is copied, so its other fields survive; addItem would receive
                // only the number and count. The own number is replaced, and de and xp start at 0.
                xOwnItem stone = record;
                stone.on = own;
                stone.de = 0;
                stone.xp = 0;
                player.ownItems.push_back(stone);
                player.ownItemsChanged();
                return stone;
            }
            return addItem(player, store, record.in, record.cnt, kGambleAdding);
        }
        case kGiftHero:
            if (player.getOwnHeroAtHeroNo(reward.pn) == nullptr) {
                OwnHeroAdd(player, store, reward.pn);
            }
            return {};
        case kGiftDivineItem:
            addDivineItems(player, reward.pn, reward.cnt);
            return {};
        case kGiftDivineBeastPieces:
            addDivineBeastPieces(player, reward.pn, reward.cnt);
            return {};
        default:
            // Every kind not named above comes here, and the answer is empty whether or not an
            // amount was added.
            addGiftAmount(player, reward.gt, reward.cnt);
            return {};
    }
}

}  // namespace rules
