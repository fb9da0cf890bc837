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
extern "C" bool hostClaimSoleCopy() {
    return sim::onClaimSoleCopy();
}
extern "C" void hostReleaseSoleCopy() {
    sim::onReleaseSoleCopy();
}
extern "C" uint32_t hostTickCount() {
    return sim::tick();
}

// The simulated clock read as a time of day, from midnight at tick 0, so that a log's stamps tell
// the simulated time: a flight of a minute spans a minute of stamps however long it takes to run.
extern "C" TimeOfDay hostTimeOfDay() {
    const uint32_t ms = sim::tick();
    return {static_cast<uint16_t>(ms / 3600000 % 24), static_cast<uint16_t>(ms / 60000 % 60),
            static_cast<uint16_t>(ms / 1000 % 60), static_cast<uint16_t>(ms % 1000)};
}
