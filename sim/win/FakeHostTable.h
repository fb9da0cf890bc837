#pragma once

// What the replay program hands the stand-in host: one function per host export.

#include "host/HostApi.h"

struct FakeHostTable {
    void (*scriptRegister)(void* module, ScriptEntry entry);
    void (*scriptUnregister)(void* module);
    void (*keyboardHandlerRegister)(KeyboardHandler handler);
    void (*keyboardHandlerUnregister)(KeyboardHandler handler);
    void (*scriptWait)(uint32_t milliseconds);
    void (*nativeInit)(uint64_t hash);
    void (*nativePush64)(uint64_t word);
    uint64_t* (*nativeCall)();
};

using FakeHostInstall = void (*)(const FakeHostTable* table);
