// The mail box and the lucky box. Mail waits in the player's saved user data until it is received; the
// receive answer carries what the client adds itself, so both keep the same items, numbered alike. The
// lucky box takes its price in rubies and draws one reward of the shared reward kinds.
#include <algorithm>
#include <set>
#include <string>

#include "data/rules/Currency.h"
#include "data/rules/Deliveries.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerEdits.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingMail.h"

namespace server {
namespace {

constexpr std::int32_t kCommandMailList = 8080;
constexpr std::int32_t kCommandMailReceive = 8081;
constexpr std::int32_t kCommandBuyLuckyBox = 8058;

// Refusals of the lucky box.
constexpr std::int32_t kRcNoSuchBox = 80580001;
constexpr std::int32_t kRcWrongPrice = 80580002;
constexpr std::int32_t kRcNotEnoughRuby = 80580003;

constexpr std::int32_t kSoulType = 90;
constexpr std::int32_t kDragonStoneType = 61;

bool isNewOwnItemType(std::int32_t type) {
    return (type >= 11 && type <= 16) || type == kDragonStoneType || type == kSoulType;
}
bool isStackingType(std::int32_t type) {
    return type == 20 || type == 50 || (type >= 31 && type <= 36) || (type >= 41 && type <= 44);
}

// The lowest own item number of the template that no owned item carries, as the client counts it; 0 when
// every serial is taken.
std::int64_t firstFreeOwnItemNo(const PlayerRecord& player, std::int32_t templateNo) {
    std::set<std::int64_t> taken;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, player.list("il")) {
        taken.insert(intAt(item, "on", 0));
    }
    std::int64_t own = numbering::ownItemNo(templateNo, 0);
    while (taken.contains(own)) {
        ++own;
    }
    return numbering::ownItemTemplate(static_cast<std::int32_t>(own)) == templateNo ? own : 0;
}

// A new own item of a delivery; souls go to the unworn souls, everything else to the bag.
JsonPtr addNewOwnItem(PlayerRecord& player, const ItemTemplate& row, std::int32_t count) {
    const std::int64_t own = firstFreeOwnItemNo(player, row.itemno);
    if (own == 0) {
        return nullptr;
    }
    const bool soul = row.itemtype == kSoulType;
    cJSON* item = cJSON_CreateObject();
    setInt(item, "on", own);
    setInt(item, "in", row.itemno);
    setInt(item, "cnt", soul ? 1 : count);
    setInt(item, "de", soul ? row.souldegree : 0);
    for (const char* key : {"xp", "dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v", "plv"}) {
        setInt(item, key, 0);
    }
    cJSON_AddItemToArray(player.list("il"), item);
    cJSON_AddItemToArray(player.list(soul ? "sd" : "si"), integerItem(own));
    return copyJson(item);
}

// Adds pieces onto the first own item of the template, or as a new own item at serial 0, as the client's
// own adding numbers it; the answer's item carries the pieces added.
JsonPtr addStacked(PlayerRecord& player, std::int32_t templateNo, std::int32_t count) {
    cJSON* item = nullptr;
    cJSON_ArrayForEach(item, player.list("il")) {
        if (intAt(item, "in", 0) == templateNo) {
            break;
        }
    }
    if (item != nullptr) {
        setInt(item, "cnt", std::clamp<std::int64_t>(intAt(item, "cnt", 0) + count, 0, INT32_MAX));
    } else {
        item = cJSON_CreateObject();
        setInt(item, "on", numbering::ownItemNo(templateNo, 0));
        setInt(item, "in", templateNo);
        setInt(item, "cnt", count);
        for (const char* key : {"de", "xp", "dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v", "plv"}) {
            setInt(item, key, 0);
        }
        cJSON_AddItemToArray(player.list("il"), item);
        cJSON_AddItemToArray(player.list("si"), integerItem(intAt(item, "on", 0)));
    }
    JsonPtr answer = copyJson(item);
    setInt(answer.get(), "cnt", count);
    return answer;
}

// Adds the delivered item to the saved player; the item as the client is to add it, or null for nothing.
JsonPtr deliverItem(PlayerRecord& player, const xTemplateData& store, std::int32_t templateNo, std::int32_t count) {
    const ItemTemplate* row = store.find<ItemTemplate>(templateNo);
    if (row == nullptr || count <= 0) {
        return nullptr;
    }
    if (isNewOwnItemType(row->itemtype)) {
        return addNewOwnItem(player, *row, count);
    }
    if (isStackingType(row->itemtype)) {
        return addStacked(player, templateNo, count);
    }
    return nullptr;
}

bool listHolds(const PlayerRecord& player, const char* list, std::int64_t heroNo) {
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, player.list(list)) {
        if (intAt(entry, "hn", 0) == heroNo) {
            return true;
        }
    }
    return false;
}

