#pragma once

// What the plug-in makes of a settings file: the settings it would run with, found by running
// its own loader on the file, and the problems in the file, found line by line with its own
// line parser.

#include "config/Settings.h"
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
    // The line that sets the key: of the value in force for fileValue, of the value that stops
    // the loader for stoppedHere, of one never read for notReached; 0 for none.
    int line;
};

struct CheckReport {
    std::filesystem::path file; // as given
    bool fileFound = false;
    std::vector<std::filesystem::path> nearMisses; // without the file: files named almost so
    BalloonSettings settings;                      // what the plug-in would run with
    std::vector<SettingOrigin> origins; // the five in the loader's order, then the opt-in three
    std::vector<Finding> findings;      // of the whole file first, then by line
    std::string loadError;              // the error the loader meets; empty when it meets none
    // Where the loader stops, in the words of the plug-in's log ("the plug-in stops loading at
    // fRotationSpeed: ..."), when that keeps something the file says from being used; empty
    // otherwise.
    std::string stopProblem;
    // The five that the settings section leaves out and that keep their defaults all the same.
    std::vector<std::string> keptDefaults;

    // The findings that are problems rather than notes.
    std::size_t problemCount() const {
        std::size_t count = 0;
        for (const Finding& finding : findings) {
            count += finding.problem ? 1 : 0;
        }
        return count;
    }
    // Whether the plug-in uses everything in the file as written: no finding is a problem.
    bool usedAsWritten() const { return problemCount() == 0; }
    // 0 when the plug-in runs with every setting as the file means it (or there is no file and
    // none named almost so), 1 when anything is not used as written.
    int exitStatus() const { return usedAsWritten() ? 0 : 1; }
};

// Where the loader stopped and what that leaves at the defaults, with the plug-in's message, as
// the report says it: "the plug-in stops loading at fRotationSpeed: \"abc\" is not a number (the
// plug-in's message: \"invalid stof argument\"); fRotationSpeed, ... keep their defaults". The
// value is the one the load left in settingsDocument. Empty when nothing stopped it.
std::string loadStopText(const SettingsLoad& load);

// A file that exists but cannot be read: a directory, a file that cannot be opened, or one
// larger than the plug-in's reader takes.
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
