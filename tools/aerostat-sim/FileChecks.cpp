/*
 * Checks a path before a run and answers with a reason in words, or nullopt when the file will do.
 * Both checks first look at the path's type through typeOf, which takes any error from the file
 * system silently. Reading then tries a binary open. Writing rejects a folder or a missing parent
 * folder, then tries an append open. A file that the append open created is removed again.
 * sameFile turns any error into false.
 */
#include "tools/aerostat-sim/FileChecks.h"

#include "tools/aerostat-sim/TerminalText.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace simtool {
namespace {

namespace fs = std::filesystem;

fs::file_type typeOf(const fs::path& file) {
    std::error_code ignored; // a path that cannot be looked at reads as missing
    return fs::status(file, ignored).type();
}

// The system's own words for the last failed open.
std::string lastOpenError() {
    // errno is read straight after the failed open, before any other call can change it.
    return std::generic_category().message(errno);
}

} // namespace

std::optional<std::string> unreadableReason(const fs::path& file) {
    switch (typeOf(file)) {
    case fs::file_type::regular:
        break;
    case fs::file_type::not_found:
        return "there is no such file";
    case fs::file_type::directory:
        return "it is a folder, not a file";
    default:
        return "it is not a regular file";
    }
    if (!std::ifstream(file, std::ios::binary)) {
        return "it cannot be opened (" + lastOpenError() + ")";
    }
    return std::nullopt;
}

std::optional<std::string> unwritableReason(const fs::path& file) {
    const fs::file_type type = typeOf(file);
    if (type == fs::file_type::directory) {
        return "it is a folder";
    }
    const fs::path folder = file.parent_path();
    // An empty parent means a bare name in the current folder, so no folder is checked.
    if (type == fs::file_type::not_found && !folder.empty() &&
        typeOf(folder) != fs::file_type::directory) {
        return "there is no folder " + quotedName(folder.string());
    }
    // Opening for append truncates nothing, so an existing file's contents are left as they were.
    if (!std::ofstream(file, std::ios::binary | std::ios::app)) { // appending truncates nothing
        return "it cannot be opened for writing (" + lastOpenError() + ")";
    }
    // Only a file that this trial open created is removed; an existing file is left in place.
    if (type == fs::file_type::not_found) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
    return std::nullopt;
}

bool sameFile(const fs::path& first, const fs::path& second) {
    std::error_code error;
    // When either path does not exist, equivalent reports an error instead of throwing, and the
    // answer is false.
    return fs::equivalent(first, second, error) && !error;
}

} // namespace simtool
