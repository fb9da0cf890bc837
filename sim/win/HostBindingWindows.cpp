// Under Wine the plug-in is the real DLL: it reaches the simulated host through the stand-in
// ScriptHookRDR2.dll, which this binding installs before the plug-in is loaded.

#include "sim/Platform.h"
#include "sim/SimHost.h"
#include "sim/win/FakeHostTable.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

namespace sim {
namespace {

HMODULE plugin = nullptr;
HMODULE pluginCopy = nullptr;

std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/") + 1);
}

// Aerostat.asi as the replay program finds it: beside the program.
std::string pluginFile() {
    char program[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    return folderOf(std::string(program, length)) + "Aerostat.asi";
}

// The copy goes to the working folder, as the replay leaves every file it makes there.
std::string pluginCopyFile() {
    char folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    return std::string(folder, length) + "\\Aerostat (1).asi";
}

HMODULE loadOrExit(const std::string& file) {
    HMODULE module = LoadLibraryA(file.c_str());
    if (!module) {
        std::fprintf(stderr, "cannot load %s (error %lu)\n", file.c_str(), GetLastError());
        ExitProcess(3);
    }
    return module;
}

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
    plugin = loadOrExit(pluginFile());
}

void unloadPlugin() {
    if (plugin) {
        FreeLibrary(plugin);
        plugin = nullptr;
    }
}

void loadPluginCopy() {
    installHost();
    const std::string copy = pluginCopyFile();
    if (!CopyFileA(pluginFile().c_str(), copy.c_str(), FALSE)) {
        std::fprintf(stderr, "cannot copy Aerostat.asi to %s (error %lu)\n", copy.c_str(),
                     GetLastError());
        ExitProcess(3);
    }
    pluginCopy = loadOrExit(copy);
}

void unloadPluginCopy() {
    if (pluginCopy) {
        FreeLibrary(pluginCopy);
        pluginCopy = nullptr;
        DeleteFileA(pluginCopyFile().c_str());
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
