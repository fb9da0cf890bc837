#include "tools/aerostat-config/SettingsReport.h"

#include "config/KeyNames.h"
#include "config/PadButtons.h"
#include "tools/aerostat-config/SettingRules.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A console is 80 columns wide; a line that fills it would be followed by an empty one.
constexpr std::size_t reportWidth = 78;

// Columns as a console counts them: one for each character, however many bytes UTF-8 takes.
std::size_t columnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (const char byte : text) {
        columns += (static_cast<unsigned char>(byte) & 0xC0) == 0x80 ? 0 : 1;
    }
    return columns;
}

// The line broken between words at reportWidth, the lines it wraps into indented by indent.
// Spaces between words are kept, so the table's columns stay; a word longer than a line stays
// whole.
void printWrapped(const std::string& line, std::size_t indent, std::ostream& out) {
    std::size_t column = 0;
    bool lineStart = true;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t wordStart = std::min(line.find_first_not_of(' ', at), line.size());
        const std::size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
        const std::size_t spaces = wordStart - at;
        const std::size_t wordColumns = columnsOf(line.substr(wordStart, wordEnd - wordStart));
        if (!lineStart && column + spaces + wordColumns > reportWidth) {
            out << "\n" << std::string(indent, ' ');
            column = indent;
        } else {
            out << line.substr(at, spaces);
            column += spaces;
        }
        out << line.substr(wordStart, wordEnd - wordStart);
        column += wordColumns;
        lineStart = false;
        at = wordEnd;
    }
    out << "\n";
}

std::string describeSource(const SettingOrigin& origin) {
    const std::string line = "line " + std::to_string(origin.line);
    switch (origin.source) {
    case SettingSource::fileValue:
        return "from " + line;
    case SettingSource::missingReadsFalse:
        return "key missing, which reads as false";
    case SettingSource::missingLeavesOff:
        return "key missing: off, as by default";
    case SettingSource::noFile:
        return "default (no file)";
    case SettingSource::stoppedHere:
        return origin.line > 0 ? "default: " + line + " stops the loading"
                               : "default: key missing, loading stops here";
    case SettingSource::notReached:
        return "default: " + (origin.line > 0 ? line + " " : std::string()) +
               "not read (loading stopped)";
    }
    return "";
}

void printSettings(const CheckReport& report, std::ostream& out) {
    out << "The plug-in would run with:\n";
    for (const SettingOrigin& origin : report.origins) {
        std::ostringstream row;
        row << "  " << std::left << std::setw(21) << origin.key << std::setw(10) << origin.value
            << " " << describeSource(origin);
        printWrapped(row.str(), 4, out);
    }
    const BalloonSettings& settings = report.settings;
    printWrapped("Spawn key " + std::to_string(settings.iSpawnKey) + ": " +
                     describeSpawnKey(settings.iSpawnKey),
                 2, out);
    printWrapped("Gamepad spawn: " + describePadCombo(readPadCombo(settings.sPadSpawnCombo)), 2,
                 out);
}

// "line 3: ..." for each finding of the kind, or the heading alone with "none".
void printFindings(const CheckReport& report, bool problems, std::ostream& out) {
    const std::string heading = problems ? "Problems:" : "Notes:";
    std::vector<const Finding*> listed;
    for (const Finding& finding : report.findings) {
        if (finding.problem == problems) {
            listed.push_back(&finding);
        }
    }
    if (listed.empty()) {
        if (problems) {
            out << heading << " none\n";
        }
        return;
    }
    out << (problems ? "" : "\n") << heading << "\n";
    for (const Finding* finding : listed) {
        const std::string where =
            finding->line > 0 ? "line " + std::to_string(finding->line) + ": " : "";
        printWrapped("  " + where + finding->text, 4, out);
    }
}

std::size_t problemCount(const CheckReport& report) {
    std::size_t count = 0;
    for (const Finding& finding : report.findings) {
        count += finding.problem ? 1 : 0;
    }
    return count;
}

} // namespace

std::string describeOutcome(const CheckReport& report) {
    if (!report.fileFound) {
        return "no file, so the plug-in runs with the defaults" +
               std::string(report.nearMisses.empty() ? "" : "; rename the file named above");
    }
    if (report.usedAsWritten()) {
        return "the plug-in runs with every setting as the file means it" +
               std::string(report.keptDefaults.empty()
                               ? ""
                               : "; the settings it leaves out keep their defaults");
    }
    const std::size_t count = problemCount(report);
    return "something in the file is not used as written (" +
           (count == 1 ? std::string("the problem") : std::to_string(count) + " problems") +
           " above)" + (report.stopProblem.empty() ? "" : "; " + report.stopProblem);
}

void printReport(const CheckReport& report, std::ostream& out) {
    printWrapped("Settings file: " + shownName(report.file), 2, out);
    out << "\n";
    printSettings(report, out);
    out << "\n";
    printFindings(report, true, out);
    printFindings(report, false, out);
    out << "\n";
    printWrapped("Result: " + describeOutcome(report) + ".", 2, out);
}
