#include "host/NativeCall.h"

#include "host/HostApi.h"

#include <bit>

uint64_t encodeFloat(float value) {
    return std::bit_cast<uint32_t>(value);
}

float decodeFloat(uint64_t word) {
    return std::bit_cast<float>(static_cast<uint32_t>(word));
}

NativeArg::NativeArg(float value) : word(encodeFloat(value)) {}

NativeArg::NativeArg(const char* text) : word(reinterpret_cast<uintptr_t>(text)) {}

NativeArg::NativeArg(Handle* variable) : word(reinterpret_cast<uintptr_t>(variable)) {}

int32_t NativeResult::asInt() const {
    return static_cast<int32_t>(storage[0]);
}

float NativeResult::asFloat() const {
    return decodeFloat(storage[0]);
}

Vector3 NativeResult::asVector() const {
    return {decodeFloat(storage[0]), decodeFloat(storage[1]), decodeFloat(storage[2])};
}

const char* NativeResult::asText() const {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(storage[0]));
}

NativeResult callNative(NativeHash hash, std::initializer_list<NativeArg> args) {
    hostNativeInit(static_cast<uint64_t>(hash));
    for (const NativeArg& arg : args) {
        hostNativePush64(arg.word);
    }
    return NativeResult{hostNativeCall()};
}
