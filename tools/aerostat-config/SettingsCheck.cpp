// Sections:
// - Where the loader stops.
// - One account for each setting: the value in force and where it comes from, and what the
//   report says of its line, both from one decision, so the table and the findings agree.
// - The keys left out that keep their defaults.
// - The check.

#include "tools/aerostat-config/SettingsCheck.h"

#include "config/IniReader.h"
#include "config/Settings.h"
#include "config/SettingsText.h"
#include "tools/aerostat-config/NearMissNames.h"
#include "tools/aerostat-config/SettingRules.h"
#include "tools/aerostat-config/ValueAccount.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// ---- Where the loader stops ----

struct LoadStop {
    std::size_t at;          // the setting it stops at; settingRules.size() when it reads all five
    bool beforeAny = false;  // an error that came from no setting: nothing of the file is used
    bool keyMissing = false; // it stops at a setting whose key is missing
};

LoadStop stopOf(const SettingsLoad& load, FileAnalysis& analysis) {
    if (load.error.empty()) {
        return {settingRules.size()};
    }
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        const char* key = settingRules[at].key;
        if (load.failedKey != nullptr && load.failedKey == std::string_view(key)) {
            return {at, false, analysis.keyLines[key].empty()};
        }
    }
    return {0, true};
}

// ---- One account for each setting ----

struct SettingStep {
    const SettingRule& rule;
    const std::vector<int>& lines; // where its key stands in the settings section
    int line() const { return lines.empty() ? 0 : lines.back(); }
};

void addOrigin(const SettingStep& step, SettingSource source, CheckReport& report) {
    report.origins.push_back(
        {step.rule.key, step.rule.format(report.settings), source, step.line()});
}

// A repeated key: only its last line counts, and each earlier one is told so.
void noteRepeats(const SettingStep& step, FileAnalysis& analysis) {
    for (std::size_t at = 0; at + 1 < step.lines.size(); ++at) {
        analysis.add(step.lines[at], std::string(step.rule.key) + " is set again on line " +
                                         std::to_string(step.line()) +
                                         ", whose value replaces this one");
    }
}

// A value the loader read: what it comes to, line by line.
void noteValueRead(const SettingStep& step, FileAnalysis& analysis) {
    const ValueAccount account = accountOfValue(step.rule, valueRead(step.rule));
    if (!account.failure.empty()) {
        analysis.add(step.line(), std::string(step.rule.key) + ": " + account.failure);
    }
    for (const ValueRemark& remark : account.remarks) {
        analysis.add(remark.problem, step.line(), remark.text);
    }
}

// A line the loader never reaches, once: why, and what it would do once reached.
void noteNotReached(const SettingStep& step, const LoadStop& stop, FileAnalysis& analysis) {
    const std::string value = valueRead(step.rule);
    const ValueAccount account = accountOfValue(step.rule, value);
    const std::string where = stop.beforeAny
                                  ? "before any setting"
                                  : std::string("earlier, at ") + settingRules[stop.at].key +
                                        (stop.keyMissing ? ", whose key is missing" : "");
    std::string wouldDo;
    if (!account.failure.empty()) {
        wouldDo = "it would stop the loading too: " + account.failure;
    } else {
        wouldDo = "it would give " + account.reading;
        for (const ValueRemark& remark : account.remarks) {
            wouldDo += remark.problem ? ": " + remark.advice : "";
        }
    }
    analysis.add(step.line(), settingInQuotes(step.rule, value) +
                                  " is not read: the plug-in stops loading " + where + ", so " +
                                  step.rule.key + " keeps its default, " + defaultText(step.rule) +
                                  ". Read, " + wouldDo);
}

// A missing on/off setting reads as false: a change only where its default is true.
void noteMissingOnOff(const SettingStep& step, CheckReport& report, FileAnalysis& analysis) {
    const std::string byDefault = defaultText(step.rule);
    if (byDefault == "false") {
        report.keptDefaults.emplace_back(step.rule.key);
        return;
    }
    analysis.add(0, std::string(step.rule.key) + " is missing from " + sectionHeader() +
                        ": a missing on/off setting reads as false, not as its default " +
                        byDefault + "; add " + step.rule.key + "=" + byDefault);
}

void accountSetting(std::size_t at, const LoadStop& stop, CheckReport& report,
                    FileAnalysis& analysis) {
    const SettingStep step{settingRules[at], analysis.keyLines[settingRules[at].key]};
    noteRepeats(step, analysis);
    const bool present = !step.lines.empty();
    if (at < stop.at && !stop.beforeAny) {
        addOrigin(step, present ? SettingSource::fileValue : SettingSource::missingReadsFalse,
                  report);
        if (present) {
            noteValueRead(step, analysis);
        } else {
            noteMissingOnOff(step, report, analysis);
        }
        return;
    }
    const bool stopsHere = at == stop.at && !stop.beforeAny;
    addOrigin(step, stopsHere ? SettingSource::stoppedHere : SettingSource::notReached, report);
    if (!present) {
        report.keptDefaults.emplace_back(step.rule.key);
    } else if (stopsHere) {
        noteValueRead(step, analysis);
    } else {
        noteNotReached(step, stop, analysis);
    }
}

