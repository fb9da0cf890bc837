#pragma once

// A replaced global operator new that can be told to refuse large requests, as a game process
// short of memory does. Only the programs that link it get it.

#include <cstddef>
#include <cstdint>

// From now on every request for more than the bytes given throws std::bad_alloc.
void refuseAllocationsAbove(std::size_t bytes);
void allowEveryAllocation();

// How many requests have been refused since the program started.
uint64_t refusedAllocations();
