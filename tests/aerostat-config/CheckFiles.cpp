/*
 * Builds settings files from the five default lines, writes them into the fixture's scratch
 * folder, runs checkSettingsFile on them and compares the report with a FileCase. A test takes a
 * section from sectionWith or sectionWithout, may pass it through withCrLf or asUtf16, checks it
 * with SettingsCheckTest::check, then hands the report to expectFindings, which looks for one
 * finding through hasFinding and prints describeFindings whenever a check fails.
 */
#include "tests/aerostat-config/CheckFiles.h"

const std::vector<std::string> defaultLines = {"fVelocityResistance=65.0", "fRotationSpeed=0.45",
                                               "bShowControls=true", "bSpawnInBalloon=false",
                                               "iSpawnKey=186"};

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

} // namespace

const std::string defaultKeys = joinLines(defaultLines);

// The settings section with every key at its default, but the one at position at replaced.
std::string sectionWith(std::size_t at, const std::string& line) {
    std::vector<std::string> lines = defaultLines;
    lines[at] = line;
    return header + joinLines(lines);
}

std::string sectionWithout(std::size_t at) {
    std::vector<std::string> lines = defaultLines;
    // The same bound holds: sectionWithout(4) drops "iSpawnKey=186", leaving a header and four
    // keys.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return header + joinLines(lines);
}

std::string withCrLf(const std::string& text) {
    std::string converted;
    for (const char byte : text) {
        // Every line feed becomes CR LF, including the last one: "a\nb\n" becomes "a\r\nb\r\n".
        converted += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    }
    return converted;
}

// What Notepad's "Unicode" writes: a mark, then each ASCII byte followed by a zero byte.
std::string asUtf16(const std::string& text) {
    std::string converted = "\xFF\xFE";
    for (const char byte : text) {
        converted += byte;
        converted += '\0';
    }
    return converted;
}

// The text with every run of spaces and line feeds as one space.
std::string flowing(const std::string& text) {
    std::string flowed;
    for (const char byte : text) {
        const bool space = byte == ' ' || byte == '\n';
        // A space or line feed is kept only when something other than a space precedes it, so
        // leading runs vanish and "a \n b" becomes "a b"; a trailing run leaves one space.
        if (!space || (!flowed.empty() && flowed.back() != ' ')) {
            flowed += space ? ' ' : byte;
        }
    }
    return flowed;
}

std::string describeFindings(const CheckReport& report) {
    std::string text;
    for (const Finding& finding : report.findings) {
        text += "  " + std::to_string(finding.line) + ": " + finding.text + "\n";
    }
    return text;
}

CheckReport SettingsCheckTest::check(const std::optional<std::string>& bytes,
                                     const std::string& name) const {
    // Without bytes nothing is written, so the checker sees no file under that name in the fresh
    // folder.
    if (bytes) {
        directory.write(name, *bytes);
    }
    return checkSettingsFile((directory.path() / name).string());
}

// A fragment that ends in a line feed ends where the finding ends.
bool hasFinding(const CheckReport& report, int line, const std::string& fragment, Kind kind) {
    for (const Finding& finding : report.findings) {
        // The appended line feed lets a fragment such as "abc\n" match a finding "xabc" but not
        // "abcd"; the kind is matched through the finding's problem flag.
        if (finding.line == line && (finding.text + "\n").find(fragment) != std::string::npos &&
            finding.problem == (kind == Kind::problem)) {
            return true;
        }
    }
    return false;
}

void expectFindings(const CheckReport& report, const FileCase& test) {
    EXPECT_EQ(report.exitStatus(), test.status) << test.what << "\n" << describeFindings(report);
    // An empty fragment asks for a report with no findings at all, not merely no problem.
    if (test.fragment.empty()) {
        EXPECT_TRUE(report.findings.empty()) << test.what << "\n" << describeFindings(report);
    } else {
        EXPECT_TRUE(hasFinding(report, test.line, test.fragment, test.kind))
            << test.what << ": no " << (test.kind == Kind::problem ? "problem" : "note")
            << " on line " << test.line << " with \"" << test.fragment << "\" in\n"
            << describeFindings(report);
    }
}
