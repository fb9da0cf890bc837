#pragma once

// What the plug-in makes of a settings file: the settings it would run with, found by running
// its own loader on the file, and the problems in the file, found line by line with its own
// line parser.

#include "host/Records.h"
#include "tools/aerostat-config/FileAnalysis.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Where the value a setting would run with comes from.
enum class SettingSource {
    fileValue,         // its key in the settings section, on line
    missingReadsFalse, // an on/off setting whose key is missing: the loader makes it false
    missingLeavesOff,  // an opt-in setting whose key is missing: off, as by default
    noFile,            // the default, as there is no file
    stoppedHere,       // the default: the loader's error came from this setting
    notReached,        // the default: the loader stopped at an earlier setting
};

struct SettingOrigin {
    std::string key;
    std::string value; // as the report shows it
    SettingSource source;
    int line; // of the value used, for fileValue; 0 otherwise
};

struct CheckReport {
    std::filesystem::path file; // as given
    bool fileFound = false;
    std::vector<std::filesystem::path> nearMisses; // without the file: files named almost so
    BalloonSettings settings;                      // what the plug-in would run with
    std::vector<SettingOrigin> origins; // the five in the loader's order, then the opt-in three
    std::vector<Finding> findings;      // problems of the whole file first, then by line
    std::string loadError;              // the error the loader meets; empty when it meets none
    std::string loadFailure; // why, in words; empty when no setting's conversion explains it

    // 1 when the plug-in would not take the settings as written: it meets an error, or the
    // file is missing while one named almost so is there.
    int exitStatus() const { return loadError.empty() && nearMisses.empty() ? 0 : 1; }
};

// A file that exists but cannot be read, such as a directory.
class UnreadableFile : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether there is a file to load. Throws UnreadableFile when there is one that cannot be read.
bool settingsFileFound(const std::filesystem::path& file);

// The file does not have to exist: without it the plug-in runs with the defaults, and the report
// names the files beside it that a player may have meant. Throws UnreadableFile when it exists
// but cannot be read. Leaves the plug-in's settings record and settings document as the loader
// left them.
CheckReport checkSettingsFile(const std::filesystem::path& file);
