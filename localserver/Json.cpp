/*
 * Reads and writes the JSON values of the server's answers and saves. The setters all end in
 * setItem, which hands ownership to the object, and the readers give nullopt, a default or an
 * empty text when a key is absent or of another kind.
 */
#include "localserver/Json.h"

#include <algorithm>
#include <charconv>

namespace server {

JsonPtr parseJson(std::string_view text) {
    return JsonPtr(cJSON_ParseWithLength(text.data(), text.size()));
}

std::string printJson(const cJSON* item) {
    const std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_PrintUnformatted(item), &cJSON_free);
    return text ? std::string(text.get()) : std::string();
}

JsonPtr copyJson(const cJSON* item) {
    return JsonPtr(item == nullptr ? nullptr : cJSON_Duplicate(item, 1));
}

std::optional<std::int64_t> intAt(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsNumber(item)) {
        // The clamp keeps the cast defined: a double such as 1e30 does not fit 64 bits.
        return static_cast<std::int64_t>(std::clamp(item->valuedouble, -9.0e18, 9.0e18));
    }
    // Raw items count as texts because integerItem makes them, so a value just set can be read
    // back before any reparse. The whole text must be one integer: "12x" stops at the x and gives
    // nullopt.
    if (cJSON_IsString(item) || cJSON_IsRaw(item)) {
        const std::string_view text = item->valuestring;
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) {
            return value;
        }
    }
    return std::nullopt;
}

std::int64_t intAt(const cJSON* object, const char* key, std::int64_t missing) {
    return intAt(object, key).value_or(missing);
}

std::string textAt(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) ? std::string(item->valuestring) : std::string();
}

// A cJSON number is a double, exact only up to 2^53; raw digits keep 9007199254740993 from being
// written as 9007199254740992.
cJSON* integerItem(std::int64_t value) {
    return cJSON_CreateRaw(std::to_string(value).c_str());
}

void setItem(cJSON* object, const char* key, JsonPtr item) {
    if (cJSON_GetObjectItemCaseSensitive(object, key) != nullptr) {
        cJSON_ReplaceItemInObjectCaseSensitive(object, key, item.release());
    } else {
        cJSON_AddItemToObject(object, key, item.release());
    }
}

void setInt(cJSON* object, const char* key, std::int64_t value) {
    setItem(object, key, JsonPtr(integerItem(value)));
}

void setText(cJSON* object, const char* key, std::string_view value) {
    setItem(object, key, JsonPtr(cJSON_CreateString(std::string(value).c_str())));
}

}  // namespace server
