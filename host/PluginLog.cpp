#include "host/PluginLog.h"

#include <charconv>
#include <fstream>

namespace {

struct LogFile {
    std::ofstream stream;
    std::size_t written = 0; // bytes written during this start
    bool openedThisStart = false;
    bool gaveUp = false; // full, or a write failed: nothing more until the next start
};

LogFile logFile;

constexpr std::string_view lineEnd = "\r\n"; // as the other files players open in Notepad
constexpr std::string_view stopText =
    "log stopped: it reached 1 MiB; it starts again at the next start of the script";

std::size_t lineSize(std::string_view text) {
    return std::tuple_size_v<LogStamp> + text.size() + lineEnd.size();
}

void writeLine(std::string_view text) {
    const LogStamp stamp = logStamp(hostTimeOfDay());
    logFile.stream.write(stamp.data(), static_cast<std::streamsize>(stamp.size()));
    logFile.stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    logFile.stream.write(lineEnd.data(), static_cast<std::streamsize>(lineEnd.size()));
    // Each line reaches the file at once, so a game that crashes right after keeps it.
    logFile.stream.flush();
    logFile.written += lineSize(text);
    if (!logFile.stream) {
        giveUpLog();
    }
}

void putTwoDigits(char* at, unsigned value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
}

} // namespace

std::filesystem::path logPathBeside(const std::filesystem::path& settingsPath) {
    return settingsPath.parent_path() / logFileName;
}

void beginLogForStart() {
    closeLog();
    logFile.written = 0;
    logFile.openedThisStart = false;
    logFile.gaveUp = false;
}

void openLog(const std::filesystem::path& path) {
    if (logOpen() || logFile.gaveUp) {
        return;
    }
    const std::ios::openmode keep = logFile.openedThisStart ? std::ios::app : std::ios::trunc;
    try {
        logFile.stream.open(path, std::ios::out | std::ios::binary | keep);
    } catch (...) {
        // An allocation failure while opening; the log stays off.
    }
    logFile.openedThisStart = logFile.openedThisStart || logOpen();
}

void giveUpLog() {
    logFile.gaveUp = true;
    closeLog();
}

void closeLog() {
    if (logFile.stream.is_open()) {
        logFile.stream.close();
    }
    logFile.stream.clear();
}

bool logOpen() {
    return logFile.stream.is_open();
}

void logLine(std::string_view text) {
    if (!logOpen()) {
        return;
    }
    text = text.substr(0, logTextLimit);
    if (logFile.written + lineSize(text) + lineSize(stopText) > logLimitBytes) {
        writeLine(stopText);
        giveUpLog();
        return;
    }
    writeLine(text);
}

LogStamp logStamp(const TimeOfDay& time) {
    LogStamp stamp = {'[', 0, 0, ':', 0, 0, ':', 0, 0, '.', 0, 0, 0, ']', ' '};
    putTwoDigits(&stamp[1], time.hour);
    putTwoDigits(&stamp[4], time.minute);
    putTwoDigits(&stamp[7], time.second);
    stamp[10] = static_cast<char>('0' + time.millisecond / 100 % 10);
    putTwoDigits(&stamp[11], time.millisecond);
    return stamp;
}

std::string decimalText(float value) {
    char number[64];
    const auto end =
        std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 1).ptr;
    return std::string(number, end);
}

// Built by appending: GCC 12 reports a false -Wrestrict for the same text made with "+".
std::string positionText(const Vector3& position) {
    std::string text(1, '(');
    text.append(decimalText(position.x)).append(", ").append(decimalText(position.y));
    text.append(", ").append(decimalText(position.z)).push_back(')');
    return text;
}
