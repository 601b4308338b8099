// The mail box and the lucky box. Mail waits in the player's saved user data until it is received; the
// receive answer carries what the client adds itself, so both keep the same items, numbered alike. The
// lucky box takes its price in rubies and draws one reward of the shared reward kinds.
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "data/protocol/VillageCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/Deliveries.h"
#include "data/rules/Inventory.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingMail.h"
#include "localserver/commands/DrawnRewards.h"

namespace server {
namespace {

CommandOutcome listMail(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::vector<xDeliveryData>& box = player.serverOnly.mailbox;
    // The counter is set afresh from the box on each listing, so the saved number agrees with the
    // list sent. The mails themselves stay where they are.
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
    // The early returns below send this answer with a success code, so the client tells a failed
    // receipt by this field and not by the result code.
    setInt(rd.get(), "success", 0);
    // An empty key is refused even if a mail with an empty request key was found, so a request
    // without "rk" never takes a mail.
    if (entry == box.end() || key.empty()) {
        return {kRcSuccess, std::move(rd)};
    }
    const std::string& code = entry->itemCode;
    const size_t colon = code.find(':');
    // The code reads as type, colon, number: "7:20001" would give type 7 and number 20001. Without
    // a colon the whole text is the type and the number is 0; text that does not start with digits
    // parses as 0.
    const std::int32_t type = static_cast<std::int32_t>(std::strtol(code.substr(0, colon).c_str(), nullptr, 10));
    const std::int32_t number =
        colon == std::string::npos ? 0 : static_cast<std::int32_t>(std::strtol(code.c_str() + colon + 1, nullptr, 10));
    // Type, number and amount are copied out before the mail is erased, because the answer still
    // needs them afterwards.
    const std::int32_t amount = entry->itemAmount;

    JsonPtr items(cJSON_CreateArray());
    // Only the item, divine item and default cases can turn this false. The hero and divine beast
    // piece cases leave it true, so those mails leave the box once handled.
    bool delivered = true;
    switch (type) {
        case rules::kGiftItem:
            // Named here, then added as the client's mail box adds what the answer names.
            if (const xOwnItem item = rules::mailDelivery(player.game, store, number, amount); item.on != 0) {
                rules::addDeliveredItem(player.game, store, item);
                cJSON_AddItemToArray(items.get(), toJson(item));
            } else {
                // An item number of 0 means the delivery could not be made, so nothing is added
                // and the mail is kept.
                delivered = false;
            }
            break;
        case rules::kGiftHero:
            rules::addDismissedHero(player.game, store, number, rules::DismissedHeroCheck::TemplateAndOwned);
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
    // Returning before the erase keeps the mail in the box, so the player can ask for it again.
    if (!delivered) {
        return {kRcSuccess, std::move(rd)};
    }
    // From here on the iterator and the reference to the item code are invalid. The count is taken
    // after the erase so that it no longer includes this mail.
    box.erase(entry);
    player.game.dlc = static_cast<std::int32_t>(box.size());
    setInt(rd.get(), "success", 1);
    setInt(rd.get(), "itemtype", type);
    setInt(rd.get(), "itemcnt", amount);
    setInt(rd.get(), "itempno", number);
    setInt(rd.get(), "itemetc1", 0);
    // Ownership of the array passes to the answer. For gifts other than items it is sent empty.
    cJSON_AddItemToObject(rd.get(), "item", items.release());
    return {kRcSuccess, std::move(rd)};
}

// What a lucky box holds, by weight.
constexpr WeightedReward kBoxRewards[] = {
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
    // The box on offer depends on the player's own level field, not on anything the client sends.
    const LuckyBoxVerTemplate* box = store.getLuckyBoxVerTemplate(player.game.ui.mhlv);
    // The row is checked before its fields are read. A missing "ver" becomes -1, and the sale
    // period includes its start time but not its end time.
    if (!xTemplateData::checkLuckyBoxVerTemplateData(box) || box->ver != intAt(context.params, "ver", -1) ||
        context.now < box->starttime || context.now >= box->endtime) {
        return {protocol::kRcNoSuchLuckyBox, nullptr};
    }
    // The client must name the price it showed. The amount charged below is still the table's, so
    // the two cannot differ.
    if (intAt(context.params, "rb", -1) != box->openneedruby) {
        return {protocol::kRcLuckyBoxWrongPrice, nullptr};
    }
    // The last step that can refuse. It comes before the draw, so an unpaid request uses no random
    // number and a paid one goes on to a reward.
    if (!rules::pay(player.game, {rules::Currency::Ruby, box->openneedruby})) {
        return {protocol::kRcLuckyBoxRubyShort, nullptr};
    }
    // The weights add up to 100, so each reads as a percentage: gold comes in 30 of 100 draws, the
    // hero in 5. The pointer stays valid because the table is a constant at namespace scope.
    const WeightedReward* drawn = &drawReward(context.draws, kBoxRewards);
    switch (drawn->kind) {
        case rules::kGiftItem:
            // As the lucky box screen adds it.
            player.game.OwnItemAdd(store, drawn->number, drawn->count);
            break;
        case rules::kGiftHero:
            // Uses a different check from the mail box, which asks for TemplateAndOwned when it
            // adds a hero.
            rules::addDismissedHero(player.game, store, drawn->number, rules::DismissedHeroCheck::ListOnly);
            break;
        // Gold, rubies, dia, energy and honour arrive here; they are plain amounts and need no
        // item or hero number.
        default:
            rules::addGiftAmount(player.game, drawn->kind, drawn->count);
            break;
    }
    return {kRcSuccess, rewardAnswer(*drawn)};
}

}  // namespace

const CommandRegistration mailCommands([](CommandRegistry& registry) {
    registry.add(protocol::kMailList, listMail);
    registry.add(protocol::kMailReceive, receiveMail);
    registry.add(protocol::kBuyLuckyBox, buyLuckyBox);
});

}  // namespace server
