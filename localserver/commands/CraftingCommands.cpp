// The making commands of the hero screens: crafting a worn item into the next of its line (4010), plating it
// one level higher (4026) and raising an emblem with a scroll (4016). Each applies the same rule as the
// client's popup to the saved player, after checking what a client cannot be trusted with (what the hero
// wears, what the player owns, the levels); a refusal leaves the player as it was.
#include "data/protocol/ItemCommands.h"
#include "data/rules/Recipes.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"

namespace server {
namespace {

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(intAt(context.params, key, 0));
}

// The client numbers the crafted item itself ("newon"), with the first serial of the product it found free;
// the rule keeps that number when it is a free one of the product.
CommandOutcome craft(CommandContext& context) {
    if (!rules::craftEquipment(context.player->game, context.server.templates(), param(context, "hn"),
                               param(context, "on"), param(context, "newon"))) {
        return {protocol::kRcCraftRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome plate(CommandContext& context) {
    if (!rules::plateEquipment(context.player->game, context.server.templates(), param(context, "hn"),
                               param(context, "on"))) {
        return {protocol::kRcPlatingRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome upgradeEmblem(CommandContext& context) {
    if (!rules::upgradeEmblem(context.player->game, context.server.templates(), param(context, "hn"),
                              param(context, "on"))) {
        return {protocol::kRcEmblemRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration craftingCommands([](CommandRegistry& registry) {
    registry.add(protocol::kCraftItem, craft);
    registry.add(protocol::kPlateItem, plate);
    registry.add(protocol::kUpgradeEmblem, upgradeEmblem);
});

}  // namespace server
