#include "localserver/PlayerEdits.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/rules/BattleRules.h"
#include "data/rules/Energy.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/PlayerStore.h"

namespace server::edits {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

void addClamped(std::int32_t& number, std::int64_t amount) {
    number = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{number} + amount, 0, kInt32Max));
}

void addGold(PlayerRecord& player, std::int64_t amount) {
    std::int64_t gold = player.game.ui.gd;
    if (__builtin_add_overflow(gold, amount, &gold)) {
        gold = amount > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    player.game.ui.gd = std::max<std::int64_t>(gold, 0);
}

void rechargeEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t now) {
    xUserInfo& ui = player.game.ui;
    const std::int32_t max = store.setting().maxenergy;
    const std::int64_t period = std::max<std::int64_t>(store.setting().energyrecoverysecs, 1);
    if (ui.ce < max && ui.eurt <= 0) {
        ui.eurt = static_cast<std::int32_t>(now + period);
        return;
    }
    // The client counts a refill once its second has passed on its own clock, which may run a little ahead.
    const rules::EnergyState after =
        rules::rechargeEnergy({ui.ce, ui.eurt}, now + kTimerSlackSeconds, period, max, rules::kEnergyPerRefill);
    ui.ce = after.energy;
    ui.eurt = after.rechargeTime;
}

bool spendEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t cost, std::int64_t now) {
    rechargeEnergy(player, store, now);
    xUserInfo& ui = player.game.ui;
    if (cost < 0 || std::int64_t{ui.ee} + ui.ce < cost) {
        return false;
    }
    const std::int64_t fromExtra = std::min<std::int64_t>(ui.ee, cost);
    ui.ee = static_cast<std::int32_t>(ui.ee - fromExtra);
    ui.ce = static_cast<std::int32_t>(ui.ce - (cost - fromExtra));
    if (ui.ce < store.setting().maxenergy && ui.eurt <= 0) {
        ui.eurt = static_cast<std::int32_t>(now + std::max<std::int64_t>(store.setting().energyrecoverysecs, 1));
    }
    return true;
}

void refundEnergy(PlayerRecord& player, std::int64_t amount) {
    addClamped(player.game.ui.ce, amount);
}

void setHeroLevel(xOwnHero& hero, std::int32_t level) {
    // A hero alone holds its own against a few monsters of its level: the first region's camps are fought
    // by the main hero on its own.
    hero.lv = level;
    hero.hp = 300 + level * 80;
    hero.pwr = 20 + level * 8;
    hero.mag = 16 + level * 8;
    hero.spe = 12 + level * 4;
}

void gainPartyExperience(PlayerRecord& player, const xTemplateData& store, std::int64_t experience) {
    if (experience <= 0) {
        return;
    }
    const LevelInfoTemplate* top = store.find<LevelInfoTemplate>(store.setting().maxherolevel);
    const std::int64_t cap = top != nullptr ? top->nextlvexp + top->accruedexp - 1 : 0;
    for (xOwnHero& hero : player.game.ownHeroes) {
        if (hero.pos == kNoFormationPosition) {
            continue;
        }
        std::int64_t sum = 0;
        if (__builtin_add_overflow(hero.xp, experience, &sum)) {
            sum = std::numeric_limits<std::int64_t>::max();
        }
        hero.xp = std::max(hero.xp, std::min(sum, cap));
        const auto level = rules::levelForExperience(store, hero.lv, hero.xp);
        if (level != hero.lv) {
            setHeroLevel(hero, level);
        }
        if (hero.hn == player.game.ui.mhn) {
            player.game.ui.mhlv = level;
        }
    }
}

xOwnItem addItem(PlayerRecord& player, std::int32_t templateNo, std::int32_t count) {
    std::vector<xOwnItem>& items = player.game.ownItems;
    xOwnItem* found = nullptr;
    std::int32_t serial = 0;
    for (xOwnItem& item : items) {
        if (item.in == templateNo) {
            found = found != nullptr ? found : &item;
            serial = std::max(serial, item.on % 1000);
        }
    }
    xOwnItem answer;
    if (found != nullptr) {
        addClamped(found->cnt, count);
        answer = *found;
    } else {
        answer = {.on = templateNo * 1000 + serial + 1, .in = templateNo, .cnt = count};
        items.push_back(answer);
    }
    player.game.ownItemsChanged();
    answer.cnt = count;
    return answer;
}

JsonPtr itemAnswer(const xOwnItem& item) {
    JsonPtr answer(cJSON_CreateObject());
    setInt(answer.get(), "on", item.on);
    setInt(answer.get(), "in", item.in);
    setInt(answer.get(), "cnt", item.cnt);
    setInt(answer.get(), "de", item.de);
    return answer;
}

void addItemAs(PlayerRecord& player, std::int32_t ownItemNo, std::int32_t templateNo, std::int32_t count) {
    if (xOwnItem* item = player.game.getOwnItemAtOwnerItemNo(ownItemNo)) {
        addClamped(item->cnt, count);
    } else {
        player.game.ownItems.push_back({.on = ownItemNo, .in = templateNo, .cnt = count});
    }
    player.game.ownItemsChanged();
}

bool pay(PlayerRecord& player, rules::Currency currency, std::int64_t amount) {
    return rules::pay(player.game, {currency, amount});
}

void offerQuest(PlayerRecord& player, std::int32_t questNo) {
    if (questNo == 0 || player.game.getShowQuestListAtQuestNo(questNo) != nullptr) {
        return;
    }
    player.game.quests.push_back({.qn = questNo, .ps = rules::kQuestOffered, .pn = 0});
}

void raiseOpenings(PlayerRecord& player, const rules::QuestOpenings& openings) {
    xUserInfo& ui = player.game.ui;
    rules::raiseProgress(ui.ofn, ui.londn, ui.lobdn, openings);
}

}  // namespace server::edits
