#pragma once

// One setting written into a settings file the way a careful player edits it by hand: the line
// the plug-in reads the key from is replaced, or the key is added at the end of its section, or
// the section at the end of the file; every other byte stays as it was, line ends and the
// presence or absence of a last line end included. The checker's set and pick-key and the
// simulator's set all write through writeSetting.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

enum class SettingPlace {
    replaced,       // on the line the plug-in reads the key from
    addedToSection, // after the last key line of the settings section (of its last header)
    addedSection,   // under a new settings section header at the end of the file
};

struct SettingEdit {
    std::string text; // the whole new text
    SettingPlace place = SettingPlace::replaced;
    int line = 0;             // the setting's line in the new text, from 1
    std::string replacedLine; // for replaced: the line as it was, without its line end
    // The key's other lines in the section, above the new one: the plug-in reads them, then the
    // new line's value over theirs.
    std::vector<int> earlierLines;
};

// The text with key=value in the settings section. The lines are split and classified as the
// plug-in's reader does it (a line ends at LF; CR and NUL bytes do not count); a line added
// ends as the line before it does (CR LF or LF), or as the file's first line when it follows a
// last line without an end. The key's line is the last one in the section that sets it, as its
// value is the one the plug-in keeps; a line that sets the key outside the section is none of
// its lines. The value must hold no line break.
SettingEdit editSetting(std::string_view text, std::string_view key, std::string_view value);

// A file that cannot be read, written or replaced: reason() says why in a player's words, and
// what() as any file system error says it.
class SettingsFileError : public std::filesystem::filesystem_error {
  public:
    SettingsFileError(const std::string& reason, const std::filesystem::path& file,
                      std::error_code code)
        : std::filesystem::filesystem_error(reason, file, code), why(reason) {}
    const std::string& reason() const { return why; }

  private:
    std::string why;
};

struct SettingWrite {
    SettingEdit edit;
    bool fileMade = false; // there was no file, so it was made from the default file first
};

// Looks at the new file before it takes the old one's place; raising anything keeps the old
// file as it was.
using NewFileCheck = std::function<void(const std::filesystem::path& newFile)>;

// Writes editSetting's text into file: into a new file beside it first, which check (when
// given) may look at, then renamed over it, so that the name always holds either the old file
// or the new one whole, whatever happens on the way. A file that is not there is made from the
// default settings file with the setting in it; a symbolic link keeps pointing at the file,
// which is the one edited. Raises SettingsFileError, with nothing changed and the new file gone,
// when file cannot be read, written or replaced.
SettingWrite writeSetting(const std::filesystem::path& file, std::string_view key,
                          std::string_view value, const NewFileCheck& check = nullptr);
