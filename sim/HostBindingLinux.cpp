// On Linux the plug-in links straight against the simulated host.

#include "sim/SimHost.h"

extern "C" void hostScriptRegister(void* module, ScriptEntry entry) {
    sim::onScriptRegister(module, entry);
}
extern "C" void hostScriptUnregister(void* module) {
    sim::onScriptUnregister(module);
}
extern "C" void hostKeyboardHandlerRegister(KeyboardHandler handler) {
    sim::onKeyboardHandlerRegister(handler);
}
extern "C" void hostKeyboardHandlerUnregister(KeyboardHandler handler) {
    sim::onKeyboardHandlerUnregister(handler);
}
extern "C" void hostScriptWait(uint32_t milliseconds) {
    sim::onScriptWait(milliseconds);
}
extern "C" void hostNativeInit(uint64_t hash) {
    sim::onNativeInit(hash);
}
extern "C" void hostNativePush64(uint64_t word) {
    sim::onNativePush64(word);
}
extern "C" uint64_t* hostNativeCall() {
    return sim::onNativeCall();
}
extern "C" uint32_t hostTickCount() {
    return sim::tick();
}
