#pragma once

#include <cstdint>

// The reasons the operating system gives the library entry (the Windows values).
enum class LibraryEvent : uint32_t {
    processDetach = 0,
    processAttach = 1,
    threadAttach = 2,
    threadDetach = 3,
};

// Registers the script and the keyboard callback on process attach and unregisters both, in
// the same order, on detach; nothing for threads. Always succeeds. Unloading deletes no game
// object. One copy of the plug-in runs per process: a copy attached while another holds the
// claim (hostClaimSoleCopy) registers nothing, and unregisters nothing when it is detached.
bool onLibraryEvent(void* module, LibraryEvent event);

// The entry's record back to its value at library load (for the simulated host, whose program
// keeps one image of the plug-in across loads).
void forgetRegistration();
