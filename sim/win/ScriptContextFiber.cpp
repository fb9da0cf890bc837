// The script as a fiber of the replay program's main thread, the way the host runs scripts:
// runFrame switches to it and its scriptWait switches back.

#include "sim/ScriptContext.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sim::context {
namespace {

void* driverFiber = nullptr;
void* scriptFiber = nullptr;
ScriptEntry scriptEntry = nullptr;

void WINAPI runScript(void*) {
    scriptEntry();
    // A script entry does not return; should one, hand control back for good.
    for (;;) {
        SwitchToFiber(driverFiber);
    }
}

} // namespace

void start(ScriptEntry entry) {
    stop();
    if (!driverFiber) {
        driverFiber = ConvertThreadToFiber(nullptr);
    }
    scriptEntry = entry;
    scriptFiber = CreateFiber(1 << 20, runScript, nullptr);
}

void resume() {
    SwitchToFiber(scriptFiber);
}

void yieldToHost() {
    SwitchToFiber(driverFiber);
}

void stop() {
    if (scriptFiber) {
        DeleteFiber(scriptFiber);
        scriptFiber = nullptr;
    }
}

bool running() {
    return scriptFiber != nullptr;
}

} // namespace sim::context
