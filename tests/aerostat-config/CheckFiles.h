#pragma once

// What the settings checker's tests share: settings files built from the default keys, a
// fixture that checks them in a scratch folder, and ways to look at the findings and the report.

#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/SettingsCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

inline const std::string header = "[HotAirBalloonSettings]\n";

// One key per line, in the loader's order: lines 2 to 6 below the header.
extern const std::vector<std::string> defaultLines;
extern const std::string defaultKeys;

// The settings section with every key at its default, but the one at position at replaced.
std::string sectionWith(std::size_t at, const std::string& line);
std::string sectionWithout(std::size_t at);

std::string withCrLf(const std::string& text);

// What Notepad's "Unicode" writes: a mark, then each ASCII byte followed by a zero byte.
std::string asUtf16(const std::string& text);

// The text with every run of spaces and line feeds as one space: the report wraps its lines,
// and its words are what counts.
std::string flowing(const std::string& text);

// "  line: text" for each finding.
std::string describeFindings(const CheckReport& report);

class SettingsCheckTest : public ::testing::Test {
  protected:
    // Checks the bytes saved under the name; no bytes means no file.
    CheckReport check(const std::optional<std::string>& bytes,
                      const std::string& name = "BalloonConfig.ini") const;

    TempDirectory directory;
};

enum class Kind { problem, note };

struct FileCase {
    const char* what;
    std::optional<std::string> file;
    int status;
    int line;             // of the finding that matters; 0 for the whole file
    std::string fragment; // of that finding; empty when the file has no finding at all
    Kind kind = Kind::problem;
};

// A finding of that kind on the line holding the fragment. A fragment that ends in a line feed
// ends where the finding ends.
bool hasFinding(const CheckReport& report, int line, const std::string& fragment, Kind kind);

// The exit status, and the finding of the case or none at all.
void expectFindings(const CheckReport& report, const FileCase& test);
