#pragma once

// What differs between running the plug-in's code linked into a Linux program and running the
// real Aerostat.asi under Wine.

#include <cstdint>
#include <filesystem>
#include <string_view>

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

// A file held by a program that is saving it, so that nobody else can open it: emptied, written
// through writeHeldFile, and let go by letHeldFileGo. Under Wine it is held open without read
// sharing, as a Windows editor may hold it. On Linux, where nothing keeps root from opening a
// file, the process can open no other file at all until it is let go: the one file held may be
// the settings file, and the plug-in, linked in, then cannot open it either. Its last-write time
// and size can be looked at all the while, on both.
void holdFile(const std::filesystem::path& file);
void writeHeldFile(std::string_view bytes);
void letHeldFileGo();

} // namespace sim
