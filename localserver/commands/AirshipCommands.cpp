// The airship's commands: raising it one level (6003) and remodelling it into its next look (6007). Each checks
// what a client cannot be trusted with (the level asked for is the next one and exists, the user level allows
// it, the ruby sent is the price of the missing materials and the player has it), then applies the shipyard's
// own rule to the saved player; a refusal leaves the player as it was.
#include "data/protocol/AirshipCommands.h"
#include "data/rules/Airships.h"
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

// The ruby the client sends is what the missing materials cost; 0 when nothing is missing.
bool pricePaid(const CommandContext& context, const rules::MaterialNeeds& needs) {
    const xUserGameInfo& game = context.player->game;
    const rules::MaterialView view = rules::viewMaterials(game, context.server.templates(), needs, game.ui.lcndn);
    return param(context, "rb") == view.rubyPrice && game.ui.rb >= view.rubyPrice;
}

CommandOutcome upgrade(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    if (param(context, "lv") != game.ui.aslv + 1 || game.ui.aslv >= rules::airshipLevelCount(store) ||
        !rules::airshipUpgradeAllowed(game.ui) ||
        !pricePaid(context, rules::airshipUpgradeNeeds(store, game.ui.aslv)) ||
        !rules::upgradeAirship(game, store, param(context, "rb"))) {
        return {protocol::kRcAirshipUpgradeRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome remodel(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    if (param(context, "rlv") != game.ui.asrlv + 1 || game.ui.asrlv >= rules::remodelLevelCount(store) ||
        !pricePaid(context, rules::remodelNeeds(store, game.ui.asrlv + 1)) ||
        !rules::remodelAirship(game, store, param(context, "rb"))) {
        return {protocol::kRcAirshipRemodelRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration airshipCommands([](CommandRegistry& registry) {
    registry.add(protocol::kAirshipsUpgrade, upgrade);
    registry.add(protocol::kAirshipsRemodel, remodel);
});

}  // namespace server
