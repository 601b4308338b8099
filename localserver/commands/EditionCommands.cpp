// The store's proof of a purchase (1301), as the logins of the other editions resend it when it never
// reached the server: each proof counts once per player, and a proof seen before is answered as not valid.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/protocol/AccountCommands.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

// The key that carries a store's first proof.
const char* proofKey(std::int64_t storeCode) {
    static constexpr std::array<const char*, 4> kKeys{"receipt", "pi", "txid", "n_receipt"};
    return storeCode >= 1 && storeCode <= 4 ? kKeys[static_cast<size_t>(storeCode - 1)] : nullptr;
}

CommandOutcome payData(CommandContext& context) {
    const char* key = proofKey(intAt(context.params, "storecode", 0));
    const std::string proof = key ? textAt(context.params, key) : std::string();
    if (proof.empty()) {
        return {kRcBadParams, nullptr};
    }
    std::vector<std::string>& taken = context.player->serverOnly.paidProofs;
    const bool seen = std::find(taken.begin(), taken.end(), proof) != taken.end();
    if (!seen) {
        taken.push_back(proof);
    }
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "valid", seen ? 0 : 1);
    setInt(rd.get(), "rb", context.player->game.ui.rb);
    return {kRcSuccess, std::move(rd)};
}

const CommandRegistration editionCommands([](CommandRegistry& registry) { registry.add(protocol::kPayData, payData); });

}  // namespace
}  // namespace server
