// The store's proof of a purchase (1301), as the logins of the other editions resend it when it never
// reached the server: each proof counts once per player, and a proof seen before is answered as not valid.
#include <array>
#include <string>

#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kCommandPayData = 1301;
// The player's proofs already taken, inside the user data.
constexpr const char* kProofList = "paidproofs";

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
    cJSON* taken = context.player->list(kProofList);
    bool seen = false;
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, taken) {
        seen = seen || (cJSON_IsString(entry) && proof == entry->valuestring);
    }
    if (!seen) {
        cJSON_AddItemToArray(taken, cJSON_CreateString(proof.c_str()));
    }
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "valid", seen ? 0 : 1);
    setInt(rd.get(), "rb", intAt(context.player->userInfo(), "rb", 0));
    return {kRcSuccess, std::move(rd)};
}

const CommandRegistration editionCommands([](CommandRegistry& registry) { registry.add(kCommandPayData, payData); });

}  // namespace
}  // namespace server
