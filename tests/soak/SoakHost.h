#pragma once

// The host functions of the soak: the simulated host's, with a count of the script's waits and a
// clock that the keyboard thread may read while the driver moves it on.

#include <cstdint>

namespace soak {

struct WaitCount {
    uint64_t total = 0;
    uint64_t nonZero = 0; // waits asked for with a time other than 0
};

WaitCount waits();
void advanceClock(uint32_t milliseconds);

} // namespace soak
