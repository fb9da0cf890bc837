// Replaces the global operator new to count allocations; everything else is the C library's.

#include "bench/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough: only the count matters, never its order against other memory.
std::atomic<uint64_t> allocations{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request still gets a block, and a failed malloc throws bad_alloc instead of
    // returning null.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

} // namespace

uint64_t heapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Every block came from malloc through allocate, so each delete form frees it, the sized forms
// ignoring the size.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
