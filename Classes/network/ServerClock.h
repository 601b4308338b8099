// The server clock. Every answer of the API server carries its time; the client keeps the offset between
// the device clock and that time, and every count-down and timer compares against the corrected time.
#pragma once

#include <cstdint>

// Device clock minus server clock, in seconds, as of the last answer.
inline std::int64_t ex_nInterval = 0;

// The device clock: whole seconds since 1970-01-01 UTC, not corrected.
std::int64_t deviceTime();

// Takes the server time of an answer, sets the offset and returns the device time.
std::int64_t time_interval(std::int64_t serverTime);

// The current time on the server clock.
std::int64_t time_error_adjustment();
