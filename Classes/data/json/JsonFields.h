// Reads a record from a JSON object through one list of its fields: the key, the member it fills and what
// an absent key means. A record's reader is its field list and one call of readFields.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <cjson/cJSON.h>

#include "data/json/JsonValue.h"

enum class JsonAbsent {
    Zero,  // an absent key stores 0 or "" (keys the server always sends, and those marked "zero if absent")
    Keep,  // an absent key keeps the member's value (keys marked optional)
};

template <typename Record>
struct JsonField {
    using Member = std::variant<int32_t Record::*, int64_t Record::*, double Record::*, std::string Record::*,
                                std::array<int32_t, 6> Record::*, std::array<int32_t, 7> Record::*,
                                std::array<int32_t, 8> Record::*>;

    std::string_view key;
    Member member;
    JsonAbsent absent = JsonAbsent::Zero;
    size_t index = 0;  // the element, for a member that is an array of numbered slots
};

template <typename Record>
void readFields(JsonValue object, Record& record, std::span<const JsonField<Record>> fields) {
    JsonMembers members(object);
    for (const JsonField<Record>& field : fields) {
        const JsonValue value = members[field.key];
        if (!value.exists() && field.absent == JsonAbsent::Keep) {
            continue;
        }
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    record.*member = value.toInt32();
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    record.*member = value.toInt64();
                } else if constexpr (std::is_same_v<T, double>) {
                    record.*member = value.toDouble();
                } else if constexpr (std::is_same_v<T, std::string>) {
                    record.*member = value.toString();
                } else if (field.index < std::tuple_size_v<T>) {
                    (record.*member)[field.index] = value.toInt32();
                }
            },
            field.member);
    }
}

// A new record read from the object.
template <typename Record, size_t N>
Record readRecord(JsonValue object, const std::array<JsonField<Record>, N>& fields) {
    Record record;
    readFields<Record>(object, record, fields);
    return record;
}

// Builds one record from each element of an array and appends it; nothing when the array has no elements.
template <typename List, typename Reader>
void appendRecords(JsonValue array, List& list, Reader read) {
    if (!array.isArray()) {
        return;
    }
    // Records are moved in once, never moved again as the list grows.
    if constexpr (requires { list.reserve(list.size()); }) {
        list.reserve(list.size() + array.size());
    }
    for (JsonValue element : array) {
        list.push_back(read(element));
    }
}

// Writes the record's fields into a JSON object through the same list, in its order: 64-bit numbers as
// decimal texts (the wire's form of wide numbers), other numbers as numbers, texts as texts. What the list
// reads back is what was written.
template <typename Record>
void writeFields(cJSON* object, const Record& record, std::span<const JsonField<Record>> fields) {
    for (const JsonField<Record>& field : fields) {
        const std::string key(field.key);
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, double>) {
                    cJSON_AddNumberToObject(object, key.c_str(), static_cast<double>(record.*member));
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    cJSON_AddStringToObject(object, key.c_str(), std::to_string(record.*member).c_str());
                } else if constexpr (std::is_same_v<T, std::string>) {
                    cJSON_AddStringToObject(object, key.c_str(), (record.*member).c_str());
                } else if (field.index < std::tuple_size_v<T>) {
                    cJSON_AddNumberToObject(object, key.c_str(), (record.*member)[field.index]);
                }
            },
            field.member);
    }
}

// A new JSON object of the record, owned by the caller (cJSON_Delete).
template <typename Record, size_t N>
cJSON* writeRecord(const Record& record, const std::array<JsonField<Record>, N>& fields) {
    cJSON* object = cJSON_CreateObject();
    writeFields<Record>(object, record, fields);
    return object;
}

// Appends one object per record of the list to a new array at key.
template <typename List, typename Writer>
void writeRecords(cJSON* object, const char* key, const List& list, Writer write) {
    cJSON* array = cJSON_AddArrayToObject(object, key);
    for (const auto& record : list) {
        cJSON_AddItemToArray(array, write(record));
    }
}
