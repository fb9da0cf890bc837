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

namespace sim {
namespace {
// Their addresses stand for the module handles of the plug-in and of its copy.
int moduleTag;
int copyModuleTag;
bool pluginLoaded = false;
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

} // namespace sim
