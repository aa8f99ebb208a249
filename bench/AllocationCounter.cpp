/*
 * Replaces the global allocation and deallocation operators of the process with versions on top of
 * malloc, aligned_alloc and free, and counts allocations on the way. The throwing forms go through
 * Allocate, the nothrow ones straight to TryAllocate, so both share one counter. A benchmark reads
 * the count after its warm-up and hands it back at the end to get an average for each iteration.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because any thread of the process may allocate. The count only grows; deallocations do
// not lower it.
std::atomic<std::size_t> allocations{0};

// Every replaceable form is replaced, so that nothing allocated by the sanitizer's own operator new
// is ever handed to free() here (the standard library uses the nothrow form for temporary buffers).
void* TryAllocate(std::size_t size, std::size_t alignment = 0) noexcept {
    // Counted before the memory is requested, so a failed attempt counts too.
    ++allocations;
    // malloc may answer a size of 0 with null, which Allocate would take for exhausted memory and
    // turn into bad_alloc.
    const std::size_t bytes = size == 0 ? 1 : size;
    // The default alignment of 0 also ends up here, since malloc's memory already suits every
    // fundamental type.
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(bytes);
    }
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 163 / 64 * 64 = 128.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (void* memory = TryAllocate(size, alignment)) {
        return memory;
    }
    throw std::bad_alloc();
}

std::size_t Bytes(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

} // namespace

namespace bench {

std::size_t AllocationCount() {
    return allocations.load();
}

benchmark::Counter AllocationsPerIteration(std::size_t allocationsBefore) {
    // The library divides the difference by the iterations run: 600 allocations over 300
    // iterations show as 2.
    return benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore),
                              benchmark::Counter::kAvgIterations);
}

} // namespace bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, Bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, Bytes(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryAllocate(size, Bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryAllocate(size, Bytes(alignment));
}

// One free serves every form below, as it takes memory of both malloc and aligned_alloc and
// ignores null.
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
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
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
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
