// Sections:
// - Files built from the default keys, and the fixture that checks them.
// - The problems found in a file, each with its line and the exit status.
// - The file's name: another name, names almost the settings file's, a folder.
// - Huge values and keys.
// - Where each setting in force comes from, the report as printed, and its words for the spawn
//   key and the gamepad combo, which are the plug-in log's.
// - The shipped settings file.

#include "tools/aerostat-config/SettingsCheck.h"
#include "config/IniReader.h"
#include "config/Settings.h"
#include "config/SettingsText.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/DefaultSettings.h"
#include "tools/aerostat-config/SettingsReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Files and the fixture ----

const std::string header = "[HotAirBalloonSettings]\n";
// One key per line, in the loader's order: lines 2 to 6 below the header.
const std::vector<std::string> defaultLines = {"fVelocityResistance=65.0", "fRotationSpeed=0.45",
                                               "bShowControls=true", "bSpawnInBalloon=false",
                                               "iSpawnKey=186"};

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

const std::string defaultKeys = joinLines(defaultLines);

// The settings section with every key at its default, but the one at position at replaced.
std::string sectionWith(std::size_t at, const std::string& line) {
    std::vector<std::string> lines = defaultLines;
    lines[at] = line;
    return header + joinLines(lines);
}

std::string sectionWithout(std::size_t at) {
    std::vector<std::string> lines = defaultLines;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return header + joinLines(lines);
}

