// The GL driver keeps what it allocates while a context is made and for its first draw for the life of the
// process, some of it in code that it unloads at exit, where the leak checker can no longer name it. A
// DriverAllocations on the stack leaves what is allocated in its lifetime uncounted; everything drawn
// afterwards is counted. Without the address sanitizer it does nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

class DriverAllocations {
  public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace eng
