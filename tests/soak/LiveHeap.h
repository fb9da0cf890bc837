#pragma once

// What operator new has handed out and not yet taken back, over the whole program.

#include <cstdint>

namespace soak {

struct LiveHeap {
    int64_t blocks = 0;
    int64_t bytes = 0;
};

LiveHeap liveHeap();

} // namespace soak
