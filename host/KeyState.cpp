#include "host/KeyState.h"

#include "host/HostApi.h"

KeyStateTable keyStateTable;

namespace {

bool isTrackedKey(int64_t key) {
    return key >= 0 && key < keyCodeCount;
}

void storeRecord(KeyRecord& record, uint32_t timeMs, uint32_t altDown, uint32_t wasDown,
                 uint32_t keyUp) {
    record.timeMs.store(timeMs, std::memory_order_relaxed);
    record.altDown.store(altDown, std::memory_order_relaxed);
    record.wasDown.store(wasDown, std::memory_order_relaxed);
    record.keyUp.store(keyUp, std::memory_order_relaxed);
}

} // namespace

void onKeyboardMessage(uint32_t key, uint16_t, uint8_t, int32_t, int32_t isAltDown,
                       int32_t wasDownBefore, int32_t isUpNow) {
    if (!isTrackedKey(key)) {
        return;
    }
    storeRecord(keyStateTable[key], hostTickCount(), static_cast<uint32_t>(isAltDown),
                static_cast<uint32_t>(wasDownBefore), static_cast<uint32_t>(isUpNow));
}

bool keyJustReleased(int32_t key) {
    if (!isTrackedKey(key)) {
        return false;
    }
    const KeyRecord& record = keyStateTable[static_cast<uint32_t>(key)];
    // The tick count wraps after about 49.7 days. Measuring the time elapsed since the message,
    // in wrapping unsigned arithmetic, keeps a release just before the wrap inside its window;
    // comparing the clock against a wrapped window end would drop it. The message time is read
    // before the clock, so a message stored meanwhile cannot look as if it came from the future.
    const uint32_t releasedAt = record.timeMs.load(std::memory_order_relaxed);
    const uint32_t elapsed = hostTickCount() - releasedAt;
    return elapsed < releaseWindowMs && record.keyUp.load(std::memory_order_relaxed) != 0;
}

void resetKeyRecord(int32_t key) {
    if (isTrackedKey(key)) {
        storeRecord(keyStateTable[static_cast<uint32_t>(key)], 0, 0, 0, 0);
    }
}
