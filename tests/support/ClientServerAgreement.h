// Whether the client's records of the player agree with the server's. Both are the same record type
// (xUserGameInfo); both are written through the user-data answer's field lists (writeUserData) and compared
// field by field, and every field that differs is named with both values: "ui.gd: client 1200, server 1500",
// "friends[uno=7].tda: client 1, server 0", "il[on=301001]: only the client's". The elements of a list are
// matched by their identity (an own item by its number, a friend by user number); the lists without one
// by position.
//
// A field that rightly differs is left out in kLeftOutFields, with its reason beside it. Any other
// difference is a rule that the two sides apply apart: mend it through one shared rule, never by adding the
// field here without a reason.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "data/rules/Energy.h"
#include "data/state/UserData.h"
#include "data/state/UserGameInfo.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerRecord.h"
#include "localserver/PlayerStore.h"
#include "network/ServerClock.h"

namespace testing_support {

// A field the check leaves out, and why. The path names a field of the user record ("ui.ce"), one field of
// every element of a list ("friends.gdrt") or a whole part ("pd").
struct LeftOutField {
    std::string_view path;
    std::string_view reason;
};

inline constexpr std::array kLeftOutFields{
    LeftOutField{"ui.atrt", "the army-training recharge time: each side starts it by its own clock as it recounts"},
    LeftOutField{"ui.cft",
                 "the convoy's arrival: each side starts it by its own clock, the client before it asks and "
                 "the server as the request comes"},
    LeftOutField{"hl.hp", "a hero's stats: the server decides what a level brings, the client reads them at login"},
    LeftOutField{"hl.pwr", "a hero's stats: the server decides what a level brings, the client reads them at login"},
    LeftOutField{"hl.mag", "a hero's stats: the server decides what a level brings, the client reads them at login"},
    LeftOutField{"hl.spe", "a hero's stats: the server decides what a level brings, the client reads them at login"},
    LeftOutField{"ui.ofn",
                 "a tutorial step opens its function on the client; the server follows at the tutorial's end"},
    LeftOutField{"sr", "the arena record as the login read it: the arena keeps the live one apart, from its answers"},
    LeftOutField{"sl", "the arena log as the login read it: the arena keeps the live one apart, from its answers"},
};

// An element the client writes before it can know its identity, which stands for the server's element that
// matches it by another field until the client reads the list again; the pair is not compared.
struct StandIn {
    std::string_view list;
    std::string_view key;
    std::string_view clientValue;  // the identity the client writes, as printed
    std::string_view matchedBy;
    std::string_view reason;
};

inline constexpr std::array kStandIns{
    StandIn{"friends", "uno", "-1", "nick", "a request the client sent: it learns the user number from the next list"},
};

// An element the server adds between the client's reads (another player's act), which the client learns from
// the next list: an element of the list only the server holds, with that field's value, is not named.
struct ServerNews {
    std::string_view list;
    std::string_view field;
    std::string_view value;  // as printed
    std::string_view reason;
};

inline constexpr std::array kServerNews{
    ServerNews{"friends", "state", "3", "a fixture player's friend request: the client sees it in the next list"},
};
// An element whose field on the client holds a value that waits for another player's answer: the server's
// element of the same identity may have moved on, and the pair is not compared.
inline constexpr std::array kAwaitingOthers{
    ServerNews{"friends", "state", "4", "a request the client sent: the other player may have answered it since"},
};

// The lists whose elements have an identity, and the field that holds it.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kListIdentities{{
    {"il", "on"},
    {"hl", "hn"},
    {"ql", "qn"},
    {"drl", "dn"},
    {"ttl", "tn"},
    {"friends", "uno"},
    {"rl", "rn"},
    {"hrl", "rn"},
    {"opl", "opn"},
    {"gmpl", "gmpno"},
    {"fhl", "hn"},
    {"odbl", "odbno"},
}};

