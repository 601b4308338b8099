// The account commands: the game login, character creation and the user-data read.
#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/protocol/AccountCommands.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"
#include "localserver/commands/GambleCommands.h"
#include "localserver/commands/InvasionCommands.h"

namespace server {
namespace {

// Bits of the login answer's "flag"; login combines them with or.
constexpr std::int32_t kFlagLinkOffered = 1 << 2;
constexpr std::int32_t kFlagGuest = 1 << 3;
constexpr std::int32_t kFlagHasCharacter = 1 << 4;
// The login kind of a messenger platform's guest.
constexpr std::int64_t kLoginTypeGuest = 0;
constexpr std::int64_t kLoginTypeDevice = 4;
constexpr std::int32_t kFlagBlocked = 1 << 8;

// Nicknames the game keeps for its own characters: no player may take one, whatever the letter case.
constexpr std::array<std::string_view, 5> kReservedNicknames{"Veteran", "Solvane", "Admin", "GameMaster", "Guide"};

// Comparing with both ends given makes the lengths count too: "admin" is reserved, "Admin1" is
// not. The casts matter because tolower is undefined for negative char values, which UTF-8 bytes
// can be.
bool isReservedNickname(std::string_view name) {
    return std::any_of(kReservedNicknames.begin(), kReservedNicknames.end(), [&](std::string_view reserved) {
        return std::equal(name.begin(), name.end(), reserved.begin(), reserved.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    });
}

constexpr size_t kNicknameMaxCharacters = 12;

// One to twelve characters of valid UTF-8 with no control characters and no blank at either end.
bool isValidNickname(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    size_t characters = 0;
    // i jumps a whole sequence at a time while characters rises by one, so the limit below counts
    // characters, not bytes.
    for (size_t i = 0; i < name.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The leading bits tell the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte in
        // this place matches none of the patterns, gets 0 and is refused.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // Checking the length against the end also keeps the loop below from reading past a
        // sequence that is cut short.
        if (length == 0 || i + length > name.size() || lead < 0x20 || lead == 0x7F) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            // Each following byte must begin with the bits 10.
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    // Twelve characters of three bytes each, 36 bytes in all, still pass.
    return characters <= kNicknameMaxCharacters;
}

// The starting player of a member met for the first time: the veteran's for the members the server was told
// to start as the veteran, else a new player's.
std::unique_ptr<PlayerRecord> newPlayer(const CommandContext& context, const std::string& memberId) {
    const std::vector<std::string>& veterans = context.server.options().veteranMembers;
    const bool veteran = std::find(veterans.begin(), veterans.end(), memberId) != veterans.end();
    auto made =
        startingPlayer(veteran ? std::string(kVeteranMemberId) : memberId, context.server.players().nextUserNo(),
                       context.now, context.server.nextResetAfter(context.now));
    // The veteran's start is made under the veteran's own id, so the real member id has to be put
    // in afterwards.
    made->memberId = memberId;
    return made;
}

CommandOutcome login(CommandContext& context) {
    const std::string memberId = textAt(context.params, "mumbiid");
    // A device account proves itself with the device's key, every other login with the platform's token.
    const std::string ticket =
        textAt(context.params, intAt(context.params, "type", -1) == kLoginTypeDevice ? "devicekey" : "mtoken");
    // The fixture players' member ids are theirs alone.
    if (!PlayerStore::isValidMemberId(memberId) || ticket.empty() ||
        context.server.fixtures().byMemberId(memberId) != nullptr) {
        return {protocol::kRcLoginRefused, nullptr};
    }
    PlayerStore& players = context.server.players();
    PlayerRecord* player = nullptr;
    switch (players.find(memberId, player)) {
        // A save that exists but cannot be read ends the login here; only a missing one leads to a
        // new player.
        case PlayerStore::LoadStatus::Unreadable:
            return {protocol::kRcSaveUnreadable, nullptr};
        case PlayerStore::LoadStatus::Missing:
            player = players.create(newPlayer(context, memberId));
            if (player == nullptr) {
                return {protocol::kRcSaveUnreadable, nullptr};
            }
            break;
        case PlayerStore::LoadStatus::Loaded:
            break;
    }
    // Login runs without a session, so it sets the player itself.
    context.player = player;
    // The previous login time is the one before this login.
    player->game.plt = player->game.ui.plt;
    // Must come after the copy above, or both times would be the present one.
    player->game.ui.plt = static_cast<std::int32_t>(context.now);

    // The verdict shapes only the answer: its return value, two of the flag bits and the code. The
    // session is opened in any case.
    const AccountVerdict verdict = context.server.controls().verdict(memberId);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "yr_retval", verdict.returnValue);
    setInt(rd.get(), "yr_guid", player->userNo);
    setInt(rd.get(), "yr_atoken", 0);
    setText(rd.get(), "yr_tempuid", "");
    setInt(rd.get(), "yr_blkday", 0);
    setText(rd.get(), "yr_blkenddate", "");
    setText(rd.get(), "xse", context.server.openSession(memberId));
    setInt(rd.get(), "userno", player->userNo);
    setText(rd.get(), "userid", memberId);
    setText(rd.get(), "mumbiid", memberId);
    // A request without a type counts as -1, so it is neither a guest's nor a device's.
    const bool guest = intAt(context.params, "type", -1) == kLoginTypeGuest;
    setInt(rd.get(), "flag",
           (player->hasCharacter ? kFlagHasCharacter : 0) | (verdict.blocked ? kFlagBlocked : 0) |
               (guest ? kFlagGuest : 0) | (verdict.linkOffered ? kFlagLinkOffered : 0));
    cJSON* auth = cJSON_AddObjectToObject(rd.get(), "yrab_chkauthresult");
    setInt(auth, "code", verdict.authCode);
    return {kRcSuccess, std::move(rd)};
}

// All checks come before createCharacter, so a refused request leaves the player as it was and can
// be sent again with another name.
CommandOutcome createUser(CommandContext& context) {
    PlayerRecord& player = *context.player;
    if (player.hasCharacter) {
        return {protocol::kRcCharacterExists, nullptr};
    }
    const std::string name = textAt(context.params, "name");
    const auto job = intAt(context.params, "job");
    const auto sex = intAt(context.params, "sex");
    // Without a default, intAt leaves a missing value empty, and that is refused just like one out
    // of range. Job runs from 0 to 2, sex from 0 to 1.
    if (!job || !sex || *job < 0 || *job > 2 || *sex < 0 || *sex > 1) {
        return {kRcBadParams, nullptr};
    }
    if (!isValidNickname(name)) {
        return {protocol::kRcNicknameInvalid, nullptr};
    }
    if (isReservedNickname(name) || context.server.fixtures().byNickname(name) != nullptr) {
        return {protocol::kRcNicknameTaken, nullptr};
    }
    // The player's own record does not count as a clash.
    if (const PlayerRecord* other = context.server.players().findByNickname(name); other && other != &player) {
        return {protocol::kRcNicknameTaken, nullptr};
    }
    createCharacter(player, name, static_cast<std::int32_t>(*job), static_cast<std::int32_t>(*sex));
    player.game.ui.runo = static_cast<std::int32_t>(intAt(context.params, "runo", 0));
    return {kRcSuccess, nullptr};
}

CommandOutcome readUserData(CommandContext& context) {
    if (!context.player->hasCharacter) {
        return {kRcNoCharacter, nullptr};
    }
    // Both steps run before the answer is built, so what they change on the player is already in
    // it.
    keepGamblePeriod(context, *context.player);
    planInvasion(context, *context.player);
    return {kRcSuccess, JsonPtr(context.player->userDataAnswer())};
}

// Login is the command that opens a session, so it is registered without one. The other two use
// context.player unchecked and rely on being registered with add.
const CommandRegistration accountCommands([](CommandRegistry& registry) {
    registry.addWithoutSession(protocol::kLogin, login);
    registry.add(protocol::kCreateUser, createUser);
    registry.add(protocol::kUserDataRead, readUserData);
});

}  // namespace
}  // namespace server
