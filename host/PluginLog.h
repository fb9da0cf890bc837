#pragma once

// Aerostat.log, the opt-in account of what the plug-in does, for players who have no other view
// into it. Lines read "[HH:MM:SS.mmm] text" in local time; each start of the script empties the
// file and may write at most logLimitBytes to it, the last line then saying that the log
// stopped. A file that cannot be opened or written is given up silently: the game never notices.
// Nothing here allocates once the log is open, and nothing is written unless a line is logged.

#include "host/GameTypes.h"
#include "host/HostApi.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

constexpr const char* logFileName = "Aerostat.log";
constexpr std::size_t logLimitBytes = 1 << 20;
// Longer texts are cut here, so that one wild value in the settings file cannot fill the log.
constexpr std::size_t logTextLimit = 400;

// Aerostat.log beside the settings file.
std::filesystem::path logPathBeside(const std::filesystem::path& settingsPath);

// A new start of the script: the log of the earlier start is closed, and the next openLog empties
// the file and counts from 0 again.
void beginLogForStart();

// Opens the log: emptied at the first opening of this start, added to at a later one (the log was
// turned off and on again). Leaves the log closed, silently, when the file cannot be opened or
// the log has given up during this start.
void openLog(const std::filesystem::path& path);
void closeLog();
bool logOpen();

// One line, stamped with the local time, when the log is open.
void logLine(std::string_view text);

// Gives the log up until the next start, as a failed write does.
void giveUpLog();

// The one way to log: write builds lines and logs them, and may open or close the log. Whatever
// it throws (memory running out while a line is built, above all) gives the log up, silently:
// nothing the log does may end the pass it is written from.
template <typename Write> void logWith(Write&& write) noexcept {
    try {
        write();
    } catch (...) {
        giveUpLog();
    }
}

// "[HH:MM:SS.mmm] ", the stamp that opens every line.
using LogStamp = std::array<char, 15>;
LogStamp logStamp(const TimeOfDay& time);

// "173.2": a number to one decimal, whatever the locale.
std::string decimalText(float value);

// "(103.0, 200.0, 10.0)": a position to one decimal.
std::string positionText(const Vector3& position);
