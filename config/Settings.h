#pragma once

// Loading the configured settings from the settings file.

#include "config/IniMap.h"

#include <filesystem>
#include <string>
#include <string_view>

// The settings file, looked for in the current directory, and the document it is read into.
extern const std::string settingsFilePath;
extern IniDocument settingsDocument;

// The value of a key in the settings section of the document, or nullptr when the section or
// the key is missing; nothing is copied.
const std::string* settingValueIn(const IniDocument& document, std::string_view key);

// Replaces the configured settings with those of settingsFilePath in the current directory, when
// the file exists.
void loadSettings();

// The same, from the file at path. A file that does not exist, is not a regular file or cannot
// be opened leaves every setting as it is. The three opt-in settings are read first: they never
// raise, so a bad value among the five cannot keep them from being read. May throw
// std::invalid_argument or std::out_of_range for one of the five that does not convert; settings
// assigned before it keep their new values.
void loadSettingsFrom(const std::filesystem::path& path);

// What a load met.
struct SettingsLoad {
    bool fileFound = false;          // a file was there and could be opened
    std::string error;               // what stopped the loader ("invalid stof argument", ...)
    const char* failedKey = nullptr; // the key being read when it stopped; nullptr for none
    // The settings section holds bReloadOnChange, whatever its value.
    bool reloadOnChangeInFile = false;
};

// loadSettingsFrom, with nothing it raises leaving here: the settings assigned before the error
// keep their new values, and the result tells what happened.
SettingsLoad loadSettingsReported(const std::filesystem::path& path);

// A load as a fresh start of the script makes it: every setting back to its built-in default,
// then the file through loadSettingsReported, then the working values. Raises nothing.
SettingsLoad loadFreshSettings(const std::filesystem::path& path);

// How an on/off setting reads its value: on exactly when the value begins with the four bytes
// "true", whatever follows them.
bool readsAsTrue(const std::string& value);
