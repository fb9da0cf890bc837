// On Linux the plug-in's code is linked in: loading is its library entry, called directly, on
// records brought back to their load values.

#include "sim/PlatformLinux.h"

#include "config/Settings.h"
#include "host/Entry.h"
#include "host/KeyState.h"
#include "host/Records.h"
#include "host/ScriptMain.h"
#include "sim/Platform.h"
#include "sim/SimHost.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace sim {
namespace {
// Their addresses stand for the module handles of the plug-in and of its copy.
int moduleTag;
int copyModuleTag;
bool pluginLoaded = false;

struct HeldFile {
    int descriptor = -1;
    rlimit openFiles{}; // the limit before the file was held
};

HeldFile held;

[[noreturn]] void cannotHold(const char* what) {
    std::perror(what);
    std::abort();
}

// The lowest free descriptor number is the one the next open would take; with the limit there,
// every open fails until the limit goes back.
void refuseNewDescriptors() {
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowestFree < 0 || ::close(lowestFree) != 0 || getrlimit(RLIMIT_NOFILE, &held.openFiles)) {
        cannotHold("holdFile");
    }
    rlimit lowered = held.openFiles;
    lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
    if (setrlimit(RLIMIT_NOFILE, &lowered) != 0) {
        cannotHold("holdFile: setrlimit");
    }
}
} // namespace

void resetPluginRecords() {
    balloonSettings = BalloonSettings{};
    balloonSession = BalloonSession{};
    for (uint32_t key = 0; key < keyCodeCount; ++key) {
        resetKeyRecord(static_cast<int32_t>(key));
    }
    settingsDocument.clear();
    forgetScriptStarts();
    forgetRegistration();
}

void loadPlugin() {
    resetPluginRecords();
    pluginLoaded = true;
    onLibraryEvent(&moduleTag, LibraryEvent::processAttach);
}

void unloadPlugin() {
    onLibraryEvent(&moduleTag, LibraryEvent::processDetach);
    pluginLoaded = false;
}

// Both copies share this program's one image of the plug-in's records: the copy's own load
// values are the records' only while the first copy is not loaded.
void loadPluginCopy() {
    if (!pluginLoaded) {
        resetPluginRecords();
    }
    onLibraryEvent(&copyModuleTag, LibraryEvent::processAttach);
}

void unloadPluginCopy() {
    onLibraryEvent(&copyModuleTag, LibraryEvent::processDetach);
}

void advanceClock(uint32_t milliseconds) {
    advanceTick(milliseconds);
}

void holdFile(const std::filesystem::path& file) {
    held.descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (held.descriptor < 0) {
        cannotHold("holdFile");
    }
    refuseNewDescriptors();
}

void writeHeldFile(std::string_view bytes) {
    if (::write(held.descriptor, bytes.data(), bytes.size()) !=
        static_cast<ssize_t>(bytes.size())) {
        cannotHold("writeHeldFile");
    }
}

void letHeldFileGo() {
    ::close(held.descriptor);
    held.descriptor = -1;
    setrlimit(RLIMIT_NOFILE, &held.openFiles);
}

} // namespace sim