namespace agreement {

inline std::string printed(const cJSON* value) {
    if (cJSON_IsString(value)) {
        return std::string("\"") + value->valuestring + "\"";
    }
    char* text = cJSON_PrintUnformatted(value);
    std::string result = text != nullptr ? text : "?";
    cJSON_free(text);
    return result;
}

inline bool isLeftOut(std::string_view pattern, std::span<const LeftOutField> leftOut) {
    return std::ranges::any_of(leftOut, [&](const LeftOutField& field) { return field.path == pattern; });
}

inline std::optional<std::string_view> identityOf(std::string_view list) {
    for (const auto& [name, key] : kListIdentities) {
        if (name == list) {
            return key;
        }
    }
    return std::nullopt;
}

// `path` names the place for the report ("friends[uno=7].tda"), `pattern` the same place as kLeftOutFields
// names it ("friends.tda").
inline void compare(const cJSON* client, const cJSON* server, const std::string& path, const std::string& pattern,
                    std::span<const LeftOutField> leftOut, std::vector<std::string>& differences);

inline void compareMembers(const cJSON* client, const cJSON* server, const std::string& path,
                           const std::string& pattern, std::span<const LeftOutField> leftOut,
                           std::vector<std::string>& differences) {
    const auto inner = [](const std::string& outer, const char* key) {
        return outer.empty() ? std::string(key) : outer + "." + key;
    };
    const cJSON* member = nullptr;
    cJSON_ArrayForEach(member, client) {
        compare(member, cJSON_GetObjectItemCaseSensitive(server, member->string), inner(path, member->string),
                inner(pattern, member->string), leftOut, differences);
    }
    cJSON_ArrayForEach(member, server) {
        if (!cJSON_HasObjectItem(client, member->string) && !isLeftOut(inner(pattern, member->string), leftOut)) {
            differences.push_back(inner(path, member->string) + ": only the server's");
        }
    }
}

// Elements matched by identity, in the client's order, then those only the server has; two elements of one
// identity on a side pair up in order.
inline void compareIdentified(const cJSON* client, const cJSON* server, std::string_view key, const std::string& path,
                              const std::string& pattern, std::span<const LeftOutField> leftOut,
                              std::vector<std::string>& differences) {
    const auto identity = [&](const cJSON* element) {
        return printed(cJSON_GetObjectItemCaseSensitive(element, std::string(key).c_str()));
    };
    std::vector<const cJSON*> unmatched;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, server) {
        unmatched.push_back(element);
    }
    const auto field = [](const cJSON* of, std::string_view name) {
        return printed(cJSON_GetObjectItemCaseSensitive(of, std::string(name).c_str()));
    };
    cJSON_ArrayForEach(element, client) {
        const std::string id = identity(element);
        const auto standIn = std::ranges::find_if(kStandIns, [&](const StandIn& stand) {
            return stand.list == pattern && stand.key == key && stand.clientValue == id;
        });
        if (standIn != kStandIns.end()) {
            const auto match = std::ranges::find_if(unmatched, [&](const cJSON* other) {
                return field(other, standIn->matchedBy) == field(element, standIn->matchedBy);
            });
            if (match != unmatched.end()) {
                unmatched.erase(match);
                continue;
            }
        }
        const std::string place = path + "[" + std::string(key) + "=" + id + "]";
        const auto match = std::ranges::find_if(unmatched, [&](const cJSON* other) { return identity(other) == id; });
        if (match == unmatched.end()) {
            differences.push_back(place + ": only the client's");
            continue;
        }
        const bool awaiting = std::ranges::any_of(kAwaitingOthers, [&](const ServerNews& item) {
            return item.list == pattern && field(element, item.field) == item.value;
        });
        if (!awaiting) {
            compareMembers(element, *match, place, pattern, leftOut, differences);
        }
        unmatched.erase(match);
    }
    for (const cJSON* only : unmatched) {
        const bool news = std::ranges::any_of(kServerNews, [&](const ServerNews& item) {
            return item.list == pattern && field(only, item.field) == item.value;
        });
        if (news) {
            continue;
        }
        differences.push_back(path + "[" + std::string(key) + "=" + identity(only) + "]: only the server's");
    }
}

