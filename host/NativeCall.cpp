/*
 * Runs one native call: the hash first, each argument word in order, then the host's result view.
 */
#include "host/NativeCall.h"

#include "host/HostApi.h"

NativeResult callNative(NativeHash hash, std::initializer_list<NativeArg> args) {
    hostNativeInit(static_cast<uint64_t>(hash));
    for (const NativeArg& arg : args) {
        hostNativePush64(arg.word);
    }
    return NativeResult{hostNativeCall()};
}
