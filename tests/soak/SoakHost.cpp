// Takes the place of sim/HostBindingLinux.cpp in the soak program: every host function the
// plug-in imports is defined here, so the linker never pulls that file from the simulated host's
// library. The forwarding is the same; scriptWait is counted on the way, and the tick comes from
// an atomic clock, as the keyboard thread reads it while the driver advances it.

#include "tests/soak/SoakHost.h"

#include "host/HostApi.h"
#include "sim/SimHost.h"

#include <atomic>

namespace {

std::atomic<uint32_t> clockMs{0};
// Written on the script thread, read by the driver between frames: the hand-off orders them.
soak::WaitCount waitCount;

} // namespace

namespace soak {

WaitCount waits() {
    return waitCount;
}

void advanceClock(uint32_t milliseconds) {
    clockMs.fetch_add(milliseconds, std::memory_order_relaxed);
}

} // namespace soak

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
    ++waitCount.total;
    if (milliseconds != 0) {
        ++waitCount.nonZero;
    }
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
    return clockMs.load(std::memory_order_relaxed);
}
