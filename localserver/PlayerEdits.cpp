/*
 * Changes a player's saved JSON on behalf of the command handlers: energy, currencies, heroes,
 * items and quests. Each function edits the PlayerRecord in place and none of them writes it to
 * disk, so saving is left to the caller. Single values live in userInfo() and collections in named
 * lists, all under the client's short keys. Gold and hero experience are kept as decimal texts
 * because they may pass what a double holds exactly, while the other numbers are written as
 * integers.
 */
#include "localserver/PlayerEdits.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/json/JsonValue.h"
#include "data/rules/BattleRules.h"
#include "data/rules/Energy.h"
#include "data/state/UserData.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/PlayerStore.h"

namespace server::edits {

// Builds the client's view of the player from a copy, so changes to the result do not reach the
// save. Printing and parsing again turns the raw items that setInt leaves behind into ordinary
// JSON numbers, as a client would receive them.
xUserGameInfo recordsOf(const PlayerRecord& player) {
    xUserGameInfo records;
    const JsonPtr sent = parseJson(printJson(player.userData.get()));
    applyUserData(JsonValue(sent.get()), records);
    records.ownItemsChanged();
    return records;
}

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

const SettingTemplate& setting(const xTemplateData& store) {
    return store.setting();
}

}  // namespace

std::int64_t userNumber(const PlayerRecord& player, const char* key) {
    return intAt(player.userInfo(), key, 0);
}

void addUserNumber(PlayerRecord& player, const char* key, std::int64_t amount) {
    // Both ends are held: 50 with an amount of -80 gives 0, not -30. Callers that must refuse an
    // unaffordable cost have to check the balance first, as pay() does.
    const std::int64_t value = std::clamp<std::int64_t>(userNumber(player, key) + amount, 0, kInt32Max);
    setInt(player.userInfo(), key, value);
}

void addGold(PlayerRecord& player, std::int64_t amount) {
    std::int64_t gold = userNumber(player, "gd");
    // The builtin stores the wrapped sum even when it overflows, so gold has to be replaced in
    // that case: by the largest value for a gain, by 0 for a loss.
    if (__builtin_add_overflow(gold, amount, &gold)) {
        gold = amount > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    setText(player.userInfo(), "gd", std::to_string(std::max<std::int64_t>(gold, 0)));
}

// Brings "ce" and the refill time "eurt" up to the given time. spendEnergy calls it before looking
// at the balance, so refills that are due count towards the cost.
void rechargeEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t now) {
    const std::int32_t max = setting(store).maxenergy;
    const std::int64_t period = std::max<std::int64_t>(setting(store).energyrecoverysecs, 1);
    const rules::EnergyState before{static_cast<std::int32_t>(userNumber(player, "ce")),
                                    static_cast<std::int32_t>(userNumber(player, "eurt"))};
    // Below the maximum with no timer running, a first period is started and nothing is granted
    // yet: at 1000 with a period of 300, "eurt" becomes 1300.
    if (before.energy < max && before.rechargeTime <= 0) {
        setInt(player.userInfo(), "eurt", now + period);
        return;
    }
    // The client counts a refill once its second has passed on its own clock, which may run a little ahead.
    const rules::EnergyState after =
        rules::rechargeEnergy(before, now + kTimerSlackSeconds, period, max, rules::kEnergyPerRefill);
    setInt(player.userInfo(), "ce", after.energy);
    setInt(player.userInfo(), "eurt", after.rechargeTime);
}

bool spendEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t cost, std::int64_t now) {
    // The recharge stays in the record even when the spending is then refused.
    rechargeEnergy(player, store, now);
    const std::int64_t extra = userNumber(player, "ee");
    const std::int64_t energy = userNumber(player, "ce");
    if (cost < 0 || extra + energy < cost) {
        return false;
    }
    // Extra energy goes first: with "ee" 3, "ce" 10 and a cost of 5, "ee" ends at 0 and "ce" at 8.
    const std::int64_t fromExtra = std::min(extra, cost);
    setInt(player.userInfo(), "ee", extra - fromExtra);
    setInt(player.userInfo(), "ce", energy - (cost - fromExtra));
    // Spending from a full bar leaves no timer running, so one starts here; a timer already
    // running keeps its time, and the player loses no progress towards the next refill.
    if (energy - (cost - fromExtra) < setting(store).maxenergy && userNumber(player, "eurt") <= 0) {
        setInt(player.userInfo(), "eurt", now + std::max<std::int64_t>(setting(store).energyrecoverysecs, 1));
    }
    return true;
}

