// Set-up and checks of a saved player by the keys of its user record ("ui"), for tests that name many
// numbers at once: the records are written as the user-data answer, changed or read there, and read back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include <cjson/cJSON.h>

#include "data/json/JsonValue.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"

namespace testing_support {

inline std::int64_t userNumber(const server::PlayerRecord& player, const char* key) {
    const server::JsonPtr answer(player.userDataAnswer());
    return JsonValue(answer.get())["ui"][key].toInt64(-1);
}

inline void setUserNumbers(server::PlayerRecord& player,
                           std::initializer_list<std::pair<const char*, std::int64_t>> values) {
    const server::JsonPtr answer(player.userDataAnswer());
    cJSON* info = cJSON_GetObjectItemCaseSensitive(answer.get(), "ui");
    for (const auto& [key, value] : values) {
        // A plain number: the answer's own integers are raw texts, which only a printed answer reads back.
        cJSON_DeleteItemFromObjectCaseSensitive(info, key);
        cJSON_AddNumberToObject(info, key, static_cast<double>(value));
    }
    server::applyUserDataAnswer(JsonValue(answer.get()), player);
}

}  // namespace testing_support
