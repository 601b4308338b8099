/*
 * Moves a battle's outcome between its struct and a cJSON object, with one table for the numbers
 * and one for the four reward items. Reader and writer walk the same tables, so a key added to a
 * table is handled in both directions.
 */
#include "data/state/BattleOutcome.h"

#include <string>

namespace {

using F = JsonField<xBattleOutcome>;
using O = xBattleOutcome;

// The keys "lgc1" to "lgc6" share one array, and the last number of each entry is its index, so
// "lgc3" fills element 2. "now" keeps the value already in the struct when the key is absent,
// which is 1 in a fresh outcome.
const std::array<F, 33> kFields{{
    {"vs", &O::m_nVersus},
    {"rxp", &O::m_nRewardXp},
    {"rgd", &O::m_nRewardGold},
    {"rrb", &O::m_nRewardRuby},
    {"rsp", &O::m_nRewardSpecialPoint},
    {"rhr", &O::m_nRewardHonor},
    {"rsps", &O::m_nRewardSps},
    {"qpn1", &O::m_nQuestProgress1},
    {"qpn2", &O::m_nQuestProgress2},
    {"qpn3", &O::m_nQuestProgress3},
    {"frk", &O::m_nFriendRanking},
    {"erk", &O::m_nEnemyRanking},
    {"vp", &O::m_nVictoryPoint},
    {"agd", &O::m_nAllGold},
    {"dlmc", &O::m_nDungeonLoseMaxCnt},
    {"tdlc", &O::m_nTodayDungeonLoseCnt},
    {"ce", &O::m_nCurEnergy},
    {"ee", &O::m_nExtraEnergy},
    {"eurt", &O::m_nEnergyUnitRechargeTime},
    {"free", &O::m_nFree},
    {"lt", &O::m_nLuckyTicket},
    {"now", &O::m_nNow, JsonAbsent::Keep},
    {"bskip", &O::m_nSkip},
    {"ln", &O::m_nLuckyTicketNo},
    {"lgt", &O::m_nLuckyGiftType},
    {"lgn", &O::m_nLuckyGiftNo},
    {"lgc1", &O::m_nLuckyGiftCnt, JsonAbsent::Zero, 0},
    {"lgc2", &O::m_nLuckyGiftCnt, JsonAbsent::Zero, 1},
    {"lgc3", &O::m_nLuckyGiftCnt, JsonAbsent::Zero, 2},
    {"lgc4", &O::m_nLuckyGiftCnt, JsonAbsent::Zero, 3},
    {"lgc5", &O::m_nLuckyGiftCnt, JsonAbsent::Zero, 4},
    {"lgc6", &O::m_nLuckyGiftCnt, JsonAbsent::Zero, 5},
    {"ltrr", &O::m_nLtrr},
}};

struct ItemSlot {
    const char* key;
    xOwnItem O::*item;
    bool stones;
};
constexpr std::array<ItemSlot, 4> kItemSlots{{{"ri1", &O::m_rewardItem1, true},
                                              {"ri2", &O::m_rewardItem2, false},
                                              {"ri3", &O::m_rewardItem3, false},
                                              {"ri4", &O::m_rewardItem4, false}}};

// Takes ownership of `value`. cJSON allows two members of one name, so the old one is deleted
// before the new one is appended.
void replaceKey(cJSON* object, const char* key, cJSON* value) {
    cJSON_DeleteItemFromObjectCaseSensitive(object, key);
    cJSON_AddItemToObject(object, key, value);
}

}  // namespace

std::span<const JsonField<xBattleOutcome>> battleOutcomeFields() {
    return kFields;
}

void readBattleOutcome(JsonValue object, xBattleOutcome& outcome) {
    readFields<xBattleOutcome>(object, outcome, battleOutcomeFields());
    for (const ItemSlot& slot : kItemSlots) {
        outcome.*slot.item = readRewardItem(object[slot.key], slot.stones);
    }
}

void writeBattleOutcome(cJSON* object, const xBattleOutcome& outcome) {
    cJSON* written = cJSON_CreateObject();
    writeFields<xBattleOutcome>(written, outcome, battleOutcomeFields());
    // Each pass detaches the first field and hands it to `object`, so the final delete frees only
    // the empty container.
    while (written->child != nullptr) {
        cJSON* field = cJSON_DetachItemViaPointer(written, written->child);
        // The name is copied because adding the item to an object gives it a new name and releases
        // the old one.
        const std::string key = field->string;
        replaceKey(object, key.c_str(), field);
    }
    cJSON_Delete(written);
    for (const ItemSlot& slot : kItemSlots) {
        const xOwnItem& item = outcome.*slot.item;
        // An `on` of 0 means no item; the empty object reads back as a default item.
        replaceKey(object, slot.key, item.on != 0 ? writeRewardItem(item, slot.stones) : cJSON_CreateObject());
    }
}
