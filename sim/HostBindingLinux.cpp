// On Linux the plug-in links straight against the simulated host.

#include "sim/SimHost.h"

#include <chrono>
#include <ctime>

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

// The real local time: the log's stamps are checked for their form, not their value.
extern "C" TimeOfDay hostTimeOfDay() {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    return {static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
            static_cast<uint16_t>(local.tm_sec),
            static_cast<uint16_t>(milliseconds.count() % 1000)};
}
