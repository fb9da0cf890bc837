/*
 * Prints the check's report in a fixed order: the file's name, one row for each setting with where
 * its value came from, the spawn key and gamepad spawn lines, the problems, then the notes, and
 * last the "Result:" sentence. printSettings and printFindings read the CheckReport and add
 * nothing to it. describeOutcome picks one of three outcomes: no file found, the file used as
 * written, or something in it not used as written. findingText is shared by the findings list and
 * by any caller that shows a single finding.
 */
#include "tools/aerostat-config/SettingsReport.h"

#include "config/KeyNames.h"
#include "config/PadButtons.h"
#include "tools/aerostat-config/Paragraph.h"
#include "tools/aerostat-config/SettingRules.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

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
    // Reached only when source holds a value outside the cases listed.
    return "";
}

void printSettings(const CheckReport& report, std::ostream& out) {
    out << "The plug-in would run with:\n";
    for (const SettingOrigin& origin : report.origins) {
        std::ostringstream row;
        // std::left stays set, while each setw covers only the next output. Keys are padded to 21
        // columns and values to 10, so the source phrases line up; a longer key or value is not
        // cut but pushes the rest of its row right.
        row << std::left << std::setw(21) << origin.key << std::setw(10) << origin.value << " "
            << describeSource(origin);
        printParagraph(out, row.str(), 2);
    }
    const BalloonSettings& settings = report.settings;
    printParagraph(out, "Spawn key " + std::to_string(settings.iSpawnKey) + ": " +
                            describeSpawnKey(settings.iSpawnKey));
    printParagraph(out,
                   "Gamepad spawn: " + describePadCombo(readPadCombo(settings.sPadSpawnCombo)));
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
    // When there are no notes, nothing at all is printed. When there are no problems, the heading
    // is still printed as "Problems: none".
    if (listed.empty()) {
        if (problems) {
            out << heading << " none\n";
        }
        return;
    }
    // The blank line goes only before the notes, to part them from the problems that printReport
    // prints just before.
    out << (problems ? "" : "\n") << heading << "\n";
    for (const Finding* finding : listed) {
        printParagraph(out, findingText(*finding), 2);
    }
}

} // namespace

// The file's absence is checked first, so the other two outcomes hold only for a file that was
// found. The rename advice appears only when near misses were recorded.
std::string describeOutcome(const CheckReport& report, const std::string& where) {
    if (!report.fileFound) {
        return "no file, so the plug-in runs with the defaults" +
               (report.nearMisses.empty() ? "" : "; rename the file named " + where);
    }
    if (report.usedAsWritten()) {
        return "the plug-in runs with every setting as the file means it" +
               std::string(report.keptDefaults.empty()
                               ? ""
                               : "; the settings it leaves out keep their defaults");
    }
    // For example, 1 problem with where "above" gives "(the problem above)", and 3 give "(3
    // problems above)". The reason loading stopped follows after "; " only when stopProblem is not
    // empty.
    const std::size_t count = report.problemCount();
    return "something in the file is not used as written (" +
           (count == 1 ? std::string("the problem") : std::to_string(count) + " problems") + " " +
           where + ")" + (report.stopProblem.empty() ? "" : "; " + report.stopProblem);
}

std::string findingText(const Finding& finding) {
    // A line of 0 or below marks a finding about the whole file, which gets no "line N: " prefix.
    return (finding.line > 0 ? "line " + std::to_string(finding.line) + ": " : "") + finding.text;
}

void printReport(const CheckReport& report, std::ostream& out) {
    printParagraph(out, "Settings file: " + shownName(report.file));
    out << "\n";
    printSettings(report, out);
    out << "\n";
    // Problems print before notes. The Result line then uses the default where, "above", because
    // the findings it points to have already been printed.
    printFindings(report, true, out);
    printFindings(report, false, out);
    out << "\n";
    printParagraph(out, "Result: " + describeOutcome(report) + ".");
}
