// Under Wine the plug-in is the real DLL: it reaches the simulated host through the stand-in
// ScriptHookRDR2.dll, which this binding installs before the plug-in is loaded.

#include "sim/Platform.h"
#include "sim/SimHost.h"
#include "sim/win/FakeHostTable.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

namespace sim {
namespace {

HMODULE plugin = nullptr;

void installHost() {
    HMODULE host = LoadLibraryA("ScriptHookRDR2.dll");
    auto install = host ? reinterpret_cast<FakeHostInstall>(
                              reinterpret_cast<void*>(GetProcAddress(host, "fakeHostInstall")))
                        : nullptr;
    if (!install) {
        std::fprintf(stderr, "cannot load the stand-in ScriptHookRDR2.dll\n");
        ExitProcess(3);
    }
    static const FakeHostTable table = {onScriptRegister,
                                        onScriptUnregister,
                                        onKeyboardHandlerRegister,
                                        onKeyboardHandlerUnregister,
                                        onScriptWait,
                                        onNativeInit,
                                        onNativePush64,
                                        onNativeCall};
    install(&table);
}

} // namespace

void loadPlugin() {
    installHost();
    plugin = LoadLibraryA("Aerostat.asi");
    if (!plugin) {
        std::fprintf(stderr, "cannot load Aerostat.asi (error %lu)\n", GetLastError());
        ExitProcess(3);
    }
}

void unloadPlugin() {
    if (plugin) {
        FreeLibrary(plugin);
        plugin = nullptr;
    }
}

void advanceClock(uint32_t milliseconds) {
    Sleep(milliseconds);
}

} // namespace sim