std::string withCrLf(const std::string& text) {
    std::string converted;
    for (const char byte : text) {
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

class SettingsCheckTest : public ::testing::Test {
  protected:
    // Checks the bytes saved under the name; no bytes means no file.
    CheckReport check(const std::optional<std::string>& bytes,
                      const std::string& name = "BalloonConfig.ini") const {
        if (bytes) {
            directory.write(name, *bytes);
        }
        return checkSettingsFile((directory.path() / name).string());
    }

    TempDirectory directory;
};

// ---- Problems ----

enum class Kind { problem, note };

struct FileCase {
    const char* what;
    std::optional<std::string> file;
    int status;
    int line;             // of the finding that matters; 0 for the whole file
    std::string fragment; // of that finding; empty when the file has no finding at all
    Kind kind = Kind::problem;
};

// A fragment that ends in a line feed ends where the finding ends.
bool hasFinding(const CheckReport& report, int line, const std::string& fragment, Kind kind) {
    for (const Finding& finding : report.findings) {
        if (finding.line == line && (finding.text + "\n").find(fragment) != std::string::npos &&
            finding.problem == (kind == Kind::problem)) {
            return true;
        }
    }
    return false;
}

void expectFindings(const CheckReport& report, const FileCase& test) {
    EXPECT_EQ(report.exitStatus(), test.status) << test.what << "\n" << describeFindings(report);
    if (test.fragment.empty()) {
        EXPECT_TRUE(report.findings.empty()) << test.what << "\n" << describeFindings(report);
    } else {
        EXPECT_TRUE(hasFinding(report, test.line, test.fragment, test.kind))
            << test.what << ": no " << (test.kind == Kind::problem ? "problem" : "note")
            << " on line " << test.line << " with \"" << test.fragment << "\" in\n"
            << describeFindings(report);
    }
}

const std::string readsFalse = "reads as false: only true, in lower case, turns it on";

TEST_F(SettingsCheckTest, EachKindOfProblemIsFoundWithItsLineAndTheRightExitStatus) {
    const std::vector<FileCase> cases = {
        {"no file", std::nullopt, 0, 0, "there is no file", Kind::note},
        {"the defaults written out", header + defaultKeys, 0, 0, ""},
        {"CR LF line ends", withCrLf(header + defaultKeys), 0, 0, ""},
        {"a UTF-8 byte-order mark before the header", "\xEF\xBB\xBF" + header + defaultKeys, 1, 1,
         "UTF-8 byte-order mark, which the plug-in reads as part of line 1, so it does not see "
         "the section header"},
        {"a byte-order mark before a comment", "\xEF\xBB\xBF; mine\n" + header + defaultKeys, 0, 1,
         "UTF-8 byte-order mark", Kind::note},
        {"a file saved as UTF-16", asUtf16(header + defaultKeys), 1, 1, "UTF-16 byte-order mark"},
        {"an empty file", "", 0, 0, "the section [HotAirBalloonSettings] is missing", Kind::note},
        {"the section in lower case", "[hotairballoonsettings]\n" + defaultKeys, 1, 1,
         "differs from [HotAirBalloonSettings] only in letter case"},
        {"a misspelt section", "[HotAirBallonSettings]\n" + defaultKeys, 1, 1,
         "did you mean [HotAirBalloonSettings]?"},
        {"keys before the first header", defaultKeys + header, 1, 1,
         "comes before the first section header"},
        {"a setting in another section", header + defaultKeys + "[Other]\niSpawnKey=75\n", 1, 8,
         "key \"iSpawnKey\" is in section \"[Other]\", not in [HotAirBalloonSettings]"},
        {"a misspelt key", sectionWith(1, "fRotationSpeeed=1"), 1, 3,
         "unknown key \"fRotationSpeeed\" in [HotAirBalloonSettings]: the plug-in ignores it "
         "(did you mean fRotationSpeed?)"},
        {"a key in other letter case", sectionWith(4, "ispawnkey=75"), 1, 6,
         "(did you mean iSpawnKey? Names are case-sensitive.)"},
        {"True", sectionWith(2, "bShowControls=True"), 1, 4,
         "bShowControls=\"True\" " + readsFalse},
        {"1", sectionWith(3, "bSpawnInBalloon=1"), 1, 5, "\"1\" " + readsFalse},
        {"yes", sectionWith(3, "bSpawnInBalloon=yes"), 1, 5, "\"yes\" " + readsFalse},
        {"a quoted true", sectionWith(3, "bSpawnInBalloon=\"true\""), 1, 5,
         "bSpawnInBalloon=\"\"true\"\" reads as false: remove the quotes"},
        {"trueish", sectionWith(3, "bSpawnInBalloon=trueish"), 1, 5,
         "\"trueish\" reads as true: only its first four letters are looked at"},
        {"true with a comment glued to it", sectionWith(3, "bSpawnInBalloon=true;on"), 1, 5,
         "reads as true: a comment needs a space before its \";\""},
        {"no, which is off as meant", sectionWith(2, "bShowControls=no"), 0, 4,
         "bShowControls=\"no\" reads as false, as meant", Kind::note},
        {"true with a comment", sectionWith(3, "bSpawnInBalloon=true ; in the basket"), 0, 0, ""},
        {"a switch left out whose default is true", sectionWithout(2), 1, 0,
         "bShowControls is missing from [HotAirBalloonSettings]: a missing on/off setting reads "
         "as false, not as its default true; add bShowControls=true"},
        {"a switch left out whose default is false", sectionWithout(3), 0, 0,
         "bSpawnInBalloon keeps its default, as [HotAirBalloonSettings] does not set it: a "
         "missing bSpawnInBalloon reads as false, which is its default",
         Kind::note},
        {"text after a number", sectionWith(0, "fVelocityResistance=65.0abc"), 1, 2,
         "\"65.0abc\" reads as 65.0: write a plain decimal number"},
        {"a decimal comma", sectionWith(1, "fRotationSpeed=0,9"), 1, 3,
         "fRotationSpeed=\"0,9\" reads as 0.0: use a point: 0.9"},
        {"a comment after a number", sectionWith(1, "fRotationSpeed=0.9 ; faster"), 0, 0, ""},
        {"a comment glued to a number", sectionWith(1, "fRotationSpeed=0.9;faster"), 1, 3,
         "reads as 0.9: a comment needs a space before its \";\""},
        {"a quoted number", sectionWith(1, "fRotationSpeed=\"0.9\""), 1, 3,
         "fRotationSpeed: \"\"0.9\"\" is not a number (the plug-in's message: \"invalid stof "
         "argument\"); remove the quotes"},
        {"a hexadecimal spawn key", sectionWith(4, "iSpawnKey=0xBA"), 1, 6,
         "\"0xBA\" reads as 0: hexadecimal is not read; write the decimal code 186"},
        {"text after the spawn key", sectionWith(4, "iSpawnKey=75K"), 1, 6,
         "\"75K\" reads as 75: write a plain decimal number"},
        {"a comment after the spawn key", sectionWith(4, "iSpawnKey=117 ; F6"), 0, 0, ""},
        {"a spawn key above 254", sectionWith(4, "iSpawnKey=255"), 0, 6,
         "key code 255 is not one of the key codes, 1 to 254: no key spawns a balloon", Kind::note},
        {"a negative spawn key", sectionWith(4, "iSpawnKey=-1"), 0, 6,
         "key code -1 is not one of the key codes", Kind::note},
        {"a spawn key of 0", sectionWith(4, "iSpawnKey=0"), 0, 6,
         "key code 0 is not one of the key codes", Kind::note},
        {"a zero resistance", sectionWith(0, "fVelocityResistance=0"), 0, 2, "no push", Kind::note},
        {"an infinite resistance", sectionWith(0, "fVelocityResistance=inf"), 1, 2, "no push",
         Kind::note},
        {"a NaN resistance", sectionWith(0, "fVelocityResistance=nan"), 1, 2, "no push",
         Kind::note},
        {"a negative turning speed", sectionWith(1, "fRotationSpeed=-1"), 0, 3,
         "Rotate Left turns the balloon right", Kind::note},
        {"a number without a value", sectionWith(1, "fRotationSpeed="), 1, 3,
         "fRotationSpeed: the value is empty (the plug-in's message: \"invalid stof argument\")"},
        {"a word for a number", sectionWith(0, "fVelocityResistance=fast"), 1, 2,
         "fVelocityResistance: \"fast\" is not a number (the plug-in's message: \"invalid stof "
         "argument\")"},
        {"a key's letter for the spawn key", sectionWith(4, "iSpawnKey=K"), 1, 6,
         "iSpawnKey: \"K\" is not a number (the plug-in's message: \"invalid stoi argument\"); "
         "write 75 (K), or aerostat-config set iSpawnKey K"},
        {"a key's name for the spawn key", sectionWith(4, "iSpawnKey=f6"), 1, 6,
         "\"f6\" is not a number (the plug-in's message: \"invalid stoi argument\"); write 117 "
         "(F6), or aerostat-config set iSpawnKey f6"},
        {"the key's character for the spawn key", sectionWith(4, "iSpawnKey=;"), 1, 6,
         "write 186 (OEM_1), or aerostat-config set iSpawnKey ;"},
        {"a number pad key for the spawn key", sectionWith(4, "iSpawnKey=Num 5"), 1, 6,
         "write 101 (NUMPAD5), or aerostat-config set iSpawnKey \"Num 5\""},
        {"a quoted spawn key", sectionWith(4, "iSpawnKey=\"117\""), 1, 6,
         "(the plug-in's message: \"invalid stoi argument\"); remove the quotes"},
        {"a word that names no key", sectionWith(4, "iSpawnKey=semicolon"), 1, 6,
         "iSpawnKey: \"semicolon\" is not a number (the plug-in's message: \"invalid stoi "
         "argument\")\n"},
        {"a float out of range", sectionWith(1, "fRotationSpeed=1e60"), 1, 3,
         "fRotationSpeed: \"1e60\" is out of range: too large, or too close to 0, for the plug-in "
         "to hold (the plug-in's message: \"stof argument out of range\")"},
        {"a key code beyond 32 bits", sectionWith(4, "iSpawnKey=2147483648"), 1, 6,
         "iSpawnKey: \"2147483648\" is out of range: far beyond any key code (the plug-in's "
         "message: \"stoi argument out of range\")"},
        {"the spawn key left out", sectionWithout(4), 0, 0,
         "iSpawnKey keeps its default, as [HotAirBalloonSettings] does not set it: the plug-in "
         "stops loading at iSpawnKey, whose key is missing,",
         Kind::note},
        {"a repeated key", header + defaultKeys + "fRotationSpeed=1\n", 1, 7,
         "the value on line 7 replaces the one on line 3"},
        {"a line without an equals sign", header + defaultKeys + "iSpawnKey 75\n", 1, 7,
         "not a comment, a section header or key=value"},
        {"a # comment", header + "# my settings\n" + defaultKeys, 0, 2,
         "(only \";\" starts a comment)", Kind::note},
        // The opt-in settings: missing they are off, as by default, which is no problem.
        {"the three opt-in settings set well",
         header + defaultKeys + "bWriteLog=true\nbReloadOnChange=false\nsPadSpawnCombo= rb + a \n",
         0, 0, ""},
        {"the gamepad spawn left empty", header + defaultKeys + "sPadSpawnCombo=\n", 0, 0, ""},
        {"a comment after the gamepad combo",
         header + defaultKeys + "sPadSpawnCombo=RB+A ; hold RB, press A\n", 0, 0, ""},
        {"True for the log", header + defaultKeys + "bWriteLog=True\n", 1, 7,
         "bWriteLog=\"True\" " + readsFalse},
        {"yes for the log", header + defaultKeys + "bWriteLog=yes\n", 1, 7,
         "bWriteLog=\"yes\" " + readsFalse},
        {"yes for reloading", header + defaultKeys + "bReloadOnChange=yes\n", 1, 7,
         "bReloadOnChange=\"yes\" reads as false"},
        {"off for reloading", header + defaultKeys + "bReloadOnChange=off\n", 0, 7,
         "bReloadOnChange=\"off\" reads as false, as meant", Kind::note},
        {"trueish for reloading", header + defaultKeys + "bReloadOnChange=trueish\n", 1, 7,
         "bReloadOnChange=\"trueish\" reads as true: only its first four letters are looked at"},
        {"a gamepad button that does not exist", header + defaultKeys + "sPadSpawnCombo=RB+Start\n",
         1, 7,
         "sPadSpawnCombo=\"RB+Start\": the gamepad spawn is off: \"Start\" is not a gamepad "
         "button; the names are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, LEFT, RIGHT\n"},
        {"one gamepad button", header + defaultKeys + "sPadSpawnCombo=RB\n", 1, 7,
         "sPadSpawnCombo=\"RB\": the gamepad spawn is off: not two button names joined by \"+\", "
         "such as RB+A; the names are LB, RB, LT,"},
        {"three gamepad buttons", header + defaultKeys + "sPadSpawnCombo=LB+RB+A\n", 1, 7,
         "sPadSpawnCombo=\"LB+RB+A\": the gamepad spawn is off: not two button names"},
        {"buttons joined by a space", header + defaultKeys + "sPadSpawnCombo=RB A\n", 1, 7,
         "sPadSpawnCombo=\"RB A\": the gamepad spawn is off: not two button names"},
        {"the same gamepad button twice", header + defaultKeys + "sPadSpawnCombo=A+A\n", 1, 7,
         "sPadSpawnCombo=\"A+A\": the gamepad spawn is off: the two buttons must differ"},
        {"PlayStation names with X", header + defaultKeys + "sPadSpawnCombo=R1+X\n", 1, 7,
         "\"R1\" is not a gamepad button; the names are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, "
         "DOWN, LEFT, RIGHT (R1 is RB; PlayStation Cross is A: write RB+A)"},
        {"PlayStation face buttons", header + defaultKeys + "sPadSpawnCombo=triangle+CIRCLE\n", 1,
         7, "(PlayStation Triangle is Y; PlayStation Circle is B: write Y+B)"},
        {"PlayStation triggers and sticks", header + defaultKeys + "sPadSpawnCombo=L2+r3\n", 1, 7,
         "(L2 is LT; R3 is RS: write LT+RS)"},
        {"PlayStation square beside L1", header + defaultKeys + "sPadSpawnCombo=L1+Square\n", 1, 7,
         "(L1 is LB; PlayStation Square is X: write LB+X)"},
        {"the same PlayStation button twice", header + defaultKeys + "sPadSpawnCombo=R1+R1\n", 1, 7,
         "\"R1\" is not a gamepad button; the names are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, "
         "DOWN, LEFT, RIGHT (R1 is RB)\n"},
        {"a quoted combo", header + defaultKeys + "sPadSpawnCombo=\"RB+A\"\n", 1, 7,
         "is not a gamepad button; the names are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, "
         "LEFT, RIGHT (remove the quotes)"},
        {"a comment glued to the combo", header + defaultKeys + "sPadSpawnCombo=RB+A;x\n", 1, 7,
         "(a comment needs a space before its \";\")"},
        {"a misspelt opt-in key", header + defaultKeys + "bWriteLogs=true\n", 1, 7,
         "unknown key \"bWriteLogs\" in [HotAirBalloonSettings]: the plug-in ignores it (did you "
         "mean bWriteLog?)"},
        {"an opt-in key in other letter case", header + defaultKeys + "breloadonchange=true\n", 1,
         7, "(did you mean bReloadOnChange? Names are case-sensitive.)"},
        {"a misspelt gamepad key", header + defaultKeys + "sPadSpawnCommbo=RB+A\n", 1, 7,
         "(did you mean sPadSpawnCombo?)"},
        {"an opt-in key in another section", header + defaultKeys + "[Other]\nbWriteLog=true\n", 1,
         8, "key \"bWriteLog\" is in section \"[Other]\", not in [HotAirBalloonSettings]"},
        {"an opt-in key set twice",
         header + defaultKeys + "sPadSpawnCombo=RB+A\nsPadSpawnCombo=LB+X\n", 1, 8,
         "sPadSpawnCombo is set again: the value on line 8 replaces the one on line 7"},
        // Keys left out, and lines the loader never reaches.
        {"only the three opt-in settings",
         header + "bWriteLog=true\nbReloadOnChange=true\nsPadSpawnCombo=RB+A\n", 0, 0,
         "fVelocityResistance, fRotationSpeed, bShowControls, bSpawnInBalloon and iSpawnKey keep "
         "their defaults, as [HotAirBalloonSettings] does not set them: the plug-in stops loading "
         "at fVelocityResistance, whose key is missing, and reads none of the settings after it. "
         "aerostat-config set KEY VALUE adds a key to the file; write-default writes a file with "
         "every key",
         Kind::note},
        {"only the first number", header + "fVelocityResistance=10\n", 0, 0,
         "fRotationSpeed, bShowControls, bSpawnInBalloon and iSpawnKey keep their defaults",
         Kind::note},
        {"a line after a missing number", header + "fRotationSpeed=0,9\nbSpawnInBalloon=True\n", 1,
         2,
         "fRotationSpeed=\"0,9\" is not read: the plug-in stops loading earlier, at "
         "fVelocityResistance, whose key is missing, so fRotationSpeed keeps its default, 0.45. "
         "Read, it would give 0.0: use a point: 0.9"},
        {"an on/off line after a missing number",
         header + "fRotationSpeed=0,9\nbSpawnInBalloon=True\n", 1, 3,
         "bSpawnInBalloon=\"True\" is not read: the plug-in stops loading earlier, at "
         "fVelocityResistance, whose key is missing, so bSpawnInBalloon keeps its default, false. "
         "Read, it would give false: only true, in lower case, turns it on"},
        {"a line at its default after a word", sectionWith(0, "fVelocityResistance=fast"), 1, 6,
         "iSpawnKey=\"186\" is not read: the plug-in stops loading earlier, at "
         "fVelocityResistance, so iSpawnKey keeps its default, 186. Read, it would give 186 "
         "(OEM_1, the \";\" key on a US layout)\n"},
        {"a line that would stop the loader too", header + "iSpawnKey=F6\n", 1, 2,
         "iSpawnKey=\"F6\" is not read: the plug-in stops loading earlier, at fVelocityResistance, "
         "whose key is missing, so iSpawnKey keeps its default, 186. Read, it would stop the "
         "loading too: \"F6\" is not a number (the plug-in's message: \"invalid stoi argument\"); "
         "write 117 (F6), or aerostat-config set iSpawnKey F6"},
    };
    for (const FileCase& test : cases) {
        const CheckReport report = check(test.file);
        expectFindings(report, test);
    }
}

// ---- The file's name ----

TEST_F(SettingsCheckTest, AFileUnderAnotherNameIsCheckedWithANoteOnTheName) {
    const CheckReport report = check(header + defaultKeys, "BalloonConfig.ini.txt");
    EXPECT_EQ(report.exitStatus(), 0);
    EXPECT_TRUE(hasFinding(report, 0, "this one is named \"BalloonConfig.ini.txt\"", Kind::note))
        << describeFindings(report);
}

struct NearMissCase {
    const char* name; // of a file beside the missing BalloonConfig.ini; a folder when it ends in /
    std::string advice; // empty: not taken for the settings file
};

TEST_F(SettingsCheckTest, FilesNamedAlmostLikeTheMissingSettingsFileAreNamedWithWhatToDo) {
    const std::string rename = "\", which the plug-in does not read: rename it to "
                               "BalloonConfig.ini";
    const std::string hiddenExtension = "(Explorer hides known extensions";
    const std::vector<NearMissCase> cases = {
        {"BalloonConfig.ini.txt", "\"BalloonConfig.ini.txt" + rename + " " + hiddenExtension},
        {"BalloonConfig.ini.ini", "\"BalloonConfig.ini.ini" + rename + " " + hiddenExtension},
        {"BalloonConfig.txt", "\"BalloonConfig.txt" + rename + " " + hiddenExtension},
        {"BalloonConfig (1).ini", "\"BalloonConfig (1).ini" + rename + "\n"},
        {"BalloonConfig - Copy.ini", "\"BalloonConfig - Copy.ini" + rename + "\n"},
        {"Copy of BalloonConfig.ini", "\"Copy of BalloonConfig.ini" + rename + "\n"},
        {"BaloonConfig.ini", "\"BaloonConfig.ini" + rename + "\n"},
        {"balloonconfig.ini", "\"balloonconfig.ini\", which differs from BalloonConfig.ini only in "
                              "letter case: the game on Windows reads it"},
        {"ScriptHookRDR2.log", ""},
        {"OtherModConfig.ini", ""},
        {"BalloonConfig.ini.bak/", ""},
    };
    for (const NearMissCase& test : cases) {
        const TempDirectory folder;
        const std::string name = test.name;
        if (name.ends_with('/')) {
            std::filesystem::create_directory(folder.path() / name);
        } else {
            folder.write(name, header + defaultKeys);
        }
        const CheckReport report = checkSettingsFile(folder.path() / "BalloonConfig.ini");
        EXPECT_FALSE(report.fileFound) << name;
        EXPECT_EQ(report.exitStatus(), test.advice.empty() ? 0 : 1) << name;
        std::string findings;
        for (const Finding& finding : report.findings) {
            findings += finding.text + "\n";
        }
        if (test.advice.empty()) {
            EXPECT_EQ(report.findings.size(), 1u) << name << ":\n" << findings;
        } else {
            EXPECT_NE(findings.find("the folder holds " + test.advice), std::string::npos)
                << name << ":\n"
                << findings;
        }
    }
}

TEST_F(SettingsCheckTest, AFolderInPlaceOfTheFileCannotBeChecked) {
    std::filesystem::create_directory(directory.path() / "BalloonConfig.ini");
    EXPECT_THROW(check(std::nullopt), UnreadableFile);
}

// ---- Huge values ----

struct HugeCase {
    const char* what;
    std::string file;
    int status;
    int line;
    std::string fragment; // of a finding on that line
};

// A file of megabytes on one line, pasted by mistake or written by another program: the check
// must finish and quote only the start of what it finds.
TEST_F(SettingsCheckTest, AHugeValueOrKeyIsQuotedShortAndCheckedWithoutTrouble) {
    constexpr std::size_t huge = 2'000'000;
    const std::string longNumber = "1." + std::string(huge, '0');
    const std::vector<HugeCase> cases = {
        {"a word", sectionWith(0, "fVelocityResistance=" + std::string(huge, 'x')), 1, 2,
         "fVelocityResistance: \"" + std::string(60, 'x') +
             "...\" (2000000 bytes) is not a number"},
        {"a number with text after it", sectionWith(1, "fRotationSpeed=" + longNumber + "x"), 1, 3,
         "fRotationSpeed=\"1." + std::string(58, '0') + "...\" (2000003 bytes) reads as 1.0"},
        {"a plain number", sectionWith(1, "fRotationSpeed=" + longNumber), 0, 0, ""},
        {"a number with a long comment",
         sectionWith(1, "fRotationSpeed=0.9 ; " + std::string(huge, 'c')), 0, 0, ""},
        {"a key", header + defaultKeys + std::string(huge, 'k') + "=1\n", 1, 7,
         "unknown key \"" + std::string(60, 'k') + "...\" (2000000 bytes)"},
        {"a line never read",
         header + std::string(huge, '9') + "\nfRotationSpeed=" + longNumber + "\n", 1, 3,
         "fRotationSpeed=\"1." + std::string(58, '0') + "...\" (2000002 bytes) is not read"},
    };
    for (const HugeCase& test : cases) {
        const CheckReport report = check(test.file);
        for (const Finding& finding : report.findings) {
            EXPECT_LT(finding.text.size(), 400u) << test.what;
        }
        expectFindings(report, {test.what, test.file, test.status, test.line, test.fragment});
    }
}

// ---- Settings in force and the report ----

// "key=value source[ line]" for each setting, in the loader's order.
std::string describeOrigins(const CheckReport& report) {
    std::string text;
    for (const SettingOrigin& origin : report.origins) {
        static const char* const sources[] = {"file",   "missing",     "missingOff",
                                              "noFile", "stoppedHere", "notReached"};
        text += origin.key + "=" + origin.value + " " + sources[static_cast<int>(origin.source)];
        text += origin.line > 0 ? " " + std::to_string(origin.line) + "\n" : "\n";
    }
    return text;
}

struct OriginCase {
    const char* what;
    std::optional<std::string> file;
    std::string origins;
};

TEST_F(SettingsCheckTest, EachSettingShowsTheValueInForceAndWhereItCameFrom) {
    const std::string optInsMissing =
        "bWriteLog=false missingOff\nbReloadOnChange=false missingOff\nsPadSpawnCombo=\"\" "
        "missingOff\n";
    const std::string optInsSet = "bWriteLog=true\nsPadSpawnCombo=RB+A\nbReloadOnChange=true\n";
    const std::vector<OriginCase> cases = {
        {"no file", std::nullopt,
         "fVelocityResistance=65.0 noFile\nfRotationSpeed=0.45 noFile\nbShowControls=true "
         "noFile\nbSpawnInBalloon=false noFile\niSpawnKey=186 noFile\nbWriteLog=false "
         "noFile\nbReloadOnChange=false noFile\nsPadSpawnCombo=\"\" noFile\n"},
        {"every key, one of them twice",
         header + "iSpawnKey=75\nfRotationSpeed=2\nbSpawnInBalloon=true\nbShowControls=false\n"
                  "fVelocityResistance=12.5\nfRotationSpeed=-1\n",
         "fVelocityResistance=12.5 file 6\nfRotationSpeed=-1.0 file 7\nbShowControls=false "
         "file 5\nbSpawnInBalloon=true file 4\niSpawnKey=75 file 2\n" +
             optInsMissing},
        {"a bad first value", sectionWith(0, "fVelocityResistance=x"),
         "fVelocityResistance=65.0 stoppedHere 2\nfRotationSpeed=0.45 notReached 3\n"
         "bShowControls=true notReached 4\nbSpawnInBalloon=false notReached 5\n"
         "iSpawnKey=186 notReached 6\n" +
             optInsMissing},
        {"a missing first value", header + "bShowControls=false\n",
         "fVelocityResistance=65.0 stoppedHere\nfRotationSpeed=0.45 notReached\n"
         "bShowControls=true notReached 2\nbSpawnInBalloon=false notReached\n"
         "iSpawnKey=186 notReached\n" +
             optInsMissing},
        {"only the two floats", header + "fVelocityResistance=10\nfRotationSpeed=2\n",
         "fVelocityResistance=10.0 file 2\nfRotationSpeed=2.0 file 3\nbShowControls=false "
         "missing\nbSpawnInBalloon=false missing\niSpawnKey=186 stoppedHere\n" +
             optInsMissing},
        // The loader reads the opt-in settings whatever the five do.
        {"the three set, after a bad first value",
         sectionWith(0, "fVelocityResistance=x") + optInsSet,
         "fVelocityResistance=65.0 stoppedHere 2\nfRotationSpeed=0.45 notReached 3\n"
         "bShowControls=true notReached 4\nbSpawnInBalloon=false notReached 5\n"
         "iSpawnKey=186 notReached 6\nbWriteLog=true file 7\nbReloadOnChange=true file 9\n"
         "sPadSpawnCombo=\"RB+A\" file 8\n"},
        {"the three set, without a section", optInsSet,
         "fVelocityResistance=65.0 stoppedHere\nfRotationSpeed=0.45 notReached\n"
         "bShowControls=true notReached\nbSpawnInBalloon=false notReached\n"
         "iSpawnKey=186 notReached\n" +
             optInsMissing},
    };
    for (const OriginCase& test : cases) {
        EXPECT_EQ(describeOrigins(check(test.file)), test.origins) << test.what;
    }
}

struct ReportCase {
    const char* what;
    std::string file;
    std::string report; // after the "Settings file:" line and the blank line below it
};

// The whole report as printed, each line 78 columns at most, the table and the findings telling
// one story.
TEST_F(SettingsCheckTest, TheReportNamesTheSettingsTheProblemsTheNotesAndTheOutcome) {
    const std::string optInsMissing = "  bReloadOnChange      false      key missing: off, as by "
                                      "default\n";
    const std::vector<ReportCase> cases = {
        {"a switch left out that turns off",
         header + "fVelocityResistance=10\nfRotationSpeed=2\nbWriteLog=true\nsPadSpawnCombo=rb+a\n",
         "The plug-in would run with:\n"
         "  fVelocityResistance  10.0       from line 2\n"
         "  fRotationSpeed       2.0        from line 3\n"
         "  bShowControls        false      key missing, which reads as false\n"
         "  bSpawnInBalloon      false      key missing, which reads as false\n"
         "  iSpawnKey            186        default: key missing, loading stops here\n"
         "  bWriteLog            true       from line 4\n" +
             optInsMissing +
             "  sPadSpawnCombo       \"rb+a\"     from line 5\n"
             "Spawn key 186: OEM_1, the \";\" key on a US layout\n"
             "Gamepad spawn: hold RB, then press A\n"
             "\n"
             "Problems:\n"
             "  bShowControls is missing from [HotAirBalloonSettings]: a missing on/off\n"
             "    setting reads as false, not as its default true; add bShowControls=true\n"
             "\n"
             "Notes:\n"
             "  bSpawnInBalloon and iSpawnKey keep their defaults, as\n"
             "    [HotAirBalloonSettings] does not set them: a missing bSpawnInBalloon reads\n"
             "    as false, which is its default; the plug-in stops loading at iSpawnKey,\n"
             "    whose key is missing, and reads none of the settings after it.\n"
             "    aerostat-config set KEY VALUE adds a key to the file; write-default writes\n"
             "    a file with every key\n"
             "\n"
             "Result: something in the file is not used as written (the problem above).\n"},
        {"a line the loader never reaches",
         header + "fRotationSpeed=0,9\nbSpawnInBalloon=True\niSpawnKey=75\n",
         "The plug-in would run with:\n"
         "  fVelocityResistance  65.0       default: key missing, loading stops here\n"
         "  fRotationSpeed       0.45       default: line 2 not read (loading stopped)\n"
         "  bShowControls        true       default: not read (loading stopped)\n"
         "  bSpawnInBalloon      false      default: line 3 not read (loading stopped)\n"
         "  iSpawnKey            186        default: line 4 not read (loading stopped)\n"
         "  bWriteLog            false      key missing: off, as by default\n" +
             optInsMissing +
             "  sPadSpawnCombo       \"\"         key missing: off, as by default\n"
             "Spawn key 186: OEM_1, the \";\" key on a US layout\n"
             "Gamepad spawn: off\n"
             "\n"
             "Problems:\n"
             "  line 2: fRotationSpeed=\"0,9\" is not read: the plug-in stops loading earlier,\n"
             "    at fVelocityResistance, whose key is missing, so fRotationSpeed keeps its\n"
             "    default, 0.45. Read, it would give 0.0: use a point: 0.9\n"
             "  line 3: bSpawnInBalloon=\"True\" is not read: the plug-in stops loading\n"
             "    earlier, at fVelocityResistance, whose key is missing, so bSpawnInBalloon\n"
             "    keeps its default, false. Read, it would give false: only true, in lower\n"
             "    case, turns it on\n"
             "  line 4: iSpawnKey=\"75\" is not read: the plug-in stops loading earlier, at\n"
             "    fVelocityResistance, whose key is missing, so iSpawnKey keeps its default,\n"
             "    186. Read, it would give 75 (K, the K key)\n"
             "\n"
             "Notes:\n"
             "  fVelocityResistance and bShowControls keep their defaults, as\n"
             "    [HotAirBalloonSettings] does not set them: the plug-in stops loading at\n"
             "    fVelocityResistance, whose key is missing, and reads none of the settings\n"
             "    after it. aerostat-config set KEY VALUE adds a key to the file;\n"
             "    write-default writes a file with every key\n"
             "\n"
             "Result: something in the file is not used as written (3 problems above); the\n"
             "  plug-in stops loading at fVelocityResistance: the key is missing from\n"
             "  [HotAirBalloonSettings] (the plug-in's message: \"invalid stof argument\");\n"
             "  fVelocityResistance, fRotationSpeed, bShowControls, bSpawnInBalloon and\n"
             "  iSpawnKey keep their defaults.\n"},
    };
    for (const ReportCase& test : cases) {
        const CheckReport report = check(test.file);
        std::ostringstream out;
        printReport(report, out);
        const std::string file = (directory.path() / "BalloonConfig.ini").string();
        EXPECT_EQ(out.str(), "Settings file: " + file + "\n\n" + test.report) << test.what;
    }
}

// Columns as a console shows UTF-8 text: one for each character.
std::size_t columnsOf(const std::string& line) {
    std::size_t columns = 0;
    for (const char byte : line) {
        columns += (static_cast<unsigned char>(byte) & 0xC0) == 0x80 ? 0 : 1;
    }
    return columns;
}

// Lines wrap between words at 78 columns; only a single word longer than that, on a line of its
// own, goes past.
TEST_F(SettingsCheckTest, EveryLineOfTheReportWrapsBetweenWordsAt78Columns) {
    const std::string cyrillic = "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"; // "Папка"
    std::string longName;
    for (int repeat = 0; repeat < 8; ++repeat) {
        longName += cyrillic + " ";
    }
    std::filesystem::create_directory(directory.path() / longName);
    const std::string name = longName + "/BalloonConfig.ini";
    const std::vector<std::string> files = {
        header + "fRotationSpeed=0,9\nbSpawnInBalloon=True\niSpawnKey=F6\n",
        header + defaultKeys + "sPadSpawnCombo=R1+X ; " + std::string(200, 'c') + "\n",
        sectionWith(0, "fVelocityResistance=" + std::string(100, '7')),
        header + std::string(120, 'k') + "=1\n",
    };
    for (const std::string& file : files) {
        std::ostringstream out;
        printReport(check(file, name), out);
        std::istringstream lines(out.str());
        int wrapped = 0;
        for (std::string line; std::getline(lines, line);) {
            const std::string words =
                line.substr(std::min(line.find_first_not_of(' '), line.size()));
            if (columnsOf(line) > 78) {
                EXPECT_EQ(words.find(' '), std::string::npos) << "too long: " << line;
            }
            wrapped += line.starts_with("    ") && !line.starts_with("     ") ? 1 : 0;
            EXPECT_FALSE(line.ends_with(" ")) << "a space at the end: " << line;
        }
        EXPECT_GT(wrapped, 0) << out.str();
    }
}

struct OutcomeCase {
    const char* what;
    std::optional<std::string> file;
    int status;
    std::string result; // the last line
};

// The last line says which case it is: every setting used as the file means it, or not.
TEST_F(SettingsCheckTest, TheLastLineSaysWhetherTheFileIsUsedAsWritten) {
    const std::string meant = "Result: the plug-in runs with every setting as the file means it";
    const std::string notAsWritten = "Result: something in the file is not used as written";
    const std::vector<OutcomeCase> cases = {
        {"no file", std::nullopt, 0, "Result: no file, so the plug-in runs with the defaults.\n"},
        {"every key", header + defaultKeys, 0, meant + ".\n"},
        {"keys left out at their defaults",
         header + "bWriteLog=true\nbReloadOnChange=true\nsPadSpawnCombo=RB+A\n", 0,
         meant + "; the settings\n  it leaves out keep their defaults.\n"},
        {"each written setting that is off",
         header + defaultKeys + "bWriteLog=yes\nsPadSpawnCombo=A+A\n", 1,
         notAsWritten + " (2 problems above).\n"},
        {"one on/off setting read as false", sectionWith(3, "bSpawnInBalloon=True"), 1,
         notAsWritten + " (the problem above).\n"},
        {"a value that stops the loader", sectionWith(4, "iSpawnKey=abc"), 1,
         notAsWritten + " (the problem above); the\n  plug-in stops loading at iSpawnKey: "
                        "\"abc\" is not a number (the plug-in's\n  message: \"invalid stoi "
                        "argument\"); iSpawnKey keeps its default.\n"},
    };
    for (const OutcomeCase& test : cases) {
        const CheckReport report = check(test.file);
        std::ostringstream out;
        printReport(report, out);
        const std::string printed = out.str();
        EXPECT_EQ(report.exitStatus(), test.status) << test.what;
        EXPECT_EQ(printed.substr(printed.find("\nResult: ") + 1), test.result) << test.what;
        EXPECT_EQ(printed.find("without an error"), std::string::npos) << test.what;
    }
}

// One account for each line: a line the loader never reaches is reported once, as not read, and
// nowhere as read; a key it never reaches is not said to read as anything.
TEST_F(SettingsCheckTest, TheTableAndTheFindingsNeverDisagree) {
    const std::vector<std::string> files = {
        header + "fRotationSpeed=0,9\nbSpawnInBalloon=True\n",
        sectionWith(0, "fVelocityResistance=fast") + "bWriteLog=yes\n",
        header + "fVelocityResistance=1\nfRotationSpeed=abc\nbShowControls=True\niSpawnKey=0xBA\n",
        sectionWith(1, "fRotationSpeed=") + "fRotationSpeed=1e60\n",
        header + "iSpawnKey=F6\nsPadSpawnCombo=R1+X\n",
    };
    for (const std::string& file : files) {
        const CheckReport report = check(file);
        for (const SettingOrigin& origin : report.origins) {
            std::vector<std::string> about;
            for (const Finding& finding : report.findings) {
                const bool namesIt = finding.text.starts_with(origin.key + "=") ||
                                     finding.text.starts_with(origin.key + ":") ||
                                     finding.text.starts_with(origin.key + " ");
                if (namesIt && finding.line == origin.line) {
                    about.push_back(finding.text);
                }
                if (origin.source == SettingSource::notReached) {
                    EXPECT_FALSE(finding.text.starts_with(origin.key) &&
                                 finding.text.find("reads as") != std::string::npos &&
                                 finding.text.find("is not read") == std::string::npos)
                        << file << finding.text;
                }
            }
            if (origin.source == SettingSource::notReached && origin.line > 0) {
                ASSERT_EQ(about.size(), 1u) << file << origin.key;
                EXPECT_NE(about.front().find(" is not read: "), std::string::npos) << file;
            }
            if (origin.source == SettingSource::stoppedHere && origin.line > 0) {
                ASSERT_FALSE(about.empty()) << file << origin.key;
                EXPECT_NE(report.stopProblem.find(origin.key + ": " +
                                                  about.back().substr(origin.key.size() + 2)),
                          std::string::npos)
                    << file << "\n"
                    << report.stopProblem << "\n"
                    << about.back();
            }
            if (origin.source == SettingSource::fileValue) {
                for (const std::string& text : about) {
                    EXPECT_EQ(text.find("is not read"), std::string::npos) << file << text;
                }
            }
        }
    }
}

struct WordingCase {
    const char* spawnKey;
    const char* padCombo;
};

// What the plug-in's log says in brackets after a setting's value: "iSpawnKey=186 (OEM_1, ...)".
std::string loggedMeaning(const std::string& settingText) {
    const std::size_t open = settingText.find(" (");
    return settingText.substr(open + 2, settingText.size() - open - 3);
}

// A player who reads both must not meet two names for one key or one combo.
TEST_F(SettingsCheckTest, NamesTheSpawnKeyAndTheGamepadComboInTheWordsOfThePluginsLog) {
    const std::vector<WordingCase> cases = {
        {"186", "RB+A"}, {"75", "rb + x"}, {"7", ""},        {"0", "RB"},
        {"255", "RB+Q"}, {"-1", "LB+lb"},  {"254", "A+B+X"}, {"112", " DOWN+up "},
    };
    for (const WordingCase& test : cases) {
        const CheckReport report = check(sectionWith(4, std::string("iSpawnKey=") + test.spawnKey) +
                                         "sPadSpawnCombo=" + test.padCombo + "\n");
        std::ostringstream out;
        printReport(report, out);
        const SettingTexts logged = settingTexts(report.settings);
        // The report's lines are wrapped; the words are what counts.
        const std::string spawnKeyLine = flowing(std::string("Spawn key ") + test.spawnKey + ": " +
                                                 loggedMeaning(logged[4]) + "\n");
        const std::string padComboLine =
            flowing("\nGamepad spawn: " + loggedMeaning(logged[7]) + "\n");
        EXPECT_NE(flowing(out.str()).find(spawnKeyLine), std::string::npos)
            << "no line " << spawnKeyLine << "in\n"
            << out.str();
        EXPECT_NE(flowing(out.str()).find(padComboLine), std::string::npos)
            << "no line " << padComboLine << "in\n"
            << out.str();
    }
}

// ---- The shipped settings file ----

std::string readBytes(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The file the package ships, as the plug-in's own loader reads it.
TEST(ShippedSettingsFile, ReadsBackToExactlyTheDefaults) {
    const std::string shipped = readBytes(SHIPPED_SETTINGS_FILE);
    ASSERT_FALSE(shipped.empty());
    TempDirectory directory;
    directory.write("BalloonConfig.ini", shipped);
    const CurrentDirectory inside(directory.path());
    // Every setting away from its default first, so each one must come from the file.
    balloonSettings.fVelocityResistance = 1.0f;
    balloonSettings.fRotationSpeed = 1.0f;
    balloonSettings.bShowControls = false;
    balloonSettings.bSpawnInBalloon = true;
    balloonSettings.iSpawnKey = 1;
    EXPECT_EQ(thrownBy(loadSettings), "");
    const BalloonSettings defaults;
    EXPECT_EQ(balloonSettings.fVelocityResistance, defaults.fVelocityResistance);
    EXPECT_EQ(balloonSettings.fRotationSpeed, defaults.fRotationSpeed);
    EXPECT_EQ(balloonSettings.bShowControls, defaults.bShowControls);
    EXPECT_EQ(balloonSettings.bSpawnInBalloon, defaults.bSpawnInBalloon);
    EXPECT_EQ(balloonSettings.iSpawnKey, defaults.iSpawnKey);
    settingsDocument.clear();
}

TEST(ShippedSettingsFile, IsTheTextThatWriteDefaultWrites) {
    EXPECT_EQ(defaultSettingsText(), readBytes(SHIPPED_SETTINGS_FILE));
}

} // namespace
