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

std::string describeFindings(const CheckReport& report) {
    std::string text;
    for (const Finding& finding : report.findings) {
        text += "  " + std::to_string(finding.line) + ": " + finding.text + "\n";
    }
    return text;
}

bool hasFinding(const CheckReport& report, int line, const std::string& fragment) {
    for (const Finding& finding : report.findings) {
        if (finding.line == line && finding.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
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

struct FileCase {
    const char* what;
    std::optional<std::string> file;
    int status;
    int line;             // of the finding that matters; 0 for the whole file
    std::string fragment; // of that finding; empty when the file has no problem at all
};

TEST_F(SettingsCheckTest, EachKindOfProblemIsFoundWithItsLineAndTheRightExitStatus) {
    const std::vector<FileCase> cases = {
        {"no file", std::nullopt, 0, 0, "there is no file"},
        {"the defaults written out", header + defaultKeys, 0, 0, ""},
        {"CR LF line ends", withCrLf(header + defaultKeys), 0, 0, ""},
        {"a UTF-8 byte-order mark before the header", "\xEF\xBB\xBF" + header + defaultKeys, 1, 1,
         "UTF-8 byte-order mark, which the plug-in reads as part of line 1, so it does not see "
         "the section header"},
        {"a file saved as UTF-16", asUtf16(header + defaultKeys), 1, 1, "UTF-16 byte-order mark"},
        {"an empty file", "", 1, 0, "the section [HotAirBalloonSettings] is missing"},
        {"the section in lower case", "[hotairballoonsettings]\n" + defaultKeys, 1, 1,
         "differs from [HotAirBalloonSettings] only in letter case"},
        {"a misspelt section", "[HotAirBallonSettings]\n" + defaultKeys, 1, 1,
         "did you mean [HotAirBalloonSettings]?"},
        {"keys before the first header", defaultKeys + header, 1, 1,
         "comes before the first section header"},
        {"a setting in another section", header + defaultKeys + "[Other]\niSpawnKey=75\n", 0, 8,
         "key \"iSpawnKey\" is in section \"[Other]\", not in [HotAirBalloonSettings]"},
        {"a misspelt key", sectionWith(1, "fRotationSpeeed=1"), 1, 3,
         "unknown key \"fRotationSpeeed\" in [HotAirBalloonSettings]: the plug-in ignores it "
         "(did you mean fRotationSpeed?)"},
        {"a key in other letter case", sectionWith(4, "ispawnkey=75"), 1, 6,
         "(did you mean iSpawnKey? Names are case-sensitive.)"},
        {"True", sectionWith(2, "bShowControls=True"), 0, 4, "\"True\" reads as false"},
        {"1", sectionWith(3, "bSpawnInBalloon=1"), 0, 5, "\"1\" reads as false"},
        {"trueish", sectionWith(3, "bSpawnInBalloon=trueish"), 0, 5, "\"trueish\" reads as true"},
        {"a switch left out", sectionWithout(2), 0, 0,
         "bShowControls is missing from [HotAirBalloonSettings]: a missing on/off setting reads "
         "as false"},
        {"text after a number", sectionWith(0, "fVelocityResistance=65.0abc"), 0, 2,
         "\"65.0abc\" reads as 65.0"},
        {"a decimal comma", sectionWith(1, "fRotationSpeed=0,45"), 0, 3, "reads as 0.0"},
        {"a hexadecimal spawn key", sectionWith(4, "iSpawnKey=0xBA"), 0, 6,
         "\"0xBA\" reads as 0: hexadecimal is not read; write the decimal code 186"},
        {"a spawn key above 254", sectionWith(4, "iSpawnKey=255"), 0, 6,
         "key code 255 is not one of the key codes, 1 to 254: no key spawns a balloon"},
        {"a negative spawn key", sectionWith(4, "iSpawnKey=-1"), 0, 6,
         "key code -1 is not one of the key codes"},
        {"a spawn key of 0", sectionWith(4, "iSpawnKey=0"), 0, 6,
         "key code 0 is not one of the key codes"},
        {"a zero resistance", sectionWith(0, "fVelocityResistance=0"), 0, 2, "no push"},
        {"an infinite resistance", sectionWith(0, "fVelocityResistance=inf"), 0, 2, "no push"},
        {"a NaN resistance", sectionWith(0, "fVelocityResistance=nan"), 0, 2, "no push"},
        {"a negative turning speed", sectionWith(1, "fRotationSpeed=-1"), 0, 3,
         "Rotate Left turns the balloon right"},
        {"a number without a value", sectionWith(1, "fRotationSpeed="), 1, 3,
         "fRotationSpeed: the value is empty (the plug-in's message: \"invalid stof argument\")"},
        {"a word for a number", sectionWith(0, "fVelocityResistance=fast"), 1, 2,
         "fVelocityResistance: \"fast\" is not a number (the plug-in's message: \"invalid stof "
         "argument\")"},
        {"a word for the spawn key", sectionWith(4, "iSpawnKey=K"), 1, 6,
         "iSpawnKey: \"K\" is not a number (the plug-in's message: \"invalid stoi argument\")"},
        {"a float out of range", sectionWith(1, "fRotationSpeed=1e60"), 1, 3,
         "fRotationSpeed: \"1e60\" is out of range: too large, or too close to 0, for the plug-in "
         "to hold "
         "(the plug-in's message: \"stof argument out of range\")"},
        {"a key code beyond 32 bits", sectionWith(4, "iSpawnKey=2147483648"), 1, 6,
         "iSpawnKey: \"2147483648\" is out of range: far beyond any key code (the plug-in's "
         "message: \"stoi argument out of range\")"},
        {"the spawn key left out", sectionWithout(4), 1, 0,
         "iSpawnKey: the key is missing from [HotAirBalloonSettings] (the plug-in's message: "
         "\"invalid stoi argument\")"},
        {"a repeated key", header + defaultKeys + "fRotationSpeed=1\n", 0, 7,
         "the value on line 7 replaces the one on line 3"},
        {"a line without an equals sign", header + defaultKeys + "iSpawnKey 75\n", 0, 7,
         "not a comment, a section header or key=value"},
        {"a # comment", header + "# my settings\n" + defaultKeys, 0, 2,
         "(only \";\" starts a comment)"},
        // The opt-in settings: missing they are off, as by default, which is no problem.
        {"the three opt-in settings set well",
         header + defaultKeys + "bWriteLog=true\nbReloadOnChange=false\nsPadSpawnCombo= rb + a \n",
         0, 0, ""},
        {"the gamepad spawn left empty", header + defaultKeys + "sPadSpawnCombo=\n", 0, 0, ""},
        {"True for the log", header + defaultKeys + "bWriteLog=True\n", 0, 7,
         "bWriteLog=\"True\" reads as false: only true, in lower case, turns it on"},
        {"yes for reloading", header + defaultKeys + "bReloadOnChange=yes\n", 0, 7,
         "bReloadOnChange=\"yes\" reads as false"},
        {"trueish for reloading", header + defaultKeys + "bReloadOnChange=trueish\n", 0, 7,
         "bReloadOnChange=\"trueish\" reads as true: only its first four letters are looked at"},
        {"a gamepad button that does not exist", header + defaultKeys + "sPadSpawnCombo=RB+Start\n",
         0, 7,
         "sPadSpawnCombo=\"RB+Start\": the gamepad spawn is off: \"Start\" is not a gamepad "
         "button; the names are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, LEFT, RIGHT"},
        {"one gamepad button", header + defaultKeys + "sPadSpawnCombo=RB\n", 0, 7,
         "sPadSpawnCombo=\"RB\": the gamepad spawn is off: not two button names joined by \"+\", "
         "such as RB+A; the names are LB, RB, LT,"},
        {"three gamepad buttons", header + defaultKeys + "sPadSpawnCombo=LB+RB+A\n", 0, 7,
         "sPadSpawnCombo=\"LB+RB+A\": the gamepad spawn is off: not two button names"},
        {"buttons joined by a space", header + defaultKeys + "sPadSpawnCombo=RB A\n", 0, 7,
         "sPadSpawnCombo=\"RB A\": the gamepad spawn is off: not two button names"},
        {"the same gamepad button twice", header + defaultKeys + "sPadSpawnCombo=a+A\n", 0, 7,
         "sPadSpawnCombo=\"a+A\": the gamepad spawn is off: the two buttons must differ"},
        {"a misspelt opt-in key", header + defaultKeys + "bWriteLogs=true\n", 0, 7,
         "unknown key \"bWriteLogs\" in [HotAirBalloonSettings]: the plug-in ignores it (did you "
         "mean bWriteLog?)"},
        {"an opt-in key in other letter case", header + defaultKeys + "breloadonchange=true\n", 0,
         7, "(did you mean bReloadOnChange? Names are case-sensitive.)"},
        {"a misspelt gamepad key", header + defaultKeys + "sPadSpawnCommbo=RB+A\n", 0, 7,
         "(did you mean sPadSpawnCombo?)"},
        {"an opt-in key in another section", header + defaultKeys + "[Other]\nbWriteLog=true\n", 0,
         8, "key \"bWriteLog\" is in section \"[Other]\", not in [HotAirBalloonSettings]"},
        {"an opt-in key set twice",
         header + defaultKeys + "sPadSpawnCombo=RB+A\nsPadSpawnCombo=LB+X\n", 0, 8,
         "sPadSpawnCombo is set again: the value on line 8 replaces the one on line 7"},
    };
    for (const FileCase& test : cases) {
        const CheckReport report = check(test.file);
        EXPECT_EQ(report.exitStatus(), test.status) << test.what;
        if (test.fragment.empty()) {
            EXPECT_TRUE(report.findings.empty()) << test.what << "\n" << describeFindings(report);
        } else {
            EXPECT_TRUE(hasFinding(report, test.line, test.fragment))
                << test.what << ": no finding on line " << test.line << " with \"" << test.fragment
                << "\" in\n"
                << describeFindings(report);
        }
    }
}

// ---- The file's name ----

TEST_F(SettingsCheckTest, AFileUnderAnotherNameIsCheckedWithANoteOnTheName) {
    const CheckReport report = check(header + defaultKeys, "BalloonConfig.ini.txt");
    EXPECT_EQ(report.exitStatus(), 0);
    EXPECT_TRUE(hasFinding(report, 0, "this one is named \"BalloonConfig.ini.txt\""))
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
    std::string fragment; // of a finding
};

// A file of megabytes on one line, pasted by mistake or written by another program: the check
// must finish and quote only the start of what it finds.
TEST_F(SettingsCheckTest, AHugeValueOrKeyIsQuotedShortAndCheckedWithoutTrouble) {
    constexpr std::size_t huge = 2'000'000;
    const std::string longNumber = "1." + std::string(huge, '0');
    const std::vector<HugeCase> cases = {
        {"a word", sectionWith(0, "fVelocityResistance=" + std::string(huge, 'x')), 1,
         "fVelocityResistance: \"" + std::string(60, 'x') +
             "...\" (2000000 bytes) is not a number"},
        {"a number with text after it", sectionWith(1, "fRotationSpeed=" + longNumber + "x"), 0,
         "fRotationSpeed=\"1." + std::string(58, '0') + "...\" (2000003 bytes) reads as 1.0"},
        {"a plain number", sectionWith(1, "fRotationSpeed=" + longNumber), 0, ""},
        {"a key", header + defaultKeys + std::string(huge, 'k') + "=1\n", 0,
         "unknown key \"" + std::string(60, 'k') + "...\" (2000000 bytes)"},
    };
    for (const HugeCase& test : cases) {
        const CheckReport report = check(test.file);
        EXPECT_EQ(report.exitStatus(), test.status) << test.what;
        for (const Finding& finding : report.findings) {
            EXPECT_LT(finding.text.size(), 400u) << test.what;
        }
        if (test.fragment.empty()) {
            EXPECT_TRUE(report.findings.empty()) << test.what;
        } else {
            EXPECT_TRUE(hasFinding(
                report, report.findings.empty() ? 0 : report.findings.back().line, test.fragment))
                << test.what << ": no finding with " << test.fragment.substr(0, 100) << " in\n"
                << describeFindings(report).substr(0, 2000);
        }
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
         "fVelocityResistance=65.0 stoppedHere\nfRotationSpeed=0.45 notReached\n"
         "bShowControls=true notReached\nbSpawnInBalloon=false notReached\n"
         "iSpawnKey=186 notReached\n" +
             optInsMissing},
        {"only the two floats", header + "fVelocityResistance=10\nfRotationSpeed=2\n",
         "fVelocityResistance=10.0 file 2\nfRotationSpeed=2.0 file 3\nbShowControls=false "
         "missing\nbSpawnInBalloon=false missing\niSpawnKey=186 stoppedHere\n" +
             optInsMissing},
        // The loader reads the opt-in settings whatever the five do.
        {"the three set, after a bad first value",
         sectionWith(0, "fVelocityResistance=x") + optInsSet,
         "fVelocityResistance=65.0 stoppedHere\nfRotationSpeed=0.45 notReached\n"
         "bShowControls=true notReached\nbSpawnInBalloon=false notReached\n"
         "iSpawnKey=186 notReached\nbWriteLog=true file 7\nbReloadOnChange=true file 9\n"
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

TEST_F(SettingsCheckTest, TheReportNamesTheSpawnKeyTheProblemsAndTheSettingsKeptAtDefault) {
    const CheckReport report = check(
        header + "fVelocityResistance=10\nfRotationSpeed=2\nbWriteLog=true\nsPadSpawnCombo=rb+a\n");
    std::ostringstream out;
    printReport(report, out);
    const std::string file = (directory.path() / "BalloonConfig.ini").string();
    EXPECT_EQ(out.str(),
              "Settings file: " + file +
                  "\n\n"
                  "The plug-in would run with:\n"
                  "  fVelocityResistance  10.0       from line 2\n"
                  "  fRotationSpeed       2.0        from line 3\n"
                  "  bShowControls        false      key missing, which reads as false\n"
                  "  bSpawnInBalloon      false      key missing, which reads as false\n"
                  "  iSpawnKey            186        default: loading stops here with an error\n"
                  "  bWriteLog            true       from line 4\n"
                  "  bReloadOnChange      false      key missing: off, as by default\n"
                  "  sPadSpawnCombo       \"rb+a\"     from line 5\n"
                  "Spawn key 186: OEM_1, the \";\" key on a US layout\n"
                  "Gamepad spawn: hold RB, then press A\n"
                  "\n"
                  "Problems:\n"
                  "  bShowControls is missing from [HotAirBalloonSettings]: a missing on/off "
                  "setting reads as false\n"
                  "  bSpawnInBalloon is missing from [HotAirBalloonSettings]: a missing on/off "
                  "setting reads as false\n"
                  "  iSpawnKey: the key is missing from [HotAirBalloonSettings] (the plug-in's "
                  "message: \"invalid stoi argument\")\n"
                  "\n"
                  "Result: the plug-in stops loading at iSpawnKey: the key is missing from "
                  "[HotAirBalloonSettings] (the plug-in's message: \"invalid stoi argument\"), so "
                  "iSpawnKey keeps its default.\n");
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
        const std::string spawnKeyLine =
            std::string("Spawn key ") + test.spawnKey + ": " + loggedMeaning(logged[4]) + "\n";
        const std::string padComboLine = "Gamepad spawn: " + loggedMeaning(logged[7]) + "\n";
        EXPECT_NE(out.str().find(spawnKeyLine), std::string::npos)
            << "no line " << spawnKeyLine << "in\n"
            << out.str();
        EXPECT_NE(out.str().find(padComboLine), std::string::npos)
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
