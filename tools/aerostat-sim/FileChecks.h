#pragma once

// The program's files checked before a run, so that a flight of many minutes does not end on a
// file it could have refused at once. Each answer is a reason in words, or nothing when the file
// will do.

#include <filesystem>
#include <optional>
#include <string>

namespace simtool {

// Why the file cannot be read: missing, a folder, not a regular file, or not to be opened.
std::optional<std::string> unreadableReason(const std::filesystem::path& file);

// Why the file cannot be written: a folder, in a folder that does not exist, or not to be opened
// for writing. An existing file is left as it is; none is left behind where there was none.
std::optional<std::string> unwritableReason(const std::filesystem::path& file);

// True when both name the same existing file.
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

} // namespace simtool
