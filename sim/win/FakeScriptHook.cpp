// The stand-in ScriptHookRDR2.dll: each export forwards to the simulated host inside the replay
// program, which installs itself before it loads the plug-in.

#include "sim/win/FakeHostTable.h"

namespace {
FakeHostTable table{};
}

extern "C" {

__declspec(dllexport) void fakeHostInstall(const FakeHostTable* installed) {
    table = *installed;
}

void fakeScriptRegister(void* module, ScriptEntry entry) {
    table.scriptRegister(module, entry);
}
void fakeScriptUnregister(void* module) {
    table.scriptUnregister(module);
}
void fakeKeyboardHandlerRegister(KeyboardHandler handler) {
    table.keyboardHandlerRegister(handler);
}
void fakeKeyboardHandlerUnregister(KeyboardHandler handler) {
    table.keyboardHandlerUnregister(handler);
}
void fakeScriptWait(uint32_t milliseconds) {
    table.scriptWait(milliseconds);
}
void fakeNativeInit(uint64_t hash) {
    table.nativeInit(hash);
}
void fakeNativePush64(uint64_t word) {
    table.nativePush64(word);
}
uint64_t* fakeNativeCall() {
    return table.nativeCall();
}
}
