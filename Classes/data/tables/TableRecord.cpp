/*
 * Turns attribute texts into the numbers that the readValue overloads store. Integers go through
 * the shared 64-bit parser, and readInt then clamps to 32 bits; floats are parsed here as double
 * and narrowed last, so the range check sees the unrounded value.
 */
#include "data/tables/TableRecord.h"

#include <charconv>
#include <limits>

#include "data/json/JsonValue.h"
#include "support/Numbers.h"

namespace tables {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

int64_t readInt64(std::string_view text) {
    return parseDecimalInt64(text);
}

int32_t readInt(std::string_view text) {
    return support::saturateTo<int32_t>(parseDecimalInt64(text));
}

float readFloat(std::string_view text) {
    text = skipBlanks(text);
    // std::from_chars accepts neither leading blanks nor a plus sign, so " +2.5" must lose both
    // first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value != value) {
        return 0;
    }
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) {
        return static_cast<float>(kMax);
    }
    if (value < -kMax) {
        return static_cast<float>(-kMax);
    }
    return static_cast<float>(value);
}

}  // namespace tables
