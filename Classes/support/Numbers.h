// Conversions of numbers from outside that saturate where a plain cast would be undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace support {

// Truncates toward zero; NaN gives 0 and values beyond the 64-bit range give its limits.
inline int64_t truncateToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 9223372036854775807.0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

template <typename T>
T saturateTo(int64_t value) {
    if (value > std::numeric_limits<T>::max()) {
        return std::numeric_limits<T>::max();
    }
    if (value < std::numeric_limits<T>::min()) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

// a - b, held at the 64-bit limits where the difference would leave them.
inline int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return difference;
}

// a + b, held at the 64-bit limits where the sum would leave them.
inline int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return sum;
}

// Adds to a 32-bit count, held at the 32-bit limits.
inline void addSaturating(int32_t& count, int64_t amount) {
    count = saturateTo<int32_t>(saturatingAdd(count, amount));
}

}  // namespace support
