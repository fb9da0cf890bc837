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
HANDLE heldFile = INVALID_HANDLE_VALUE;

[[noreturn]] void cannotHold(const char* what) {
    std::fprintf(stderr, "%s failed (error %lu)\n", what, GetLastError());
    ExitProcess(3);
}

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

// Opened for writing and shared with nobody: the plug-in's attempts to open it fail as they do
// while an editor holds the file.
void holdFile(const std::filesystem::path& file) {
    heldFile = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (heldFile == INVALID_HANDLE_VALUE) {
        cannotHold("holdFile");
    }
}

void writeHeldFile(std::string_view bytes) {
    DWORD written = 0;
    if (!WriteFile(heldFile, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        cannotHold("writeHeldFile");
    }
}

void letHeldFileGo() {
    CloseHandle(heldFile);
    heldFile = INVALID_HANDLE_VALUE;
}

} // namespace sim
