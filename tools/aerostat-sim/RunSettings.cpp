#include "tools/aerostat-sim/RunSettings.h"

#include "config/IniReader.h"
#include "config/LetterCase.h"
#include "config/PadButtons.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/SettingsFileEdit.h"

#include <chrono>
#include <random>
#include <system_error>

namespace simtool {
namespace {

namespace fs = std::filesystem;

fs::path makeScratchFolder() {
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    for (;;) {
        const fs::path folder =
            fs::temp_directory_path() / ("aerostat-sim-" + std::to_string(numbers()));
        if (fs::create_directory(folder)) {
            return folder;
        }
    }
}

} // namespace

std::vector<std::string> everySettingKey() {
    std::vector<std::string> keys(settingKeys.begin(), settingKeys.end());
    keys.insert(keys.end(), optInSettingKeys.begin(), optInSettingKeys.end());
    return keys;
}

std::optional<std::string> findSettingKey(std::string_view word) {
    for (const std::string& key : everySettingKey()) {
        if (sameIgnoringCase(key, word)) {
            return key;
        }
    }
    return std::nullopt;
}

RunSettings::RunSettings(const fs::path& source, bool editable) : file(source) {
    if (!editable) {
        return;
    }
    // The edits read the file whole, as the checker's set does: one larger than the plug-in reads
    // is refused by the player's name for it, before a copy is made.
    std::error_code error;
    if (isRegularFile(source) && fs::file_size(source, error) > iniFileSizeLimit && !error) {
        throw fs::filesystem_error(iniFileTooLargeMessage, source,
                                   std::make_error_code(std::errc::file_too_large));
    }
    scratch = makeScratchFolder();
    file = scratch / settingsFileName;
    if (isRegularFile(source)) {
        fs::copy_file(source, file);
    }
}

RunSettings::~RunSettings() {
    if (scratch.empty()) {
        return;
    }
    std::error_code error;
    fs::remove_all(scratch, error);
}

// The edit as a player's editor saves it. The plug-in tells a changed file by its size and
// last-write time; the frames of a run follow each other faster than the file system's clock
// moves, so an edit that keeps the size takes a last-write time after the one before it, as a
// player's next save would.
void RunSettings::set(const std::string& key, const std::string& value) {
    std::error_code error;
    const fs::file_time_type before = fs::last_write_time(file, error);
    const bool existed = !error;
    writeSetting(file, key, value);
    if (existed && fs::last_write_time(file) <= before) {
        fs::last_write_time(file, before + std::chrono::milliseconds(1));
    }
}

} // namespace simtool
