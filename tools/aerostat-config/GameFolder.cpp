/*
 * Reads a game folder without changing anything in it. listFolder takes one sorted snapshot of the
 * folder's entries, and the lookups then filter that snapshot by kind and by case-folded name or
 * extension, so a lookup reads the folder no further. sameBytes compares two files by size first,
 * then chunk by chunk. The log helpers read through nextLogLine, which bounds each line before it
 * is kept.
 */
#include "tools/aerostat-config/GameFolder.h"

#include "config/LetterCase.h"
#include "tools/aerostat-config/SettingRules.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An entry whose type cannot be read counts as neither kind, because the error_code overloads
// return false on error.
bool isKind(const fs::directory_entry& entry, EntryKind kind) {
    std::error_code error;
    return kind == EntryKind::file ? entry.is_regular_file(error) : entry.is_directory(error);
}

// A log's line is cut here, marked "...": a damaged log of one enormous line then costs no more
// memory than this, and a report shows no line a player could not read.
constexpr std::size_t longestLogLine = 1000;

// The stream's next line without its line end, cut to longestLogLine bytes; false when there is
// none.
bool nextLogLine(std::istream& stream, std::string& line) {
    // getline stores at most size - 1 characters and then its terminating 0, so the extra byte
    // lets a line of exactly longestLogLine bytes fit whole.
    line.assign(longestLogLine + 1, '\0');
    stream.getline(line.data(), static_cast<std::streamsize>(line.size()));
    const auto got = static_cast<std::size_t>(stream.gcount());
    // gcount counts the extracted line feed too, so an empty line in the middle gives 1. Only the
    // end of the stream, or a stream that never opened, gives 0.
    if (got == 0) {
        return false;
    }
    // getline sets failbit without eof only when the buffer fills before a line feed. A line of
    // 1000 bytes and its line feed ends cleanly; one of 1001 bytes lands here.
    if (stream.fail() && !stream.eof()) { // the line goes on: the rest of it is skipped
        line.resize(longestLogLine);
        line += "...";
        // ignore does nothing on a failed stream, so the failbit must be cleared first.
        stream.clear();
        stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return true;
    }
    // A last line without a line feed hits eof, and gcount then holds only the stored bytes:
    // "abc\n" gives 4 and keeps 3, and a final "abc" gives 3 and keeps 3.
    line.resize(stream.eof() ? got : got - 1); // the line feed is counted, not stored
    // The file is read in binary, so "abc\r\n" arrives as "abc\r".
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    return true;
}

} // namespace

FolderListing listFolder(const fs::path& folder) {
    FolderListing listing;
    std::error_code error;
    // The loop stops quietly at the first error, which leaves the listing partial or empty.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        listing.entries.push_back(*entry);
    }
    // directory_entry orders by path, so the listing's order does not depend on the order the
    // system returns entries in.
    std::sort(listing.entries.begin(), listing.entries.end());
    return listing;
}

std::vector<fs::path> entriesNamed(const FolderListing& listing, const std::string& name,
                                   EntryKind kind) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : listing.entries) {
        if (isKind(entry, kind) && lowerName(entry.path()) == lowerAscii(name)) {
            const bool exact = shownName(entry.path().filename()) == name;
            // The exact spelling goes to the front, and the others keep listing order. With
            // "balloonconfig.ini" and "BalloonConfig.ini" both present, a search for
            // "BalloonConfig.ini" returns the latter first.
            found.insert(exact ? found.begin() : found.end(), entry.path());
        }
    }
    return found;
}

std::optional<fs::path> findFile(const FolderListing& listing, const std::string& name) {
    const std::vector<fs::path> found = entriesNamed(listing, name, EntryKind::file);
    return found.empty() ? std::nullopt : std::optional<fs::path>(found.front());
}

std::vector<fs::path> filesEndingIn(const FolderListing& listing, const std::string& extension) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : listing.entries) {
        // extension() keeps its dot, so ".asi" matches "Mod.ASI". A file named just ".asi" has no
        // extension and does not match.
        if (isKind(entry, EntryKind::file) &&
            lowerName(entry.path().extension()) == lowerAscii(extension)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

bool sameBytes(const fs::path& one, const fs::path& other) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(one, error);
    // An error from either size gives false. A second error makes file_size return its error
    // value, and the trailing test catches that case.
    if (error || fs::file_size(other, error) != size || error) {
        return false;
    }
    std::ifstream first(one, std::ios::binary);
    std::ifstream second(other, std::ios::binary);
    constexpr std::size_t chunk = 64 * 1024;
    std::string firstBytes(chunk, '\0');
    std::string secondBytes(chunk, '\0');
    while (first && second) {
        first.read(firstBytes.data(), chunk);
        second.read(secondBytes.data(), chunk);
        // Whole buffers are compared even after a short read. Their tails still hold the previous
        // chunk, which was equal in both, or zeros, so only the bytes just read can differ.
        if (first.gcount() != second.gcount() || firstBytes != secondBytes) {
            return false;
        }
    }
    // Only both streams at their end mean both files were read through. A read error leaves a
    // stream failed without eof.
    return first.eof() && second.eof();
}

std::string lastWritten(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(file, error);
    if (error) {
        return "";
    }
    const std::time_t time =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    // localtime returns shared static storage that a later call overwrites, so the time is
    // formatted at once.
    const std::tm* local = std::localtime(&time);
    if (local == nullptr) {
        return "";
    }
    std::ostringstream text;
    text << std::put_time(local, "%Y-%m-%d %H:%M");
    return text.str();
}

std::vector<std::string> linesMentioning(const fs::path& file, const std::string& word) {
    std::ifstream stream(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; nextLogLine(stream, line);) {
        // The word is sought in the line as cut, so a match beyond its first 1000 bytes is not
        // found.
        if (lowerAscii(line).find(lowerAscii(word)) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string firstLineOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::string line;
    return nextLogLine(stream, line) ? line : "";
}
