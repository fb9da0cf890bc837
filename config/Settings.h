#pragma once

// Loading the five configured settings from the settings file.

#include "config/IniMap.h"

#include <filesystem>
#include <string>

// The settings file, looked for in the current directory, and the document it is read into.
extern const std::string settingsFilePath;
extern IniDocument settingsDocument;

// Replaces the five configured settings with those of settingsFilePath in the current
// directory, when the file exists.
void loadSettings();

// The same, from the file at path. A file that does not exist, or is not a regular file, leaves
// every setting as it is. May throw std::invalid_argument or std::out_of_range for a value that
// does not convert; settings assigned before it keep their new values.
void loadSettingsFrom(const std::filesystem::path& path);

// loadSettingsFrom, with nothing it raises leaving here, as the script's start needs it: the
// message of what stopped the loader is returned ("invalid stof argument", ...), or "" when
// nothing did; the settings assigned before it keep their new values.
std::string loadSettingsCaught(const std::filesystem::path& path);

// How an on/off setting reads its value: on exactly when the value begins with the four bytes
// "true", whatever follows them.
bool readsAsTrue(const std::string& value);
