#pragma once

// The settings file a run's plug-in reads. A scenario that edits settings works on a private copy
// of the player's file in a scratch folder of its own, so that neither the file given with
// --settings nor the one in the current directory is ever changed; without a file to copy, the
// first edit makes one there from the default file. A scenario that edits nothing reads the
// player's file itself.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simtool {

// The keys of the eight settings a scenario may set, the five first.
std::vector<std::string> everySettingKey();
// The key as the settings file spells it, for a word in any letter case; nothing when the word
// names no setting.
std::optional<std::string> findSettingKey(std::string_view word);

class RunSettings {
  public:
    // source: the file the plug-in would read in the game.
    RunSettings(const std::filesystem::path& source, bool editable);
    // The scratch folder goes, with everything in it.
    ~RunSettings();
    RunSettings(const RunSettings&) = delete;
    RunSettings& operator=(const RunSettings&) = delete;

    // The file the plug-in reads.
    const std::filesystem::path& path() const { return file; }

    // Gives the setting its value in the file, as a player saving an edit: the file then reads as
    // before with that one value changed. A run without a file starts one from the default
    // file. Only for an editable file.
    void set(const std::string& key, const std::string& value);

  private:
    std::filesystem::path scratch; // empty when the file is the player's own
    std::filesystem::path file;
};

} // namespace simtool