// A hero reward: a dismissed hero of level 1 whom the pub can hire back.
void addDismissedHero(PlayerRecord& player, std::int32_t heroNo, rules::DismissedHeroCheck check,
                      const xTemplateData& store) {
    if (listHolds(player, "fhl", heroNo)) {
        return;
    }
    if (check == rules::DismissedHeroCheck::TemplateAndOwned &&
        (store.find<HeroTemplate>(heroNo) == nullptr || listHolds(player, "hl", heroNo))) {
        return;
    }
    cJSON* hero = cJSON_CreateObject();
    setInt(hero, "hn", heroNo);
    setInt(hero, "lv", 1);
    cJSON_AddItemToArray(player.list("fhl"), hero);
}

// The user record's number of a reward kind, or null for a kind that is none.
const char* amountKey(std::int32_t kind) {
    switch (kind) {
        case rules::kGiftEnergy:
            return "ce";
        case rules::kGiftBonusEnergy:
            return "ee";
        case rules::kGiftRuby:
            return "rb";
        case rules::kGiftArmyPoints:
            return "sp";
        case rules::kGiftDia:
            return "dia";
        case rules::kGiftHonour:
            return "hr";
        case rules::kGiftDivineStones:
            return "sps";
        case rules::kGiftSoulStones:
            return "ssc";
        default:
            return nullptr;
    }
}

bool addAmount(PlayerRecord& player, std::int32_t kind, std::int32_t count) {
    if (kind == rules::kGiftGold) {
        edits::addGold(player, count);
        return true;
    }
    if (const char* key = amountKey(kind)) {
        edits::addUserNumber(player, key, count);
        return true;
    }
    return false;
}

bool addDivineItems(PlayerRecord& player, std::int32_t kind, std::int32_t count) {
    if (kind < 0 || kind >= static_cast<std::int32_t>(kDivineItemKinds)) {
        return false;
    }
    cJSON* stock = player.list("odil");
    while (cJSON_GetArraySize(stock) < static_cast<int>(kDivineItemKinds)) {
        cJSON_AddItemToArray(stock, integerItem(0));
    }
    cJSON* slot = cJSON_GetArrayItem(stock, kind);
    cJSON_ReplaceItemInArray(
        stock, kind,
        integerItem(std::clamp<std::int64_t>(static_cast<std::int64_t>(slot->valuedouble) + count, 0, INT32_MAX)));
    return true;
}

void addBeastPieces(PlayerRecord& player, std::int32_t beastNo, std::int32_t count) {
    cJSON* beasts = player.list("odbl");
    cJSON* beast = nullptr;
    cJSON_ArrayForEach(beast, beasts) {
        if (intAt(beast, "odbno", 0) == beastNo) {
            setInt(beast, "dbpc", std::clamp<std::int64_t>(intAt(beast, "dbpc", 0) + count, 0, INT32_MAX));
            return;
        }
    }
    beast = cJSON_CreateObject();
    setInt(beast, "odbno", beastNo);
    setInt(beast, "lv", 0);
    setInt(beast, "stlv", 0);
    setInt(beast, "dbpc", count);
    cJSON_AddItemToArray(beasts, beast);
}

CommandOutcome listMail(CommandContext& context) {
    PlayerRecord& player = *context.player;
    cJSON* box = player.list(kMailboxKey);
    setInt(player.userData.get(), "dlc", cJSON_GetArraySize(box));
    JsonPtr rd(cJSON_CreateObject());
    setItem(rd.get(), "dl", copyJson(box));
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome receiveMail(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    const std::string key = textAt(context.params, "rk");
    cJSON* box = player.list(kMailboxKey);
    int position = 0;
    cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, box) {
        if (textAt(entry, "requestKey") == key) {
            break;
        }
        ++position;
    }
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "success", 0);
    if (entry == nullptr || key.empty()) {
        return {kRcSuccess, std::move(rd)};
    }
    const std::string code = textAt(entry, "itemCode");
    const size_t colon = code.find(':');
    const std::int32_t type = static_cast<std::int32_t>(std::strtol(code.substr(0, colon).c_str(), nullptr, 10));
    const std::int32_t number =
        colon == std::string::npos ? 0 : static_cast<std::int32_t>(std::strtol(code.c_str() + colon + 1, nullptr, 10));
    const std::int32_t amount = static_cast<std::int32_t>(intAt(entry, "itemAmount", 0));

    cJSON* items = cJSON_CreateArray();
    bool delivered = true;
    switch (type) {
        case rules::kGiftItem:
            if (JsonPtr item = deliverItem(player, store, number, amount)) {
                cJSON_AddItemToArray(items, item.release());
            } else {
                delivered = false;
            }
            break;
        case rules::kGiftHero:
            addDismissedHero(player, number, rules::DismissedHeroCheck::TemplateAndOwned, store);
            break;
        case rules::kGiftDivineItem:
            delivered = addDivineItems(player, number, amount);
            break;
        case rules::kGiftDivineBeastPieces:
            addBeastPieces(player, number, amount);
            break;
        default:
            delivered = addAmount(player, type, amount);
            break;
    }
    if (!delivered) {
        cJSON_Delete(items);
        return {kRcSuccess, std::move(rd)};
    }
    cJSON_DeleteItemFromArray(box, position);
    setInt(player.userData.get(), "dlc", cJSON_GetArraySize(box));
    setInt(rd.get(), "success", 1);
    setInt(rd.get(), "itemtype", type);
    setInt(rd.get(), "itemcnt", amount);
    setInt(rd.get(), "itempno", number);
    setInt(rd.get(), "itemetc1", 0);
    cJSON_AddItemToObject(rd.get(), "item", items);
    return {kRcSuccess, std::move(rd)};
}

