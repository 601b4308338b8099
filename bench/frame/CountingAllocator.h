// The bench's global operator new and delete: it counts the allocations made on a thread while that thread
// counts, and keeps the bytes in use through operator new on every thread.
#pragma once

#include <cstddef>

namespace bench {

struct AllocationCount {
    std::size_t allocations = 0;
    std::size_t bytes = 0;
};

// Starts counting on this thread from zero.
void startCounting();
// Stops counting on this thread and returns what was counted since the start.
AllocationCount stopCounting();

// The bytes allocated through operator new and not yet deleted, on every thread.
std::size_t liveBytes();

}  // namespace bench
