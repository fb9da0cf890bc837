// On Linux the plug-in's code is linked in: loading is its library entry, called directly.

#include "host/Entry.h"
#include "sim/Platform.h"
#include "sim/SimHost.h"

namespace sim {
namespace {
int moduleTag; // its address stands for the module handle
}

void loadPlugin() {
    onLibraryEvent(&moduleTag, LibraryEvent::processAttach);
}

void unloadPlugin() {
    onLibraryEvent(&moduleTag, LibraryEvent::processDetach);
}

void advanceClock(uint32_t milliseconds) {
    advanceTick(milliseconds);
}

} // namespace sim