void refundEnergy(PlayerRecord& player, std::int64_t amount) {
    // The maximum energy is not applied here, so a refund can lift "ce" above it.
    addUserNumber(player, "ce", amount);
}

// Sets every stat from the level alone, replacing what was there. Level 10 gives hp 1100, pwr 100,
// mag 96 and spe 52.
void setHeroLevel(cJSON* hero, std::int32_t level) {
    // A hero alone holds its own against a few monsters of its level: the first region's camps are fought
    // by the main hero on its own.
    setInt(hero, "lv", level);
    setInt(hero, "hp", 300 + static_cast<std::int64_t>(level) * 80);
    setInt(hero, "pwr", 20 + static_cast<std::int64_t>(level) * 8);
    setInt(hero, "mag", 16 + static_cast<std::int64_t>(level) * 8);
    setInt(hero, "spe", 12 + static_cast<std::int64_t>(level) * 4);
}

void gainPartyExperience(PlayerRecord& player, const xTemplateData& store, std::int64_t experience) {
    if (experience <= 0) {
        return;
    }
    const LevelInfoTemplate* top = store.find<LevelInfoTemplate>(setting(store).maxherolevel);
    // The last point before the top level would be passed: 9000 accrued and 1000 to the next give
    // 9999. Without the row the cap is 0, and no hero gains anything.
    const std::int64_t cap = top != nullptr ? top->nextlvexp + top->accruedexp - 1 : 0;
    const std::int64_t mainHero = userNumber(player, "mhn");
    cJSON* hero = nullptr;
    cJSON_ArrayForEach(hero, player.list("hl")) {
        // Heroes outside the party have pos -1, and a hero with no pos counts as one of them.
        if (intAt(hero, "pos", -1) == -1) {
            continue;
        }
        const std::int64_t before = intAt(hero, "xp", 0);
        std::int64_t sum = 0;
        if (__builtin_add_overflow(before, experience, &sum)) {
            sum = std::numeric_limits<std::int64_t>::max();
        }
        // With a cap of 9999, 9900 plus 500 stops at 9999; the outer max keeps a hero already
        // above the cap from losing experience.
        const std::int64_t xp = std::max(before, std::min(sum, cap));
        setText(hero, "xp", std::to_string(xp));
        const auto level = rules::levelForExperience(store, static_cast<std::int32_t>(intAt(hero, "lv", 1)), xp);
        if (level != intAt(hero, "lv", 1)) {
            setHeroLevel(hero, level);
        }
        // "mhlv" repeats the main hero's level in the user's own values, so it has to follow each
        // change made here.
        if (intAt(hero, "hn", 0) == mainHero) {
            setInt(player.userInfo(), "mhlv", level);
        }
    }
}

// Adds to the first stack of the template or starts a new one, and returns the element that
// reports the gain.
JsonPtr addItem(PlayerRecord& player, std::int32_t templateNo, std::int32_t count) {
    cJSON* items = player.list("il");
    cJSON* found = nullptr;
    std::int64_t serial = 0;
    cJSON* item = nullptr;
    cJSON_ArrayForEach(item, items) {
        if (intAt(item, "in", 0) == templateNo) {
            if (found == nullptr) {
                found = item;
            }
            serial = std::max(serial, intAt(item, "on", 0) % 1000);
        }
    }
    if (found != nullptr) {
        setInt(found, "cnt", std::clamp<std::int64_t>(intAt(found, "cnt", 0) + count, 0, kInt32Max));
    } else {
        found = cJSON_CreateObject();
        // An item's own number is its template number times 1000 plus a serial: the first stack of
        // template 2005 becomes 2005001.
        setInt(found, "on", static_cast<std::int64_t>(templateNo) * 1000 + serial + 1);
        setInt(found, "in", templateNo);
        setInt(found, "cnt", count);
        for (const char* key : {"de", "xp", "dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v", "plv"}) {
            setInt(found, key, 0);
        }
        cJSON_AddItemToArray(items, found);
        // A new stack's own number also goes into "si"; adding to an existing stack leaves that
        // list alone.
        cJSON_AddItemToArray(player.list("si"), integerItem(intAt(found, "on", 0)));
    }
    JsonPtr answer(cJSON_CreateObject());
    setInt(answer.get(), "on", intAt(found, "on", 0));
    setInt(answer.get(), "in", templateNo);
    // Reports the amount added, not the total: 3 more on a stack of 7 store 10 and answer 3.
    setInt(answer.get(), "cnt", count);
    setInt(answer.get(), "de", intAt(found, "de", 0));
    return answer;
}