inline void compare(const cJSON* client, const cJSON* server, const std::string& path, const std::string& pattern,
                    std::span<const LeftOutField> leftOut, std::vector<std::string>& differences) {
    if (isLeftOut(pattern, leftOut)) {
        return;
    }
    if (server == nullptr) {
        differences.push_back(path + ": only the client's");
    } else if (cJSON_IsObject(client) && cJSON_IsObject(server)) {
        compareMembers(client, server, path, pattern, leftOut, differences);
    } else if (cJSON_IsArray(client) && cJSON_IsArray(server)) {
        if (const auto key = identityOf(pattern)) {
            compareIdentified(client, server, *key, path, pattern, leftOut, differences);
            return;
        }
        const int size = cJSON_GetArraySize(client);
        if (size != cJSON_GetArraySize(server)) {
            differences.push_back(path + ": " + std::to_string(size) + " elements on the client, " +
                                  std::to_string(cJSON_GetArraySize(server)) + " on the server");
            return;
        }
        for (int i = 0; i < size; ++i) {
            compare(cJSON_GetArrayItem(client, i), cJSON_GetArrayItem(server, i), path + "[" + std::to_string(i) + "]",
                    pattern, leftOut, differences);
        }
    } else if (!cJSON_Compare(client, server, true)) {
        differences.push_back(path + ": client " + printed(client) + ", server " + printed(server));
    }
}

}  // namespace agreement

// Every field in which the client's records differ from the server's, outside the fields left out.
inline std::vector<std::string> differingFields(const xUserGameInfo& client, const xUserGameInfo& server,
                                                std::span<const LeftOutField> leftOut = kLeftOutFields) {
    cJSON* clientJson = writeUserData(client);
    cJSON* serverJson = writeUserData(server);
    std::vector<std::string> differences;
    agreement::compare(clientJson, serverJson, "", "", leftOut, differences);
    cJSON_Delete(clientJson);
    cJSON_Delete(serverJson);
    return differences;
}

// The server's records of the player the client holds (its user number), copied under the server's lock.
inline std::optional<xUserGameInfo> serverRecordsOf(server::GameServer& game, const xUserGameInfo& client) {
    std::optional<xUserGameInfo> records;
    game.readPlayers([&](server::PlayerStore& players) {
        if (const server::PlayerRecord* player = players.findByUserNo(client.uno)) {
            records = player->game;
        }
    });
    return records;
}

// The check as a test asserts it: every differing field is named in the failure. The energy (and the fuel) that comes
// with time is counted by each side when its own clock reaches it (the client's status frame as time passes, the server
// before each packet), so both copies are first brought to one moment: the client's server clock, or the last second
// before the client's next refill of energy or fuel when that is later (a test's game clock runs ahead of the server's
// between answers, and each answer sets it back, so the client may have counted refills ahead).
inline ::testing::AssertionResult clientAgreesWithServer(server::GameServer& game,
                                                         const xUserGameInfo& client = *ex_pUserGameInfo) {
    std::optional<xUserGameInfo> server = serverRecordsOf(game, client);
    if (!server) {
        return ::testing::AssertionFailure() << "the server has no player with user number " << client.uno;
    }
    const std::int64_t now =
        std::max({time_error_adjustment(), std::int64_t{client.ui.eurt} - 1, std::int64_t{client.ui.furt} - 1});
    xUserGameInfo clientNow = client;
    rules::catchUpEnergy(clientNow.ui, game.templates().setting(), now, 0);
    rules::catchUpEnergy(server->ui, game.templates().setting(), now, 0);
    // The fuel comes back the same way: the exploration map counts it, the server before each packet.
    rules::catchUpFuel(clientNow.ui, game.templates().setting(), now, 0);
    rules::catchUpFuel(server->ui, game.templates().setting(), now, 0);
    const std::vector<std::string> differences = differingFields(clientNow, *server);
    if (differences.empty()) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the client's records differ from the server's in " << differences.size() << " fields:";
    for (const std::string& difference : differences) {
        failure << "\n  " << difference;
    }
    return failure;
}

}  // namespace testing_support
