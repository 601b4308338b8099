#include "CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace bench {
namespace {

thread_local bool counting = false;
thread_local AllocationCount counted;

// With FRAME_BENCH_TRACE set, each counted allocation prints where it was made.
const bool tracing = std::getenv("FRAME_BENCH_TRACE") != nullptr;

void trace() {
    counting = false;
    void* frames[16];
    const int depth = backtrace(frames, 16);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "--\n", 3);
    counting = true;
}

void* allocate(std::size_t size) {
    if (counting) {
        ++counted.allocations;
        counted.bytes += size;
        if (tracing) {
            trace();
        }
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting) {
        ++counted.allocations;
        counted.bytes += size;
    }
    const std::size_t align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void startCounting() {
    counted = {};
    counting = true;
}

AllocationCount stopCounting() {
    counting = false;
    return counted;
}

}  // namespace bench

void* operator new(std::size_t size) {
    return bench::allocate(size);
}
void* operator new[](std::size_t size) {
    return bench::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::allocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
