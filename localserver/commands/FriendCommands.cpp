// The friend commands the local server answers: the search of a player by nickname, which character
// creation uses to find a recommender.
#include <string>

#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"

namespace server {
namespace {

constexpr std::int32_t kCommandFriendSearch = 7007;

// Finds another player with a character by the exact nickname; the answer carries no "uno" when there is
// none (and the player never finds themself).
CommandOutcome searchFriend(CommandContext& context) {
    const std::string nickname = textAt(context.params, "scn");
    JsonPtr rd(cJSON_CreateObject());
    if (nickname.empty()) {
        return {kRcSuccess, std::move(rd)};
    }
    const PlayerRecord* other = context.server.players().findByNickname(nickname);
    if (other != nullptr && other != context.player) {
        setText(rd.get(), "mbid", other->memberId);
        setInt(rd.get(), "uno", other->userNo);
        setText(rd.get(), "piu", "");
        setInt(rd.get(), "fss", 0);
    }
    return {kRcSuccess, std::move(rd)};
}

const CommandRegistration friendCommands([](CommandRegistry& registry) {
    registry.add(kCommandFriendSearch, searchFriend);
});

}  // namespace
}  // namespace server
