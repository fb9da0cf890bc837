#pragma once

// The files of a game's folder as the doctor reads them: found by name whatever its letter
// case, as Windows finds them, on every system; compared byte for byte; the time each was last
// written; and the lines of a log. Everything here only reads.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct FolderListing {
    std::vector<std::filesystem::directory_entry> entries; // by name
};

// The folder's entries; none when it cannot be read.
FolderListing listFolder(const std::filesystem::path& folder);

enum class EntryKind { file, folder };

// The entries of that kind and name in any letter case, the one written exactly so first.
std::vector<std::filesystem::path> entriesNamed(const FolderListing& listing,
                                                const std::string& name, EntryKind kind);

// The file of that name in any letter case, or nothing.
std::optional<std::filesystem::path> findFile(const FolderListing& listing,
                                              const std::string& name);

// The files whose name ends in the extension (".asi"), in any letter case.
std::vector<std::filesystem::path> filesEndingIn(const FolderListing& listing,
                                                 const std::string& extension);

bool sameBytes(const std::filesystem::path& one, const std::filesystem::path& other);

// "2024-05-06 12:34", the time the file was last written, in local time; "" when it cannot be
// read.
std::string lastWritten(const std::filesystem::path& file);

// The lines that hold the word in any letter case, without their line ends; a line longer than
// a thousand bytes is cut there, and "..." marks it.
std::vector<std::string> linesMentioning(const std::filesystem::path& file,
                                         const std::string& word);

// The file's first line without its line end, cut as above; "" for an empty file or one that
// cannot be read.
std::string firstLineOf(const std::filesystem::path& file);
