// Sections:
// - The text's lines as the plug-in's reader splits and reads them.
// - The edit: the key's line replaced, or a line or a section added.
// - The file: read, written beside, checked, renamed over.

#include "tools/aerostat-config/SettingsFileEdit.h"

#include "config/IniReader.h"
#include "config/SettingsFile.h"
#include "config/SettingsText.h"
#include "tools/aerostat-config/DefaultSettings.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// ---- The text's lines ----

// A line's bytes: its content, then its end, the CRs before its LF and the LF. A last line
// without an LF ends at the text's end; CRs there belong to its end all the same.
struct TextLine {
    std::size_t start;
    std::size_t contentEnd;
    std::size_t end;
};

std::vector<TextLine> splitLines(std::string_view text) {
    std::vector<TextLine> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
        std::size_t contentEnd = feed == std::string_view::npos ? text.size() : feed;
        while (contentEnd > start && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        lines.push_back({start, contentEnd, end});
        start = end;
    }
    return lines;
}

bool endsInLineFeed(std::string_view text, const TextLine& line) {
    return line.end > line.start && text[line.end - 1] == '\n';
}

// "\r\n" or "\n" as the line ends; nothing for a last line without an LF.
std::string lineEndOf(std::string_view text, const TextLine& line) {
    if (!endsInLineFeed(text, line)) {
        return "";
    }
    return line.end - 1 > line.contentEnd ? "\r\n" : "\n";
}

// How lines end in this text: as its first line ends, or as in the default file when no line
// has an end yet.
std::string fileLineEnd(std::string_view text, const std::vector<TextLine>& lines) {
    const std::string end = lines.empty() ? "" : lineEndOf(text, lines.front());
    return end.empty() ? "\r\n" : end;
}

// The line as the reader classifies it, without the bytes it drops.
IniLineKind readLine(std::string_view content, std::string& name) {
    std::string value;
    return IniReader::parseLine(withoutDroppedBytes(content), name, value);
}

// Where the key stands in the settings section, and where a missing key would go: after the
// last key line under the section's last header, or after that header.
struct SectionScan {
    std::vector<std::size_t> keyLines; // the key's lines in the section, in file order
    std::optional<std::size_t> lastKeyLineOrHeader;
};

SectionScan scanForKey(std::string_view text, const std::vector<TextLine>& lines,
                       std::string_view key) {
    SectionScan scan;
    bool inSection = false;
    std::string name;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const TextLine& line = lines[at];
        const IniLineKind kind =
            readLine(text.substr(line.start, line.contentEnd - line.start), name);
        if (kind == IniLineKind::Section) {
            inSection = name == settingsSectionName;
            if (inSection) {
                scan.lastKeyLineOrHeader = at;
            }
        } else if (kind == IniLineKind::KeyValue && inSection) {
            scan.lastKeyLineOrHeader = at;
            if (name == key) {
                scan.keyLines.push_back(at);
            }
        }
    }
    return scan;
}

int lineNumber(std::size_t index) {
    return static_cast<int>(index) + 1;
}

// ---- The edit ----

SettingEdit replaceLine(std::string_view text, const std::vector<TextLine>& lines,
                        const SectionScan& scan, const std::string& setting) {
    const TextLine& line = lines[scan.keyLines.back()];
    SettingEdit edit;
    edit.place = SettingPlace::replaced;
    edit.line = lineNumber(scan.keyLines.back());
    edit.replacedLine = text.substr(line.start, line.contentEnd - line.start);
    for (std::size_t at = 0; at + 1 < scan.keyLines.size(); ++at) {
        edit.earlierLines.push_back(lineNumber(scan.keyLines[at]));
    }
    edit.text.append(text.substr(0, line.start));
    edit.text += setting;
    edit.text.append(text.substr(line.contentEnd));
    return edit;
}

// After a line with an end, the new one ends as it does; after a last line without one, the
// new line takes the line end before it and becomes the last line without an end.
SettingEdit insertAfter(std::string_view text, const std::vector<TextLine>& lines,
                        std::size_t anchor, const std::string& setting) {
    const TextLine& line = lines[anchor];
    const std::string end = lineEndOf(text, line);
    SettingEdit edit;
    edit.place = SettingPlace::addedToSection;
    edit.line = lineNumber(anchor + 1);
    edit.text.append(text.substr(0, line.end));
    edit.text += end.empty() ? fileLineEnd(text, lines) + setting : setting + end;
    edit.text.append(text.substr(line.end));
    return edit;
}

SettingEdit appendSection(std::string_view text, const std::vector<TextLine>& lines,
                          const std::string& setting) {
    const std::string header = sectionHeader();
    SettingEdit edit;
    edit.place = SettingPlace::addedSection;
    edit.line = lineNumber(lines.size() + 1);
    edit.text = text;
    if (lines.empty()) {
        const std::string end = fileLineEnd(text, lines);
        edit.text += header + end + setting + end;
        return edit;
    }
    const std::string end = lineEndOf(text, lines.back());
    if (end.empty()) {
        const std::string before = fileLineEnd(text, lines);
        edit.text += before + header + before + setting;
    } else {
        edit.text += header + end + setting + end;
    }
    return edit;
}