// Here the caller chooses the own number, and the match is on that number alone; an existing stack
// keeps its template whatever templateNo says.
void addItemAs(PlayerRecord& player, std::int32_t ownItemNo, std::int32_t templateNo, std::int32_t count) {
    cJSON* item = nullptr;
    cJSON_ArrayForEach(item, player.list("il")) {
        if (intAt(item, "on", 0) == ownItemNo) {
            setInt(item, "cnt", std::clamp<std::int64_t>(intAt(item, "cnt", 0) + count, 0, kInt32Max));
            return;
        }
    }
    cJSON* added = cJSON_CreateObject();
    setInt(added, "on", ownItemNo);
    setInt(added, "in", templateNo);
    setInt(added, "cnt", count);
    for (const char* key : {"de", "xp", "dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v", "plv"}) {
        setInt(added, key, 0);
    }
    cJSON_AddItemToArray(player.list("il"), added);
    cJSON_AddItemToArray(player.list("si"), integerItem(ownItemNo));
}

bool pay(PlayerRecord& player, rules::Currency currency, std::int64_t amount) {
    const char* key = currency == rules::Currency::Gold ? "gd" : currency == rules::Currency::Ruby ? "rb" : "dia";
    const std::int64_t balance = userNumber(player, key);
    // A negative amount is refused because subtracting it would raise the balance. Nothing is
    // changed when this returns false.
    if (amount < 0 || balance < amount) {
        return false;
    }
    if (currency == rules::Currency::Gold) {
        setText(player.userInfo(), key, std::to_string(balance - amount));
    } else {
        setInt(player.userInfo(), key, balance - amount);
    }
    return true;
}

// The node still belongs to the player's list: it can be edited in place but must not be deleted
// or kept after the list changes.
cJSON* findQuest(const PlayerRecord& player, std::int64_t questNo) {
    cJSON* quest = nullptr;
    cJSON_ArrayForEach(quest, player.list("ql")) {
        if (intAt(quest, "qn", 0) == questNo) {
            return quest;
        }
    }
    return nullptr;
}

void offerQuest(PlayerRecord& player, std::int32_t questNo) {
    // Number 0 stands for no quest. One already in the list is left as it is, so offering it again
    // does not reset its state or progress.
    if (questNo == 0 || findQuest(player, questNo) != nullptr) {
        return;
    }
    cJSON* quest = cJSON_CreateObject();
    setInt(quest, "qn", questNo);
    setInt(quest, "ps", rules::kQuestOffered);
    setInt(quest, "pn", 0);
    cJSON_AddItemToArray(player.list("ql"), quest);
}

void raiseOpenings(PlayerRecord& player, const rules::QuestOpenings& openings) {
    std::int32_t ofn = static_cast<std::int32_t>(userNumber(player, "ofn"));
    std::int32_t londn = static_cast<std::int32_t>(userNumber(player, "londn"));
    std::int32_t lobdn = static_cast<std::int32_t>(userNumber(player, "lobdn"));
    // Works on local copies, which are then all written back, whether or not the openings changed
    // them.
    rules::raiseProgress(ofn, londn, lobdn, openings);
    setInt(player.userInfo(), "ofn", ofn);
    setInt(player.userInfo(), "londn", londn);
    setInt(player.userInfo(), "lobdn", lobdn);
}

}  // namespace server::edits
