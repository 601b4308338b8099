// The mail box and the lucky box. Mail waits in the player's saved user data until it is received; the
// receive answer carries what the client adds itself, so both keep the same items, numbered alike. The
// lucky box takes its price in rubies and draws one reward of the shared reward kinds.
#include <algorithm>
#include <optional>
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
std::int32_t firstFreeOwnItemNo(const PlayerRecord& player, std::int32_t templateNo) {
    std::set<std::int32_t> taken;
    for (const xOwnItem& item : player.game.ownItems) {
        taken.insert(item.on);
    }
    std::int32_t own = numbering::ownItemNo(templateNo, 0);
    while (taken.contains(own)) {
        ++own;
    }
    return numbering::ownItemTemplate(own) == templateNo ? own : 0;
}

// A new own item of a delivery; souls go to the unworn souls, everything else to the bag.
std::optional<xOwnItem> addNewOwnItem(PlayerRecord& player, const ItemTemplate& row, std::int32_t count) {
    const std::int32_t own = firstFreeOwnItemNo(player, row.itemno);
    if (own == 0) {
        return std::nullopt;
    }
    const bool soul = row.itemtype == kSoulType;
    const xOwnItem item{.on = own, .in = row.itemno, .cnt = soul ? 1 : count, .de = soul ? row.souldegree : 0};
    player.game.ownItems.push_back(item);
    if (soul) {
        player.game.slotDisks.push_back({.on = own, .cnt = 0});
    }
    player.game.ownItemsChanged();
    return item;
}

// Adds pieces onto the first own item of the template, or as a new own item at serial 0, as the client's
// own adding numbers it; the answer's item carries the pieces added.
xOwnItem addStacked(PlayerRecord& player, std::int32_t templateNo, std::int32_t count) {
    xOwnItem answer;
    if (xOwnItem* item = player.game.getOwnItemAtItemNo(templateNo)) {
        edits::addClamped(item->cnt, count);
        answer = *item;
    } else {
        answer = {.on = numbering::ownItemNo(templateNo, 0), .in = templateNo, .cnt = count};
        player.game.ownItems.push_back(answer);
    }
    player.game.ownItemsChanged();
    answer.cnt = count;
    return answer;
}

// Adds the delivered item to the saved player; the item as the client is to add it, or nothing.
std::optional<xOwnItem> deliverItem(PlayerRecord& player, const xTemplateData& store, std::int32_t templateNo,
                                    std::int32_t count) {
    const ItemTemplate* row = store.find<ItemTemplate>(templateNo);
    if (row == nullptr || count <= 0) {
        return std::nullopt;
    }
    if (isNewOwnItemType(row->itemtype)) {
        return addNewOwnItem(player, *row, count);
    }
    if (isStackingType(row->itemtype)) {
        return addStacked(player, templateNo, count);
    }
    return std::nullopt;
}

// A hero reward: a dismissed hero of level 1 whom the pub can hire back.
void addDismissedHero(PlayerRecord& player, std::int32_t heroNo, rules::DismissedHeroCheck check,
                      const xTemplateData& store) {
    if (player.game.IsFiredHero(heroNo)) {
        return;
    }
    if (check == rules::DismissedHeroCheck::TemplateAndOwned &&
        (store.find<HeroTemplate>(heroNo) == nullptr || player.game.IsOwnHero(heroNo))) {
        return;
    }
    player.game.firedHeroes.push_back({.hn = heroNo, .lv = 1});
}

CommandOutcome listMail(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::vector<xDeliveryData>& box = player.serverOnly.mailbox;
    player.game.dlc = static_cast<std::int32_t>(box.size());
    JsonPtr rd(cJSON_CreateObject());
    cJSON* list = cJSON_AddArrayToObject(rd.get(), "dl");
    for (const xDeliveryData& mail : box) {
        cJSON_AddItemToArray(list, toJson(mail));
    }
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome receiveMail(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    const std::string key = textAt(context.params, "rk");
    std::vector<xDeliveryData>& box = player.serverOnly.mailbox;
    const auto entry =
        std::find_if(box.begin(), box.end(), [&](const xDeliveryData& mail) { return mail.requestKey == key; });
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "success", 0);
    if (entry == box.end() || key.empty()) {
        return {kRcSuccess, std::move(rd)};
    }
    const std::string& code = entry->itemCode;
    const size_t colon = code.find(':');
    const std::int32_t type = static_cast<std::int32_t>(std::strtol(code.substr(0, colon).c_str(), nullptr, 10));
    const std::int32_t number =
        colon == std::string::npos ? 0 : static_cast<std::int32_t>(std::strtol(code.c_str() + colon + 1, nullptr, 10));
    const std::int32_t amount = entry->itemAmount;

    JsonPtr items(cJSON_CreateArray());
    bool delivered = true;
    switch (type) {
        case rules::kGiftItem:
            if (const std::optional<xOwnItem> item = deliverItem(player, store, number, amount)) {
                cJSON_AddItemToArray(items.get(), toJson(*item));
            } else {
                delivered = false;
            }
            break;
        case rules::kGiftHero:
            addDismissedHero(player, number, rules::DismissedHeroCheck::TemplateAndOwned, store);
            break;
        case rules::kGiftDivineItem:
            delivered = rules::addDivineItems(player.game, number, amount);
            break;
        case rules::kGiftDivineBeastPieces:
            rules::addDivineBeastPieces(player.game, number, amount);
            break;
        default:
            delivered = rules::addGiftAmount(player.game, type, amount);
            break;
    }
    if (!delivered) {
        return {kRcSuccess, std::move(rd)};
    }
    box.erase(entry);
    player.game.dlc = static_cast<std::int32_t>(box.size());
    setInt(rd.get(), "success", 1);
    setInt(rd.get(), "itemtype", type);
    setInt(rd.get(), "itemcnt", amount);
    setInt(rd.get(), "itempno", number);
    setInt(rd.get(), "itemetc1", 0);
    cJSON_AddItemToObject(rd.get(), "item", items.release());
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
    const LuckyBoxVerTemplate* box = store.getLuckyBoxVerTemplate(player.game.ui.mhlv);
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
            rules::addGiftAmount(player.game, drawn->kind, drawn->count);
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
