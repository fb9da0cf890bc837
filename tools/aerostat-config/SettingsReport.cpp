#include "tools/aerostat-config/SettingsReport.h"

#include "config/KeyNames.h"
#include "config/PadButtons.h"
#include "config/SettingsText.h"
#include "tools/aerostat-config/SettingRules.h"

#include <iomanip>
#include <string>
#include <vector>

namespace {

std::string describeSource(const SettingOrigin& origin) {
    switch (origin.source) {
    case SettingSource::fileValue:
        return "from line " + std::to_string(origin.line);
    case SettingSource::missingReadsFalse:
        return "key missing, which reads as false";
    case SettingSource::missingLeavesOff:
        return "key missing: off, as by default";
    case SettingSource::noFile:
        return "default (no file)";
    case SettingSource::stoppedHere:
        return "default: loading stops here with an error";
    case SettingSource::notReached:
        return "default: not read, as loading stopped earlier";
    }
    return "";
}

void printSettings(const CheckReport& report, std::ostream& out) {
    out << "The plug-in would run with:\n";
    for (const SettingOrigin& origin : report.origins) {
        out << "  " << std::left << std::setw(21) << origin.key << std::setw(10) << origin.value
            << " " << describeSource(origin) << "\n";
    }
    const BalloonSettings& settings = report.settings;
    out << "Spawn key " << settings.iSpawnKey << ": " << describeSpawnKey(settings.iSpawnKey)
        << "\n";
    out << "Gamepad spawn: " << describePadCombo(readPadCombo(settings.sPadSpawnCombo)) << "\n";
}

void printFindings(const CheckReport& report, std::ostream& out) {
    if (report.findings.empty()) {
        out << "Problems: none\n";
        return;
    }
    out << "Problems:\n";
    for (const Finding& finding : report.findings) {
        out << "  ";
        if (finding.line > 0) {
            out << "line " << finding.line << ": ";
        }
        out << finding.text << "\n";
    }
}

std::string describeFailure(const CheckReport& report) {
    std::string stoppedAt;
    std::vector<std::string> keptDefaults;
    for (const SettingOrigin& origin : report.origins) {
        if (origin.source == SettingSource::stoppedHere) {
            stoppedAt = origin.key;
        }
        if (origin.source == SettingSource::stoppedHere ||
            origin.source == SettingSource::notReached) {
            keptDefaults.push_back(origin.key);
        }
    }
    const std::string reason =
        report.loadFailure.empty()
            ? " with the error \"" + report.loadError + "\""
            : " at " + stoppedAt + ": " + report.loadFailure + pluginMessage(report.loadError);
    return "the plug-in stops loading" + reason + ", so " + listOfKeys(keptDefaults) +
           (keptDefaults.size() == 1 ? " keeps its default" : " keep their defaults");
}

} // namespace

std::string describeOutcome(const CheckReport& report) {
    if (!report.fileFound) {
        return "no file, so the plug-in runs with the defaults" +
               std::string(report.nearMisses.empty() ? "" : "; rename the file named above");
    }
    if (!report.loadError.empty()) {
        return describeFailure(report);
    }
    return "the plug-in loads this file without an error";
}

void printReport(const CheckReport& report, std::ostream& out) {
    out << "Settings file: " << shownName(report.file) << "\n\n";
    printSettings(report, out);
    out << "\n";
    printFindings(report, out);
    out << "\nResult: " << describeOutcome(report) << ".\n";
}
