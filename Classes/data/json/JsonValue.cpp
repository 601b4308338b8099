/*
 * Walks cJSON trees and converts their nodes to plain C++ values. JsonDocument owns a tree, while
 * JsonValue, its iterator and JsonMembers only point into it, so none of them may be used after
 * the document is gone. Lookups on the wrong type give an absent value instead of failing. Integer
 * reads all pass through toInt64, and toInt32 narrows its result.
 */
#include "data/json/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <cjson/cJSON.h>

#include <fmt/format.h>

#include "support/Numbers.h"

// Digits gather in an unsigned magnitude because the lowest 64-bit value is one further from zero
// than the highest; the sign is applied at the end.
int64_t parseDecimalInt64(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        // Tested before multiplying, so the magnitude never wraps: at 1844674407370955161 a
        // further 5 still fits, a further 6 is an overflow.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            overflow = true;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (overflow || magnitude > kMaxPositive + 1) {
            return std::numeric_limits<int64_t>::min();
        }
        // The magnitude 2^63 has no positive int64_t to negate, so the minimum is returned
        // directly.
        return magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    }
    if (overflow || magnitude > kMaxPositive) {
        return std::numeric_limits<int64_t>::max();
    }
    return static_cast<int64_t>(magnitude);
}

bool JsonValue::isObject() const {
    return node_ != nullptr && cJSON_IsObject(node_);
}
bool JsonValue::isArray() const {
    return node_ != nullptr && cJSON_IsArray(node_);
}
bool JsonValue::isNumber() const {
    return node_ != nullptr && cJSON_IsNumber(node_);
}
bool JsonValue::isString() const {
    // The check for a null text lets the readers below use valuestring without testing it again.
    return node_ != nullptr && cJSON_IsString(node_) && node_->valuestring != nullptr;
}

// Searches from the first member on each call; of duplicate keys the first one wins.
JsonValue JsonValue::operator[](std::string_view key) const {
    if (!isObject()) {
        return JsonValue();
    }
    for (const cJSON* child = node_->child; child != nullptr; child = child->next) {
        if (child->string != nullptr && key == child->string) {
            return JsonValue(child);
        }
    }
    return JsonValue();
}

JsonMembers::JsonMembers(JsonValue object) {
    if (object.isObject()) {
        first_ = next_ = object.node_->child;
    }
}

// With members a, b, c and b found last, c is met at once, while a is found by the second loop,
// which starts over and stops where the first began. A miss visits every member and leaves the
// position alone. Asking again for a duplicated key gives its next occurrence.
JsonValue JsonMembers::operator[](std::string_view key) {
    const auto matches = [key](const cJSON* member) { return member->string != nullptr && key == member->string; };
    for (const cJSON* member = next_; member != nullptr; member = member->next) {
        if (matches(member)) {
            next_ = member->next;
            return JsonValue(member);
        }
    }
    for (const cJSON* member = first_; member != next_; member = member->next) {
        if (matches(member)) {
            next_ = member->next;
            return JsonValue(member);
        }
    }
    return JsonValue();
}

JsonValue JsonValue::at(size_t index) const {
    if (!isArray()) {
        return JsonValue();
    }
    const cJSON* child = node_->child;
    for (; child != nullptr && index > 0; --index) {
        child = child->next;
    }
    // An index past the end has run child down to null, which makes the value absent.
    return JsonValue(child);
}

// Counts by walking the list, so each call costs time in proportion to the length.
size_t JsonValue::size() const {
    if (!isArray() && !isObject()) {
        return 0;
    }
    size_t count = 0;
    for (const cJSON* child = node_->child; child != nullptr; child = child->next) {
        ++count;
    }
    return count;
}

int64_t JsonValue::toInt64(int64_t fallback) const {
    if (node_ == nullptr) {
        return fallback;
    }
    if (cJSON_IsNumber(node_)) {
        return support::truncateToInt64(node_->valuedouble);
    }
    // A text without leading digits reads as 0, not as the fallback.
    if (isString()) {
        return parseDecimalInt64(node_->valuestring);
    }
    if (cJSON_IsBool(node_)) {
        return cJSON_IsTrue(node_) ? 1 : 0;
    }
    return fallback;
}

int32_t JsonValue::toInt32(int32_t fallback) const {
    // Saturates instead of wrapping: 3000000000 reads as 2147483647.
    return support::saturateTo<int32_t>(toInt64(fallback));
}

double JsonValue::toDouble(double fallback) const {
    if (node_ == nullptr) {
        return fallback;
    }
    if (cJSON_IsNumber(node_)) {
        return node_->valuedouble;
    }
    if (isString()) {
        double value = fallback;
        const std::string_view text = node_->valuestring;
        // On failure from_chars leaves value alone, so the fallback stands. Unlike the integer
        // reader it accepts no leading space or plus sign.
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    if (cJSON_IsBool(node_)) {
        return cJSON_IsTrue(node_) ? 1 : 0;
    }
    return fallback;
}

std::string JsonValue::toString() const {
    if (isString()) {
        return node_->valuestring;
    }
    if (isNumber()) {
        const double value = node_->valuedouble;
        // Below this bound a double holds whole numbers exactly, so 5.0 becomes "5"; 2.5 and
        // larger magnitudes go through fmt.
        if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
            return std::to_string(static_cast<int64_t>(value));
        }
        return fmt::format("{}", value);
    }
    return {};
}

JsonValue::Iterator& JsonValue::Iterator::operator++() {
    // Stepping past the end stays at the end.
    node_ = node_ != nullptr ? node_->next : nullptr;
    return *this;
}

JsonValue::Iterator JsonValue::begin() const {
    return Iterator(isArray() || isObject() ? node_->child : nullptr);
}

// The view points into the tree and lives no longer than it does.
std::string_view JsonValue::key() const {
    return node_ != nullptr && node_->string != nullptr ? std::string_view(node_->string) : std::string_view();
}

void JsonDocument::Deleter::operator()(cJSON* tree) const {
    cJSON_Delete(tree);
}

JsonDocument JsonDocument::parse(std::string_view text) {
    JsonDocument document;
    // The length is passed along, so the text needs no terminating zero. The tree keeps its own
    // copies of the strings, and the text may go once this returns.
    document.tree_.reset(cJSON_ParseWithLength(text.data(), text.size()));
    return document;
}
