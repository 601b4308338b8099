/*
 * Books a battle's reward directly on the player record. applyReward drives the rest: it passes
 * the items one at a time to receiveRewardItem, hands the experience to gainPartyExperience, which
 * asks levelForExperience for each placed hero's level, and adds the sums through addSaturated.
 * The player record is changed in place, and the level rows come from the global ex_pTemplateData.
 */
#include "data/rules/BattleRewards.h"

#include <algorithm>
#include <limits>

#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// The sum is formed in 64 bits and narrowed only after the clamp, so one body serves 32-bit and
// 64-bit fields. A 32-bit field at 2147483000 given 1000 ends at 2147483647; a negative amount
// stops at the type's minimum, not at 0.
template <typename Field>
void addSaturated(Field& field, int64_t amount) {
    const int64_t low = std::numeric_limits<Field>::min();
    const int64_t high = std::numeric_limits<Field>::max();
    const int64_t current = field;
    int64_t sum = 0;
    if (__builtin_add_overflow(current, amount, &sum)) {
        // Overflow needs two operands of the same sign, so the sign of the amount alone tells
        // which end was passed.
        sum = amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    field = static_cast<Field>(std::clamp(sum, low, high));
}

}  // namespace

int32_t levelForExperience(const xTemplateData& store, int32_t level, int64_t experience) {
    int32_t reached = level;
    for (int32_t row = std::max(level, 1); row <= kMaxHeroLevel; ++row) {
        const LevelInfoTemplate* info = store.find<LevelInfoTemplate>(row);
        if (info == nullptr) {
            break;
        }
        if (experience >= info->accruedexp) {
            reached = std::max(reached, info->lv);
        }
        int64_t next = 0;
        if (__builtin_add_overflow(info->accruedexp, info->nextlvexp, &next) || next > experience) {
            break;
        }
    }
    return reached;
}

std::vector<int32_t> gainPartyExperience(xUserGameInfo& player, int64_t experience) {
    std::vector<int32_t> raised;
    if (experience <= 0) {
        return raised;
    }
    const int64_t cap = player.getGetEnableAccruedExp();
    const xTemplateData& store = *ex_pTemplateData;
    for (xOwnHero& hero : player.ownHeroes) {
        if (hero.pos == kNoFormationPosition) {
            continue;
        }
        int64_t sum = 0;
        if (__builtin_add_overflow(hero.xp, experience, &sum)) {
            sum = std::numeric_limits<int64_t>::max();
        }
        // The outer max keeps a hero who already holds more than the cap: with a cap of 1000, a
        // hero at 1200 stays there, and one at 950 gaining 100 ends at 1000.
        hero.xp = std::max(hero.xp, std::min(sum, cap));
        const int32_t level = levelForExperience(store, hero.lv, hero.xp);
        if (level != hero.lv) {
            hero.lv = level;
            raised.push_back(hero.hn);
        }
        // Runs even when the level did not change, so mhlv is brought in line whenever the main
        // hero has a formation position.
        if (hero.hn == player.ui.mhn) {
            player.ui.mhlv = hero.lv;
        }
    }
    return raised;
}

void receiveRewardItem(xUserGameInfo& player, const xOwnItem& item, bool withDragonStone) {
    if (item.on == 0 || item.cnt < 1) {
        return;
    }
    if (xOwnItem* owned = player.getOwnItemAtOwnerItemNo(item.on)) {
        addSaturated(owned->cnt, item.cnt);
        return;
    }
    xOwnItem added;
    added.on = item.on;
    added.in = item.in;
    added.cnt = item.cnt;
    added.de = item.de;
    if (withDragonStone) {
        added.dslv = item.dslv;
        added.dsp1t = item.dsp1t;
        added.dsp1v = item.dsp1v;
        added.dsp2t = item.dsp2t;
        added.dsp2v = item.dsp2v;
        added.dsp3t = item.dsp3t;
        added.dsp3v = item.dsp3v;
    }
    player.ownItems.push_back(added);
}

void applyReward(xUserGameInfo& player, const RewardGrant& reward) {
    if (!reward.items.empty()) {
        for (const xOwnItem& item : reward.items) {
            receiveRewardItem(player, item, reward.itemsWithDragonStone);
        }
        player.ownItemsChanged();
    }
    gainPartyExperience(player, reward.experience);
    addSaturated(player.ui.gd, reward.gold);
    addSaturated(player.ui.rb, reward.ruby);
    addSaturated(player.ui.hr, reward.honour);
    addSaturated(player.ui.sp, reward.specialPoints);
    addSaturated(player.ui.sps, reward.soulPoints);
    addSaturated(player.ui.rsrc, reward.runeSpins);
}

}  // namespace rules
