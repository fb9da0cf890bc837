#include "tools/aerostat-sim/RunSettings.h"

#include "config/IniReader.h"
#include "config/PadButtons.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/DefaultSettings.h"

#include <algorithm>
#include <fstream>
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

void appendText(const fs::path& file, std::string_view text) {
    std::ofstream stream(file, std::ios::binary | std::ios::app);
    stream << text;
    stream.close();
    if (!stream) {
        throw fs::filesystem_error("cannot write the run's settings file", file,
                                   std::make_error_code(std::errc::io_error));
    }
}

// The settings section opened again at the end of the file, with the key alone in it: the
// plug-in's reader adds a repeated section's keys to the first, a repeated key's later value
// replacing the earlier one, so the file reads as before with that one value changed, whatever
// the lines above hold. The line break first ends a last line that has none.
std::string editText(const std::string& key, const std::string& value) {
    return std::string("\n[") + settingsSectionName + "]\n" + key + "=" + value + "\n";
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

// The file only grows, so the plug-in, which compares its size and last-write time with those it
// last loaded, sees every edit.
void RunSettings::set(const std::string& key, const std::string& value) {
    // Without a file a player starts from the default one, whose five settings all read.
    if (!isRegularFile(file)) {
        appendText(file, defaultSettingsText());
    }
    appendText(file, editText(key, value));
}

} // namespace simtool
