/*
 * Replaces the program's global operator new and delete to count allocations per thread and sum
 * the live bytes over all threads. The new operators go through allocate, which books the request
 * and stores its size in a header before the caller's memory; the delete operators go through
 * release, which reads that size back and takes it off the sum. Both sides have to arrive at the
 * same alignment, as it decides how far before the pointer the block starts.
 */
#include "CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
namespace {

thread_local bool counting = false;
thread_local AllocationCount counted;
// Constant-initialised, so it is ready for allocations made by static objects before main.
std::atomic<std::size_t> live{0};

// With FRAME_BENCH_TRACE set, each counted allocation prints where it was made.
const bool tracing = std::getenv("FRAME_BENCH_TRACE") != nullptr;

void trace() {
    // Off during the capture, so that an allocation made by the capture itself is neither counted
    // nor traced in turn.
    counting = false;
    void* frames[16];
    const int depth = backtrace(frames, 16);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "--\n", 3);
    counting = true;
}

void note(std::size_t size) {
    live.fetch_add(size, std::memory_order_relaxed);
    if (counting) {
        ++counted.allocations;
        counted.bytes += size;
        if (tracing) {
            trace();
        }
    }
}

// Each block starts with a header that holds its size, as wide as the block's alignment.
std::size_t headerFor(std::size_t alignment) {
    return std::max<std::size_t>(alignment, 2 * sizeof(std::size_t));
}

void* allocate(std::size_t size, std::size_t alignment) {
    note(size);
    const std::size_t header = headerFor(alignment);
    // Rounded up because aligned_alloc wants a multiple of the alignment: 100 bytes at alignment
    // 64 get a header of 64 and (64 + 100 + 63) / 64 * 64 = 192 bytes in all.
    const std::size_t total = (header + size + alignment - 1) / alignment * alignment;
    auto* block = static_cast<unsigned char*>(
        alignment <= alignof(std::max_align_t) ? std::malloc(total) : std::aligned_alloc(alignment, total));
    if (block == nullptr) {
        // The size was added before the block was obtained, so a failure takes it off again.
        live.fetch_sub(size, std::memory_order_relaxed);
        throw std::bad_alloc();
    }
    // The size fills the last size_t of the header, right before the caller's memory, so release
    // finds it whatever the header's width.
    reinterpret_cast<std::size_t*>(block + header)[-1] = size;
    return block + header;
}

void release(void* memory, std::size_t alignment) noexcept {
    if (memory == nullptr) {
        return;
    }
    auto* start = static_cast<unsigned char*>(memory);
    live.fetch_sub(reinterpret_cast<std::size_t*>(start)[-1], std::memory_order_relaxed);
    std::free(start - headerFor(alignment));
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

void startCounting() {
    counted = {};
    counting = true;
}

AllocationCount stopCounting() {
    counting = false;
    return counted;
}

// The sum of the sizes asked for; headers and rounding are left out.
std::size_t liveBytes() {
    return live.load(std::memory_order_relaxed);
}

}  // namespace bench

void* operator new(std::size_t size) {
    return bench::allocate(size, bench::kPlain);
}
void* operator new[](std::size_t size) {
    return bench::allocate(size, bench::kPlain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // allocate reports failure by throwing, which this form has to turn into null.
    try {
        return bench::allocate(size, bench::kPlain);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::allocate(size, bench::kPlain);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    // The alignment is raised to at least kPlain here and in the matching deletes, so both work
    // out the same header.
    return bench::allocate(size, std::max(bench::kPlain, static_cast<std::size_t>(alignment)));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::allocate(size, std::max(bench::kPlain, static_cast<std::size_t>(alignment)));
}
void operator delete(void* memory) noexcept {
    bench::release(memory, bench::kPlain);
}
void operator delete[](void* memory) noexcept {
    bench::release(memory, bench::kPlain);
}
// The size passed in is not needed, as the header holds it.
void operator delete(void* memory, std::size_t) noexcept {
    bench::release(memory, bench::kPlain);
}
void operator delete[](void* memory, std::size_t) noexcept {
    bench::release(memory, bench::kPlain);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    bench::release(memory, bench::kPlain);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    bench::release(memory, bench::kPlain);
}
void operator delete(void* memory, std::align_val_t alignment) noexcept {
    bench::release(memory, std::max(bench::kPlain, static_cast<std::size_t>(alignment)));
}
void operator delete[](void* memory, std::align_val_t alignment) noexcept {
    bench::release(memory, std::max(bench::kPlain, static_cast<std::size_t>(alignment)));
}
void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
    bench::release(memory, std::max(bench::kPlain, static_cast<std::size_t>(alignment)));
}
void operator delete[](void* memory, std::size_t, std::align_val_t alignment) noexcept {
    bench::release(memory, std::max(bench::kPlain, static_cast<std::size_t>(alignment)));
}
