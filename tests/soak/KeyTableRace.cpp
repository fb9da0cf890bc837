// The key table as the host uses it: the keyboard callback writing slots from its own thread as
// fast as it can, while the script loop tests the spawn key and clears its slot, and looks at
// others. Built with ThreadSanitizer, any unordered access to a slot is a report and a failure.
// The table takes no lock: a slot may mix two messages, which the window and the reset tolerate.

#include "host/KeyState.h"

#include "tests/soak/CheckTally.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

std::atomic<uint32_t> clockMs{0};

constexpr int32_t spawnKey = 186;
constexpr int minimumPasses = 1000000;

// Every key code, the ignored ones from 255 up included, the spawn key most often.
void hammerKeys(const std::atomic<bool>& stop, std::atomic<uint64_t>& sent) {
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> anyKey(0, 300);
    while (!stop.load(std::memory_order_relaxed)) {
        const uint32_t key = random() % 4 == 0 ? static_cast<uint32_t>(spawnKey) : anyKey(random);
        const auto flags = random();
        onKeyboardMessage(key, 1, 0, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1,
                          (flags >> 3) & 1);
        sent.fetch_add(1, std::memory_order_relaxed);
    }
}

struct LoopCount {
    int passes = 0;
    int hits = 0; // releases of the spawn key seen and cleared
};

// What the script loop does once a pass, plus a look at another slot, cleared too when released.
// At least minimumPasses passes, and on until the keyboard has sent as many messages.
LoopCount runLoop(const std::atomic<uint64_t>& sent) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> anyKey(-5, 300);
    LoopCount count;
    for (; count.passes < minimumPasses || sent.load(std::memory_order_relaxed) < minimumPasses;
         ++count.passes) {
        if (keyJustReleased(spawnKey)) {
            resetKeyRecord(spawnKey);
            ++count.hits;
        }
        const int32_t other = anyKey(random);
        if (keyJustReleased(other)) {
            resetKeyRecord(other);
        }
        clockMs.fetch_add(count.passes % 16 == 0 ? 1 : 0, std::memory_order_relaxed);
    }
    return count;
}

} // namespace

extern "C" uint32_t hostTickCount() {
    return clockMs.load(std::memory_order_relaxed);
}

int main() {
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> sent{0};
    std::thread keyboard(hammerKeys, std::cref(stop), std::ref(sent));
    const LoopCount count = runLoop(sent);
    stop = true;
    keyboard.join();

    // One thread again: the table still behaves.
    CheckTally tally;
    tally.expect(count.hits > 0, "the loop saw releases of the spawn key while the keyboard wrote");
    onKeyboardMessage(spawnKey, 1, 0, 0, 0, 1, 1);
    tally.expect(keyJustReleased(spawnKey), "a fresh release is seen");
    resetKeyRecord(spawnKey);
    tally.expect(!keyJustReleased(spawnKey), "a cleared slot is not seen again");
    tally.expect(!keyJustReleased(255) && !keyJustReleased(-1), "codes outside 0 to 254 never are");
    std::printf("%llu messages, %d passes, %d releases seen\n",
                static_cast<unsigned long long>(sent.load()), count.passes, count.hits);
    std::printf("%d passed, %d failed\n", tally.checked - tally.failed, tally.failed);
    return tally.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
