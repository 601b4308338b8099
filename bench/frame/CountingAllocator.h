// Counts the heap allocations made through operator new on the thread that turns counting on. Other
// threads (the local server, the transport) are never counted.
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

}  // namespace bench
