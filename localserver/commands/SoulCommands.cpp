// The soul commands: a hero's worn souls put anew (4014) and one soul absorbing others (4013). Each checks
// what a client cannot be trusted with and then applies the very rule the soul screens applied before they
// sent it (data/rules/Souls.h); a refusal leaves the player as it was.
#include <vector>

#include "data/protocol/HeroCommands.h"
#include "data/rules/Souls.h"
#include "data/state/UserGameInfo.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

// The integers of an array; false when it is not an array of numbers that fit.
bool readNumbers(const cJSON* array, std::vector<std::int32_t>& numbers) {
    if (!cJSON_IsArray(array)) {
        return false;
    }
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array) {
        if (!cJSON_IsNumber(element) || element->valuedouble != static_cast<std::int32_t>(element->valuedouble)) {
            return false;
        }
        numbers.push_back(static_cast<std::int32_t>(element->valuedouble));
    }
    return true;
}

CommandOutcome equipSouls(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const std::int64_t heroNo = intAt(context.params, "hn", 0);
    xOwnHero* hero = heroNo == static_cast<std::int32_t>(heroNo)
                         ? records.getOwnHeroAtHeroNo(static_cast<std::int32_t>(heroNo))
                         : nullptr;
    if (hero == nullptr) {
        return {protocol::kRcNoSuchHero, nullptr};
    }
    std::vector<std::int32_t> numbers;
    if (!readNumbers(cJSON_GetObjectItemCaseSensitive(context.params, "souls"), numbers) ||
        numbers.size() != static_cast<size_t>(rules::kSoulSlots)) {
        return {protocol::kRcSoulsRefused, nullptr};
    }
    rules::WornSouls souls{};
    std::copy(numbers.begin(), numbers.end(), souls.begin());
    if (rules::soulChangeAllowed(records, context.server.templates(), *hero, souls) != rules::SoulChange::Allowed) {
        return {protocol::kRcSoulsRefused, nullptr};
    }
    rules::changeWornSouls(records, *hero, souls);
    return {kRcSuccess, nullptr};
}

CommandOutcome absorbSouls(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const std::int64_t main = intAt(context.params, "main", 0);
    std::vector<std::int32_t> absorbed;
    if (main != static_cast<std::int32_t>(main) ||
        !readNumbers(cJSON_GetObjectItemCaseSensitive(context.params, "sublist"), absorbed) || absorbed.empty()) {
        return {protocol::kRcAbsorbRefused, nullptr};
    }
    const auto mainNo = static_cast<std::int32_t>(main);
    if (rules::absorbAllowed(records, context.server.templates(), mainNo, absorbed) != rules::SoulAbsorb::Allowed) {
        return {protocol::kRcAbsorbRefused, nullptr};
    }
    rules::absorbSouls(records, context.server.templates(), mainNo, absorbed);
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration soulCommands([](CommandRegistry& registry) {
    registry.add(protocol::kAbsorbSouls, absorbSouls);
    registry.add(protocol::kEquipSouls, equipSouls);
});

}  // namespace server
