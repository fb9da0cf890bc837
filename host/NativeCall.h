#pragma once

// The one way the plug-in calls a game native: nativeInit, one nativePush64 per argument,
// nativeCall, and the result read at once from the host's result storage.

#include "host/GameTypes.h"
#include "host/Natives.h"

#include <cstdint>
#include <initializer_list>

// One argument as the host wants it: a zeroed 64-bit word with 32-bit values in its low half
// (so -1 is 0x00000000FFFFFFFF), floats as their bit pattern, strings and out-parameters as
// addresses.
struct NativeArg {
    uint64_t word;

    NativeArg(int32_t value) : word(static_cast<uint32_t>(value)) {}
    NativeArg(uint32_t value) : word(value) {}
    NativeArg(bool value) : word(value ? 1u : 0u) {}
    NativeArg(float value);
    NativeArg(const char* text); // a NUL-terminated text that outlives the call
    NativeArg(Handle* variable); // the game may rewrite the handle in place
};

// A view of the host's result storage, decoded by the caller's expected type.
struct NativeResult {
    const uint64_t* storage;

    int32_t asInt() const;
    bool asBool() const { return asInt() != 0; }
    float asFloat() const;
    Vector3 asVector() const; // x, y, z each in the low half of its own 64-bit word
    const char* asText() const;
};

NativeResult callNative(NativeHash hash, std::initializer_list<NativeArg> args = {});

// A float as the host carries it: its bit pattern in the low half of a zeroed word.
uint64_t encodeFloat(float value);
float decodeFloat(uint64_t word);