// What a lucky box holds, by weight.
struct BoxReward {
    int weight;
    std::int32_t kind;
    std::int32_t number;
    std::int32_t count;
    const char* comment1;
    const char* comment2;
};
constexpr BoxReward kBoxRewards[] = {
    {30, rules::kGiftGold, 0, 25000, "Gold spills out of the box!", ""},
    {20, rules::kGiftRuby, 0, 40, "Rubies sparkle at the bottom.", ""},
    {20, rules::kGiftItem, 20001, 5, "Energy potions for the road.", ""},
    {10, rules::kGiftDia, 0, 30, "A handful of dia.", ""},
    {10, rules::kGiftEnergy, 0, 20, "You feel refreshed.", ""},
    {5, rules::kGiftHonour, 0, 150, "The kingdom honours your luck.", ""},
    {5, rules::kGiftHero, 30, 1, "A hero steps out of the box!", "Hire the hero in the pub."},
};

CommandOutcome buyLuckyBox(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    const LuckyBoxVerTemplate* box =
        store.getLuckyBoxVerTemplate(static_cast<std::int32_t>(edits::userNumber(player, "mhlv")));
    if (!xTemplateData::checkLuckyBoxVerTemplateData(box) || box->ver != intAt(context.params, "ver", -1) ||
        context.now < box->starttime || context.now >= box->endtime) {
        return {kRcNoSuchBox, nullptr};
    }
    if (intAt(context.params, "rb", -1) != box->openneedruby) {
        return {kRcWrongPrice, nullptr};
    }
    if (!edits::pay(player, rules::Currency::Ruby, box->openneedruby)) {
        return {kRcNotEnoughRuby, nullptr};
    }
    int total = 0;
    for (const BoxReward& reward : kBoxRewards) {
        total += reward.weight;
    }
    int draw = static_cast<int>(context.draws.below(static_cast<std::uint64_t>(total)));
    const BoxReward* drawn = &kBoxRewards[0];
    for (const BoxReward& reward : kBoxRewards) {
        if (draw < reward.weight) {
            drawn = &reward;
            break;
        }
        draw -= reward.weight;
    }
    switch (drawn->kind) {
        case rules::kGiftItem:
            if (const ItemTemplate* row = store.find<ItemTemplate>(drawn->number)) {
                if (numbering::itemCategory(row->itemno) == numbering::kEquipment) {
                    addNewOwnItem(player, *row, drawn->count);
                } else {
                    addStacked(player, drawn->number, drawn->count);
                }
            }
            break;
        case rules::kGiftHero:
            addDismissedHero(player, drawn->number, rules::DismissedHeroCheck::ListOnly, store);
            break;
        default:
            addAmount(player, drawn->kind, drawn->count);
            break;
    }
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "result", 1);
    cJSON* reward = cJSON_AddObjectToObject(rd.get(), "reward");
    setInt(reward, "rgt", drawn->kind);
    setInt(reward, "rpn", drawn->number);
    setInt(reward, "rcnt", drawn->count);
    setText(rd.get(), "cmt1", drawn->comment1);
    setText(rd.get(), "cmt2", drawn->comment2);
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

const CommandRegistration mailCommands([](CommandRegistry& registry) {
    registry.add(kCommandMailList, listMail);
    registry.add(kCommandMailReceive, receiveMail);
    registry.add(kCommandBuyLuckyBox, buyLuckyBox);
});

}  // namespace server
