/*
 * Finds how high a hero's awakening values may go, decides whether an identification uses stock or
 * ruby, takes a stimulant from the player's items, and folds a hero's pending values into the
 * applied ones. The index picks an item number from kStimulantItems and is checked before each
 * use; outside the range there is no stock, no ruby way and a price of 0.
 */
#include "data/rules/Awakening.h"

#include <algorithm>

#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

bool validIndex(int index) {
    return index >= 0 && index < kStimulantKinds;
}

int32_t clampTo(int64_t value, int32_t maximum) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds
    // in order.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(maximum, 0)));
}

}  // namespace

int32_t awakeningMaximum(const xTemplateData& store, const xOwnHero& hero) {
    const HeroTemplate* row = store.getHeroTemplate(hero.hn);
    // A level 60 hero whose row says 50 reads level row 50; without a hero row its own level
    // counts.
    const int32_t level = row ? std::min(hero.lv, row->maxstimulantlv) : hero.lv;
    const LevelInfoTemplate* info = store.find<LevelInfoTemplate>(level);
    return info ? info->maxstimulantstat : 0;
}

int32_t stimulantStock(const xUserGameInfo& player, int index) {
    const xOwnItem* item =
        validIndex(index) ? player.getOwnItemAtItemNo(kStimulantItems[static_cast<size_t>(index)]) : nullptr;
    return item ? item->cnt : 0;
}

bool rubyIdentifyAllowed(const xUserGameInfo& player, const xTemplateData& store, int index) {
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(player.ui.vde);
    // A degree of 2 opens indexes 0 and 1.
    return validIndex(index) && vip != nullptr && vip->buyablestimulantdegree > index;
}

int32_t identifyRubyPrice(const xTemplateData& store, int index) {
    const ItemTemplate* row =
        validIndex(index) ? store.find<ItemTemplate>(kStimulantItems[static_cast<size_t>(index)]) : nullptr;
    return row ? row->istancebuyruby : 0;
}

IdentifyMode identifyMode(const xUserGameInfo& player, const xTemplateData& store, int index) {
    // Stock comes first, so ruby is offered only once the item has run out.
    if (stimulantStock(player, index) > 0) {
        return IdentifyMode::Stock;
    }
    return rubyIdentifyAllowed(player, store, index) ? IdentifyMode::Ruby : IdentifyMode::None;
}

bool spendStimulant(xUserGameInfo& player, int index) {
    // A stock above 0 also means that the index is in range and the item exists, which the array
    // access and the dereference below rely on.
    if (stimulantStock(player, index) <= 0) {
        return false;
    }
    xOwnItem* item = player.getOwnItemAtItemNo(kStimulantItems[static_cast<size_t>(index)]);
    if (--item->cnt <= 0) {
        // Copied out first, because remove_if moves entries about and `item` may then point at
        // another one.
        const int32_t on = item->on;
        auto& items = player.ownItems;
        items.erase(std::remove_if(items.begin(), items.end(), [on](const xOwnItem& own) { return own.on == on; }),
                    items.end());
    }
    // Called for a lowered count as well as for a removed entry, once the list has its final
    // shape.
    player.ownItemsChanged();
    return true;
}

AwakeningValues appliedAwakening(const xTemplateData& store, const xOwnHero& hero) {
    const int32_t maximum = awakeningMaximum(store, hero);
    // Widening the first operand makes the sum 64 bits wide. With a maximum of 100, 90 applied and
    // 20 pending give 100, while 10 and -20 give 0.
    return {.power = clampTo(int64_t{hero.arp} + hero.stp, maximum),
            .special = clampTo(int64_t{hero.ars} + hero.sts, maximum),
            .magic = clampTo(int64_t{hero.arm} + hero.stm, maximum)};
}

void applyAwakening(const xTemplateData& store, xOwnHero& hero) {
    const AwakeningValues values = appliedAwakening(store, hero);
    hero.arp = values.power;
    hero.ars = values.special;
    hero.arm = values.magic;
    // Clearing the pending values after the sums are taken keeps a second call from adding them
    // again.
    hero.stp = 0;
    hero.sts = 0;
    hero.stm = 0;
}

}  // namespace rules
