#pragma once

// aerostat-config set KEY VALUE [FILE]: one setting written into the settings file by name,
// every other byte of the file kept, and only when the plug-in will read it as meant.

#include <filesystem>
#include <ostream>
#include <string>

// Writes the setting key, with value as valueToWrite takes it, into file, through
// writeSetting, after the plug-in's own loader has read the new file and found the value there.
// The result is the exit status: 0 written, with what was done on out; 1 the value refused
// (the plug-in would not read it as meant), 2 an unknown key or a file that cannot be read or
// written, with why on err. Unless 0, the file is as it was.
int runSet(const std::filesystem::path& file, const std::string& key, const std::string& value,
           std::ostream& out, std::ostream& err);
