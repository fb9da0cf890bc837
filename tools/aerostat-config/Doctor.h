#pragma once

// aerostat-config doctor: the install in the game's folder, checked in the order a player
// would go through it: the game, the script host and an ASI loader, Aerostat.asi, other copies
// of Aerostat, the versions the files give, and the settings file. It only reads: nothing is
// changed, moved or deleted.

#include <filesystem>
#include <ostream>

// The report goes to out; a folder that is not there, or not a folder, to err. The result is
// the exit status: 0 nothing found keeps Aerostat from loading, from running alone or from
// using the settings as written; 1 something does, each thing named; 2 the folder is not there.
// An empty folder means the current one.
int runDoctor(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
