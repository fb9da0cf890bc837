#pragma once

// The last keyboard message seen for each key code, written by the host's keyboard path and
// read by the script loop, which watches one key.

#include <array>
#include <atomic>
#include <cstdint>

// Each field is one aligned 32-bit value stored on its own; a reader may see fields of two
// different messages in one slot, which the short window and the reset after a hit tolerate.
struct KeyRecord {
    std::atomic<uint32_t> timeMs{0};
    std::atomic<uint32_t> altDown{0};
    std::atomic<uint32_t> wasDown{0};
    std::atomic<uint32_t> keyUp{0};
};

constexpr uint32_t keyCodeCount = 255; // codes 0 to 254; 255 and above are ignored
constexpr uint32_t releaseWindowMs = 100;

using KeyStateTable = std::array<KeyRecord, keyCodeCount>;
extern KeyStateTable keyStateTable;

// The keyboard callback handed to the host.
void onKeyboardMessage(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t isExtended,
                       int32_t isAltDown, int32_t wasDownBefore, int32_t isUpNow);

// True when the key was let go less than releaseWindowMs ago. Codes outside 0 to 254 never are.
bool keyJustReleased(int32_t key);

// Forgets the key's last message, so that one release is acted on once.
void resetKeyRecord(int32_t key);
