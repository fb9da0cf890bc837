/*
 * Replaces the global operator new and delete so that a test can set a byte ceiling. Requests
 * above the ceiling are counted and refused with std::bad_alloc. Other requests go to malloc and
 * are released with free. The ceiling and the count are relaxed atomics shared by the setters, the
 * reader and operator new.
 */
#include "tests/host/RefusedAllocations.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::atomic<std::size_t> largestAllowed{std::numeric_limits<std::size_t>::max()};
std::atomic<uint64_t> refused{0};

} // namespace

void refuseAllocationsAbove(std::size_t bytes) {
    largestAllowed.store(bytes, std::memory_order_relaxed);
}

void allowEveryAllocation() {
    largestAllowed.store(std::numeric_limits<std::size_t>::max(), std::memory_order_relaxed);
}

uint64_t refusedAllocations() {
    return refused.load(std::memory_order_relaxed);
}

// The array forms and the nothrow forms of the standard library come through here.
void* operator new(std::size_t size) {
    if (size > largestAllowed.load(std::memory_order_relaxed)) {
        refused.fetch_add(1, std::memory_order_relaxed);
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would be taken as failure and throw, so a zero-byte request
    // asks for one byte instead.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
