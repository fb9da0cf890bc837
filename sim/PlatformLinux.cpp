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
int moduleTag; // its address stands for the module handle
}

void resetPluginRecords() {
    balloonSettings = BalloonSettings{};
    balloonSession = BalloonSession{};
    for (uint32_t key = 0; key < keyCodeCount; ++key) {
        resetKeyRecord(static_cast<int32_t>(key));
    }
    settingsDocument.clear();
    forgetScriptStarts();
}

void loadPlugin() {
    resetPluginRecords();
    onLibraryEvent(&moduleTag, LibraryEvent::processAttach);
}

void unloadPlugin() {
    onLibraryEvent(&moduleTag, LibraryEvent::processDetach);
}

void advanceClock(uint32_t milliseconds) {
    advanceTick(milliseconds);
}

} // namespace sim
