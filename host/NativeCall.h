#pragma once

// The one way the plug-in calls a game native: nativeInit, one nativePush64 per argument,
// nativeCall, and the result read at once from the host's result storage. The helper, the
// encoding and the decoding are defined here, inline: they run a few dozen times a frame, and out
// of line they cost more than the host calls they wrap (each call's words would go through
// memory and a loop instead of straight to the host).

#include "host/GameTypes.h"
#include "host/HostApi.h"
#include "host/Natives.h"

#include <bit>
#include <cstdint>
#include <initializer_list>

// A float as the host carries it: its bit pattern in the low half of a zeroed word.
constexpr uint64_t encodeFloat(float value) {
    return std::bit_cast<uint32_t>(value);
}

constexpr float decodeFloat(uint64_t word) {
    return std::bit_cast<float>(static_cast<uint32_t>(word));
}

// One argument as the host wants it: a zeroed 64-bit word with 32-bit values in its low half
// (so -1 is 0x00000000FFFFFFFF), floats as their bit pattern, strings and out-parameters as
// addresses.
struct NativeArg {
    uint64_t word;

    NativeArg(int32_t value) : word(static_cast<uint32_t>(value)) {}
    NativeArg(uint32_t value) : word(value) {}
    NativeArg(bool value) : word(value ? 1u : 0u) {}
    NativeArg(float value) : word(encodeFloat(value)) {}
    // A NUL-terminated text that outlives the call.
    NativeArg(const char* text) : word(reinterpret_cast<uintptr_t>(text)) {}
    // A slot the game may write through (see callNativeOnHandle).
    NativeArg(uint64_t* slot) : word(reinterpret_cast<uintptr_t>(slot)) {}
};

// A view of the host's result storage, decoded by the caller's expected type.
struct NativeResult {
    const uint64_t* storage;

    int32_t asInt() const { return static_cast<int32_t>(storage[0]); }
    bool asBool() const { return asInt() != 0; }
    float asFloat() const { return decodeFloat(storage[0]); }
    // x, y, z each in the low half of its own 64-bit word.
    Vector3 asVector() const {
        return {decodeFloat(storage[0]), decodeFloat(storage[1]), decodeFloat(storage[2])};
    }
    const char* asText() const {
        return reinterpret_cast<const char*>(static_cast<uintptr_t>(storage[0]));
    }
};

inline NativeResult callNative(NativeHash hash, std::initializer_list<NativeArg> args = {}) {
    hostNativeInit(static_cast<uint64_t>(hash));
    for (const NativeArg& arg : args) {
        hostNativePush64(arg.word);
    }
    return NativeResult{hostNativeCall()};
}

// A native that takes the address of a handle and may write it back. How wide the game's write
// is, nobody says: through the address of a 32-bit field, a 64-bit write would clear the field
// beside it. So the game gets a 64-bit slot of the plug-in's own, holding the handle with a zero
// upper half, and the handle is set from the slot's low half after the call.
inline void callNativeOnHandle(NativeHash hash, Handle& handle) {
    uint64_t slot = static_cast<uint32_t>(handle);
    callNative(hash, {&slot});
    handle = static_cast<Handle>(static_cast<uint32_t>(slot));
}
