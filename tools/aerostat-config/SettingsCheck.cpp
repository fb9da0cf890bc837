#include "tools/aerostat-config/SettingsCheck.h"

#include "config/Settings.h"
#include "tools/aerostat-config/SettingRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Whether there is a file to load; throws UnreadableFile for one that is there but cannot be read.
bool settingsFileFound(const std::string& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return false;
    }
    if (error) {
        throw UnreadableFile(file + ": " + error.message());
    }
    if (fs::is_directory(status)) {
        throw UnreadableFile(file + " is a folder, not a settings file");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        throw UnreadableFile(file + " cannot be read");
    }
    return true;
}

// Where the loader stopped: the first setting whose value does not convert.
std::size_t stoppingSetting() {
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        if (!conversionError(settingRules[at], valueRead(settingRules[at])).empty()) {
            return at;
        }
    }
    return 0; // an error that no conversion explains: nothing counts as loaded
}

SettingSource sourceOf(std::size_t at, const CheckReport& report, FileAnalysis& analysis) {
    if (!report.fileFound) {
        return SettingSource::noFile;
    }
    const std::size_t stop = report.loadError.empty() ? settingRules.size() : stoppingSetting();
    if (at == stop) {
        return SettingSource::stoppedHere;
    }
    if (at > stop) {
        return SettingSource::notReached;
    }
    return analysis.keyLines[settingRules[at].key].empty() ? SettingSource::missingReadsFalse
                                                           : SettingSource::fileValue;
}

void fillOrigins(CheckReport& report, FileAnalysis& analysis) {
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        const SettingRule& rule = settingRules[at];
        const SettingSource source = sourceOf(at, report, analysis);
        const std::vector<int>& lines = analysis.keyLines[rule.key];
        const int line = source == SettingSource::fileValue ? lines.back() : 0;
        report.origins.push_back({rule.key, rule.format(report.settings), source, line});
    }
}

} // namespace

CheckReport checkSettingsFile(const std::string& file) {
    CheckReport report;
    report.file = file;
    report.fileFound = settingsFileFound(file);
    // What a start of the script does: the defaults, then the loader, whose error ends the
    // loading.
    balloonSettings = BalloonSettings{};
    report.loadError = loadSettingsCaught(file);
    report.settings = balloonSettings;

    FileAnalysis analysis;
    if (report.fileFound) {
        analyseFile(file, analysis);
    } else {
        analysis.add(0,
                     "there is no file " + quoted(file) + ": the plug-in runs with the defaults");
    }
    fillOrigins(report, analysis);
    std::stable_sort(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    report.findings = std::move(analysis.findings);
    return report;
}
