// Small helpers over cJSON for the server's answers and saves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <cjson/cJSON.h>

namespace server {

struct JsonDeleter {
    void operator()(cJSON* item) const { cJSON_Delete(item); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// Null when the text is not JSON.
JsonPtr parseJson(std::string_view text);
std::string printJson(const cJSON* item);
JsonPtr copyJson(const cJSON* item);

// A number at key, or nullopt when it is missing or not a number. Integers are read whole: a decimal text
// is accepted too, since wide numbers travel as texts.
std::optional<std::int64_t> intAt(const cJSON* object, const char* key);
std::int64_t intAt(const cJSON* object, const char* key, std::int64_t missing);
std::string textAt(const cJSON* object, const char* key);

// Writes an integer exactly, replacing any earlier value at key.
void setInt(cJSON* object, const char* key, std::int64_t value);
void setText(cJSON* object, const char* key, std::string_view value);
void setItem(cJSON* object, const char* key, JsonPtr item);
cJSON* integerItem(std::int64_t value);

}  // namespace server