// The loader reads the opt-in settings before the five, so only an error that came from no
// setting keeps them from being read.
void accountOptIn(const SettingRule& rule, const LoadStop& stop, CheckReport& report,
                  FileAnalysis& analysis) {
    const SettingStep step{rule, analysis.keyLines[rule.key]};
    noteRepeats(step, analysis);
    if (stop.beforeAny) {
        addOrigin(step, SettingSource::notReached, report);
        if (!step.lines.empty()) {
            noteNotReached(step, stop, analysis);
        }
    } else if (step.lines.empty()) {
        addOrigin(step, SettingSource::missingLeavesOff, report);
    } else {
        addOrigin(step, SettingSource::fileValue, report);
        noteValueRead(step, analysis);
    }
}

// The loader's stop counts when it keeps a line of the file from being used.
bool stopKeepsALine(const LoadStop& stop, FileAnalysis& analysis) {
    if (stop.at == settingRules.size()) {
        return false;
    }
    if (stop.beforeAny) {
        return true;
    }
    return std::any_of(
        settingRules.begin() + static_cast<std::ptrdiff_t>(stop.at), settingRules.end(),
        [&analysis](const SettingRule& rule) { return !analysis.keyLines[rule.key].empty(); });
}

// ---- The keys left out ----

std::string stopText(const LoadStop& stop) {
    if (stop.beforeAny) {
        return "the plug-in stops loading before any setting";
    }
    return std::string("the plug-in stops loading at ") + settingRules[stop.at].key +
           (stop.keyMissing ? ", whose key is missing," : "") +
           " and reads none of the settings after it";
}

std::string keptDefaultsReasons(const CheckReport& report, const LoadStop& stop) {
    std::string reasons;
    bool stopped = false;
    for (const SettingOrigin& origin : report.origins) {
        if (std::find(report.keptDefaults.begin(), report.keptDefaults.end(), origin.key) ==
            report.keptDefaults.end()) {
            continue;
        }
        if (origin.source == SettingSource::missingReadsFalse) {
            reasons += "a missing " + origin.key + " reads as false, which is its default; ";
        } else {
            stopped = true;
        }
    }
    return stopped ? reasons + stopText(stop) : reasons.substr(0, reasons.size() - 2);
}

void noteKeptDefaults(const CheckReport& report, const LoadStop& stop, FileAnalysis& analysis) {
    if (report.keptDefaults.empty()) {
        return;
    }
    const bool one = report.keptDefaults.size() == 1;
    analysis.add(false, 0,
                 listOfKeys(report.keptDefaults) +
                     (one ? " keeps its default" : " keep their defaults") + ", as " +
                     sectionHeader() + " does not set " + (one ? "it" : "them") + ": " +
                     keptDefaultsReasons(report, stop) +
                     ". aerostat-config set KEY VALUE adds a key to the file; write-default "
                     "writes a file with every key");
}

void noteNearMisses(CheckReport& report, FileAnalysis& analysis) {
    analysis.add(false, 0,
                 "there is no file " + quotedName(report.file) +
                     ": the plug-in runs with the defaults");
    report.nearMisses = nearMissesOf(report.file);
    for (const fs::path& nearMiss : report.nearMisses) {
        analysis.add(0, renameAdvice(nearMiss, report.file));
    }
}

void addNoFileOrigins(CheckReport& report) {
    for (const SettingRule* rule : everyRule) {
        report.origins.push_back(
            {rule->key, rule->format(report.settings), SettingSource::noFile, 0});
    }
}

void accountFile(const fs::path& file, const SettingsLoad& load, CheckReport& report,
                 FileAnalysis& analysis) {
    analyseFile(file, analysis);
    if (analysis.sectionLines.empty()) {
        analysis.add(false, 0,
                     "the section " + sectionHeader() +
                         " is missing: the plug-in reads every setting from it");
    }
    const LoadStop stop = stopOf(load, analysis);
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        accountSetting(at, stop, report, analysis);
    }
    for (const SettingRule& rule : optInRules) {
        accountOptIn(rule, stop, report, analysis);
    }
    noteKeptDefaults(report, stop, analysis);
    if (stopKeepsALine(stop, analysis)) {
        report.stopProblem = loadStopText(load);
    }
}

} // namespace

std::string loadStopText(const SettingsLoad& load) {
    if (load.error.empty()) {
        return "";
    }
    return (load.failedKey == nullptr ? "the plug-in stops loading: "
                                      : "the plug-in stops loading at ") +
           loadProblemText(load);
}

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
    // The plug-in's reader refuses such a file whole; reading its lines here would refuse it too.
    if (fs::file_size(file, error) > iniFileSizeLimit && !error) {
        throw UnreadableFile(name + ": " + iniFileTooLargeMessage +
                             ", which the plug-in does not read: it runs with the defaults");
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

    FileAnalysis analysis;
    if (report.fileFound) {
        accountFile(file, load, report, analysis);
    } else {
        noteNearMisses(report, analysis);
        addNoFileOrigins(report);
    }
    std::stable_sort(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    report.findings = std::move(analysis.findings);
    return report;
}
