#include "tools/aerostat-config/NearMissNames.h"

#include "tools/aerostat-config/SettingRules.h"

#include <algorithm>
#include <regex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// What is left of a name without letter case, ".ini" and ".txt" endings and the marks Windows
// and other systems add to copies: "Copy of X", "X - Copy", "X copy", "X (2)".
std::string bareName(const fs::path& name) {
    static const std::regex decorated(
        R"(^(copy of )?(.*?)( - copy| copy)?( \(\d+\))?((\.ini|\.txt)*)$)");
    std::smatch parts;
    const std::string lower = lowerName(name);
    return std::regex_match(lower, parts, decorated) ? parts[2].str() : lower;
}

bool isNearMiss(const fs::path& candidate, const fs::path& missing) {
    return candidate != missing && resembles(bareName(candidate), bareName(missing));
}

// Explorer shows "BalloonConfig.ini.txt" as "BalloonConfig.ini" and "BalloonConfig.txt" as
// "BalloonConfig": a name that ends otherwise, or goes on after the name meant.
bool extensionHidden(const fs::path& nearMiss, const fs::path& missing) {
    const std::string name = lowerName(nearMiss.filename());
    const std::string wanted = lowerName(missing.filename());
    return name.starts_with(wanted + ".") ||
           lowerName(nearMiss.extension()) != lowerName(missing.extension());
}

} // namespace

std::vector<fs::path> nearMissesOf(const fs::path& missing) {
    const fs::path folder = missing.has_parent_path() ? missing.parent_path() : fs::path(".");
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_regular_file(typeError) &&
            isNearMiss(entry->path().filename(), missing.filename())) {
            found.push_back(entry->path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string renameAdvice(const fs::path& nearMiss, const fs::path& missing) {
    const std::string holds = "the folder holds " + quotedName(nearMiss.filename());
    const std::string wanted = shownName(missing.filename());
    if (lowerName(nearMiss.filename()) == lowerName(missing.filename())) {
        // Only where letter case counts, so not on Windows, where the plug-in would read it.
        return holds + ", which differs from " + wanted +
               " only in letter case: the game on Windows reads it, this check does not; "
               "rename it to " +
               wanted;
    }
    return holds + ", which the plug-in does not read: rename it to " + wanted +
           (extensionHidden(nearMiss, missing)
                ? " (Explorer hides known extensions such as \".txt\": turn on "
                  "\"File name extensions\" in its View menu to see them)"
                : "");
}
