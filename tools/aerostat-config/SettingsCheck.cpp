#include "tools/aerostat-config/SettingsCheck.h"

#include "config/Settings.h"
#include "tools/aerostat-config/NearMissNames.h"
#include "tools/aerostat-config/SettingRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Where the loader stopped, as it reports it: past the last setting when it met no error, and at
// the first when the error came from no setting (the file could not be read), as then nothing
// counts as loaded.
std::size_t stoppingSetting(const SettingsLoad& load) {
    if (load.error.empty()) {
        return settingRules.size();
    }
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        if (load.failedKey != nullptr && load.failedKey == std::string_view(settingRules[at].key)) {
            return at;
        }
    }
    return 0;
}

SettingSource sourceOf(std::size_t at, std::size_t stop, const CheckReport& report,
                       FileAnalysis& analysis) {
    if (!report.fileFound) {
        return SettingSource::noFile;
    }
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

void fillOrigins(CheckReport& report, std::size_t stop, FileAnalysis& analysis) {
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        addOrigin(settingRules[at], sourceOf(at, stop, report, analysis), report, analysis);
    }
    for (const SettingRule& rule : optInRules) {
        addOrigin(rule, optInSourceOf(rule, report, analysis), report, analysis);
    }
}

// The loader's error in words, from the setting it stopped at.
std::string loadFailure(const SettingRule& rule, FileAnalysis& analysis) {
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
    const SettingsLoad load = loadFreshSettings(file);
    report.loadError = load.error;
    report.settings = balloonSettings;
    const std::size_t stop = stoppingSetting(load);

    FileAnalysis analysis;
    if (report.fileFound) {
        analyseFile(file, analysis);
    } else {
        noteNearMisses(report, analysis);
    }
    if (load.failedKey != nullptr) {
        report.loadFailure = loadFailure(settingRules[stop], analysis);
    }
    fillOrigins(report, stop, analysis);
    std::stable_sort(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    report.findings = std::move(analysis.findings);
    return report;
}