// ---- The file ----

std::error_code lastError(std::errc otherwise) {
    return errno != 0 ? std::error_code(errno, std::generic_category())
                      : std::make_error_code(otherwise);
}

// The file a symbolic link names, through any chain of links; the path itself otherwise.
fs::path followLinks(fs::path file) {
    // More links than this in a row are a loop, which opening the file reports.
    constexpr int mostLinks = 40;
    std::error_code error;
    for (int followed = 0; followed < mostLinks && fs::is_symlink(file, error); ++followed) {
        const fs::path target = fs::read_symlink(file, error);
        if (error) {
            break;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

// The file's bytes, or nothing when there is no file.
std::optional<std::string> readFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    if (error) {
        throw SettingsFileError("it cannot be looked at", file, error);
    }
    if (fs::is_directory(status)) {
        throw SettingsFileError("it is a folder, not a settings file", file,
                                std::make_error_code(std::errc::is_a_directory));
    }
    if (!fs::is_regular_file(status)) {
        throw SettingsFileError("it is not a regular file", file,
                                std::make_error_code(std::errc::invalid_argument));
    }
    // The plug-in does not read a file this large either.
    const std::uintmax_t size = fs::file_size(file, error);
    if (!error && size > iniFileSizeLimit) {
        throw SettingsFileError(iniFileTooLargeMessage, file,
                                std::make_error_code(std::errc::file_too_large));
    }
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(stream), {});
    if (!stream.is_open() || stream.bad()) {
        throw SettingsFileError("it cannot be read", file, lastError(std::errc::io_error));
    }
    return bytes;
}

// Renaming over a file replaces it even when the file itself may not be written to; a player
// who made it read-only meant it to stay as it is. Opening it to append writes nothing.
void requireWritable(const fs::path& file) {
    errno = 0;
    std::ofstream probe(file, std::ios::binary | std::ios::app);
    if (!probe.is_open()) {
        throw SettingsFileError("it cannot be written (is it read-only?)", file,
                                lastError(std::errc::permission_denied));
    }
}

// A name beside the file that no file has: its own name with a random ending. A folder that
// cannot be looked into gives the first name, which then cannot be written either.
fs::path newFileBeside(const fs::path& file) {
    std::random_device seed;
    std::mt19937 numbers(seed());
    std::error_code error;
    for (;;) {
        fs::path candidate = file;
        candidate += ".new-" + std::to_string(numbers() % 1000000);
        if (!fs::exists(candidate, error)) {
            return candidate;
        }
    }
}

void writeBytes(const fs::path& newFile, const fs::path& file, const std::string& bytes) {
    errno = 0;
    std::ofstream stream(newFile, std::ios::binary | std::ios::trunc);
    if (!stream.is_open()) {
        throw SettingsFileError("a new copy cannot be made beside it", file,
                                lastError(std::errc::permission_denied));
    }
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    if (!stream) {
        throw SettingsFileError("the new copy beside it could not be written whole", file,
                                lastError(std::errc::io_error));
    }
}

// The new file takes the old one's permissions, so a rename leaves them as they were.
void keepPermissions(const fs::path& newFile, const fs::path& file) {
    std::error_code error;
    const fs::perms permissions = fs::status(file, error).permissions();
    if (!error) {
        fs::permissions(newFile, permissions, error);
    }
}

} // namespace

SettingEdit editSetting(std::string_view text, std::string_view key, std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        throw std::invalid_argument("a setting's value cannot hold a line break");
    }
    const std::vector<TextLine> lines = splitLines(text);
    const SectionScan scan = scanForKey(text, lines, key);
    const std::string setting = std::string(key) + "=" + std::string(value);
    if (!scan.keyLines.empty()) {
        return replaceLine(text, lines, scan, setting);
    }
    if (scan.lastKeyLineOrHeader) {
        return insertAfter(text, lines, *scan.lastKeyLineOrHeader, setting);
    }
    return appendSection(text, lines, setting);
}

SettingWrite writeSetting(const fs::path& file, std::string_view key, std::string_view value,
                          const NewFileCheck& check) {
    const fs::path target = followLinks(file);
    const std::optional<std::string> old = readFile(target);
    SettingWrite result;
    result.fileMade = !old;
    result.edit = editSetting(old ? *old : defaultSettingsText(), key, value);
    if (old) {
        requireWritable(target);
    }
    const fs::path newFile = newFileBeside(target);
    std::error_code ignored;
    try {
        writeBytes(newFile, target, result.edit.text);
        keepPermissions(newFile, target);
        if (check) {
            check(newFile);
        }
        std::error_code error;
        fs::rename(newFile, target, error);
        if (error) {
            throw SettingsFileError("it cannot be replaced", target, error);
        }
    } catch (...) {
        fs::remove(newFile, ignored);
        throw;
    }
    return result;
}
