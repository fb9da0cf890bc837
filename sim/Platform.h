#pragma once

// What differs between running the plug-in's code linked into a Linux program and running the
// real Aerostat.asi under Wine.

#include <cstdint>

namespace sim {

// Loads the plug-in the way the host does, so that its library entry runs on records at their
// load values, and unloads it.
void loadPlugin();
void unloadPlugin();

// A second copy of the plug-in, as a player's second download "Aerostat (1).asi": under Wine a
// copy of the DLL's file loaded as a module of its own, on Linux the linked code's library entry
// for another module. Loaded while the first is not, it starts from the load values too.
void loadPluginCopy();
void unloadPluginCopy();

// Lets time pass for the key table: the simulated clock on Linux, real time under Wine (where
// the plug-in reads the system's own tick count).
void advanceClock(uint32_t milliseconds);

} // namespace sim
