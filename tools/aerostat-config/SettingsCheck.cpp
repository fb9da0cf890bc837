#include "tools/aerostat-config/SettingsCheck.h"

#include "config/Settings.h"
#include "tools/aerostat-config/NearMissNames.h"
#include "tools/aerostat-config/SettingRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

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

// The loader reads the opt-in settings before the five: only an error that no conversion of the
// five explains can have come before them.
SettingSource optInSourceOf(const SettingRule& rule, const CheckReport& report,
                            FileAnalysis& analysis) {
    if (!report.fileFound) {
        return SettingSource::noFile;
    }
    if (!report.loadError.empty() && report.loadFailure.empty()) {
        return SettingSource::notReached;
    }
    return analysis.keyLines[rule.key].empty() ? SettingSource::missingLeavesOff
                                               : SettingSource::fileValue;
}

void addOrigin(const SettingRule& rule, SettingSource source, CheckReport& report,
               FileAnalysis& analysis) {
    const std::vector<int>& lines = analysis.keyLines[rule.key];
    const int line = source == SettingSource::fileValue ? lines.back() : 0;
    report.origins.push_back({rule.key, rule.format(report.settings), source, line});
}

void fillOrigins(CheckReport& report, FileAnalysis& analysis) {
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        addOrigin(settingRules[at], sourceOf(at, report, analysis), report, analysis);
    }
    for (const SettingRule& rule : optInRules) {
        addOrigin(rule, optInSourceOf(rule, report, analysis), report, analysis);
    }
}

// The loader's error in words, from the setting it stopped at; "" when no conversion explains it.
std::string loadFailure(FileAnalysis& analysis) {
    const SettingRule& rule = settingRules[stoppingSetting()];
    return conversionFailure(rule, valueRead(rule), !analysis.keyLines[rule.key].empty());
}

void noteNearMisses(CheckReport& report, FileAnalysis& analysis) {
    analysis.add(0, "there is no file " + quotedName(report.file) +
                        ": the plug-in runs with the defaults");
    report.nearMisses = nearMissesOf(report.file);
    for (const fs::path& nearMiss : report.nearMisses) {
        analysis.add(0, renameAdvice(nearMiss, report.file));
    }
}

} // namespace

bool settingsFileFound(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return false;
    }
    const std::string name = quotedName(file);
    if (error) {
        throw UnreadableFile(name + ": " + error.message());
    }
    if (fs::is_directory(status)) {
        throw UnreadableFile(name + " is a folder, not a settings file");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        throw UnreadableFile(name + " cannot be read");
    }
    return true;
}

CheckReport checkSettingsFile(const fs::path& file) {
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
        noteNearMisses(report, analysis);
    }
    if (!report.loadError.empty()) {
        report.loadFailure = loadFailure(analysis);
    }
    fillOrigins(report, analysis);
    std::stable_sort(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    report.findings = std::move(analysis.findings);
    return report;
}
