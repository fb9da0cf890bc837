// The check's report as players read it:
// - where each setting in force comes from;
// - the report as printed, wrapped between words at 78 columns, and its last line;
// - the table and the findings telling one story;
// - its words for the spawn key and the gamepad combo, which are the plug-in log's.

#include "tools/aerostat-config/SettingsReport.h"
#include "config/SettingsText.h"
#include "tests/aerostat-config/CheckFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "key=value source[ line]" for each setting, in the loader's order.
std::string describeOrigins(const CheckReport& report) {
    std::string text;
    for (const SettingOrigin& origin : report.origins) {
        // The cast value of origin.source indexes this array, so the names must stay in the order
        // of SettingSource's enumerators; adding or reordering one there shifts every name after
        // it.
        static const char* const sources[] = {"file",   "missing",     "missingOff",
                                              "noFile", "stoppedHere", "notReached"};
        text += origin.key + "=" + origin.value + " " + sources[static_cast<int>(origin.source)];
        text += origin.line > 0 ? " " + std::to_string(origin.line) + "\n" : "\n";
    }
    return text;
}

// A file of nullopt means no settings file exists at all. origins is the exact text
// describeOrigins must give.
struct OriginCase {
    const char* what;
    std::optional<std::string> file;
    std::string origins;
};

TEST_F(SettingsCheckTest, EachSettingShowsTheValueInForceAndWhereItCameFrom) {
    // When a file exists but leaves out the three opt-in keys, they show missingOff with their
    // defaults. This differs from noFile, where no file exists.
    const std::string optInsMissing =
        "bWriteLog=false missingOff\nbReloadOnChange=false missingOff\nsPadSpawnCombo=\"\" "
        "missingOff\n";
    const std::string optInsSet = "bWriteLog=true\nsPadSpawnCombo=RB+A\nbReloadOnChange=true\n";
    // The cases separate two rules. When fVelocityResistance is absent or unreadable, the loader
    // stops there and the rest show notReached. A missing on/off key reads as false ("missing"),
    // while a missing iSpawnKey stops loading. In "only the two floats", bShowControls reads false
    // and iSpawnKey is stoppedHere with 186.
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
    // check is the fixture's helper: it writes the file when one is given and runs the checker on
    // it.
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
    // Only the bReloadOnChange row is shared by both cases below; bWriteLog and sPadSpawnCombo
    // differ between them, so their rows are written out in each case.
    const std::string optInsMissing = "  bReloadOnChange      false      key missing: off, as by "
                                      "default\n";
    // In the first case, bShowControls defaults to true but reads false when missing, so it is a
    // problem. bSpawnInBalloon's default is already false, so it only gets a note. In the second
    // case, loading stops at the missing fVelocityResistance, so each of the three written lines
    // gets one "is not read" problem saying what it would give if read.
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
        // The first line names the file with its full path under the fixture's directory, so the
        // expected text is built from that same directory.
        const std::string file = (directory.path() / "BalloonConfig.ini").string();
        EXPECT_EQ(out.str(), "Settings file: " + file + "\n\n" + test.report) << test.what;
    }
}

// Columns as a console shows UTF-8 text: one for each character.
std::size_t columnsOf(const std::string& line) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing. A two-byte character
    // therefore adds 1 for its lead byte and 0 for the next.
    std::size_t columns = 0;
    for (const char byte : line) {
        columns += (static_cast<unsigned char>(byte) & 0xC0) == 0x80 ? 0 : 1;
    }
    return columns;
}

// Lines wrap between words at 78 columns; only a single word longer than that, on a line of its
// own, goes past.
TEST_F(SettingsCheckTest, EveryLineOfTheReportWrapsBetweenWordsAt78Columns) {
    // These are five two-byte characters: 10 bytes but 5 columns. Eight copies with spaces make 48
    // columns but 88 bytes, so counting bytes instead of columns would wrap in the wrong place.
    const std::string cyrillic = "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"; // "Папка"
    std::string longName;
    for (int repeat = 0; repeat < 8; ++repeat) {
        longName += cyrillic + " ";
    }
    // The folder must exist for the settings file to be written inside it. Its path of many short
    // words gives the "Settings file:" line words to break between.
    std::filesystem::create_directory(directory.path() / longName);
    const std::string name = longName + "/BalloonConfig.ini";
    // The last three files each hold one word longer than 78 columns: a 200-character comment, a
    // 100-digit value and a 120-character key. Each is allowed past the limit only when it stands
    // alone on its line.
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
            // This strips the indentation. On an all-space or empty line, find_first_not_of
            // returns npos, and min clamps it to the size, which gives an empty string instead of
            // throwing.
            const std::string words =
                line.substr(std::min(line.find_first_not_of(' '), line.size()));
            // An over-long line passes only if what is left after the indentation has no space,
            // meaning it is a single word.
            if (columnsOf(line) > 78) {
                EXPECT_EQ(words.find(' '), std::string::npos) << "too long: " << line;
            }
            // Lines carried over from a wrapped finding start with exactly four spaces. Counting
            // them proves each file really wrapped, so the checks above ran on wrapped text.
            wrapped += line.starts_with("    ") && !line.starts_with("     ") ? 1 : 0;
            // Breaking a line at a space must drop that space, not leave it at the end of the
            // line.
            EXPECT_FALSE(line.ends_with(" ")) << "a space at the end: " << line;
        }
        EXPECT_GT(wrapped, 0) << out.str();
    }
}

// status is the value exitStatus must return: 0 when every setting is used as the file means it, 1
// otherwise, as the cases show.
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
    // "keys left out at their defaults" returns 0 even though the five keys are absent, because no
    // written line is lost; the result only adds that the missing ones keep their defaults. A
    // count appears only from two problems up ("2 problems above"); one problem reads "the problem
    // above".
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
        // Everything after the newline before "Result: " must match exactly, so the last line, its
        // wrapped continuations and nothing after them are all checked.
        EXPECT_EQ(printed.substr(printed.find("\nResult: ") + 1), test.result) << test.what;
        // That phrase must not appear anywhere in the report, whatever the outcome.
        EXPECT_EQ(printed.find("without an error"), std::string::npos) << test.what;
    }
}

// One account for each line: a line the loader never reaches is reported once, as not read, and
// nowhere as read; a key it never reaches is not said to read as anything.
TEST_F(SettingsCheckTest, TheTableAndTheFindingsNeverDisagree) {
    // Each file mixes lost lines, a stop and settings that are read. One case writes
    // fRotationSpeed twice after defaultKeys, so one key has two lines.
    const std::vector<std::string> files = {
        header + "fRotationSpeed=0,9\nbSpawnInBalloon=True\n",
        sectionWith(0, "fVelocityResistance=fast") + "bWriteLog=yes\n",
        header + "fVelocityResistance=1\nfRotationSpeed=abc\nbShowControls=True\niSpawnKey=0xBA\n",
        sectionWith(1, "fRotationSpeed=") + "fRotationSpeed=1e60\n",
        header + "iSpawnKey=F6\nsPadSpawnCombo=R1+X\n",
        header + defaultKeys + "fRotationSpeed=0,5\nfRotationSpeed=abc\niSpawnKey=0x4B\n",
    };
    for (const std::string& file : files) {
        const CheckReport report = check(file);
        std::map<int, int> problemsOnLine;
        for (const Finding& finding : report.findings) {
            // Only problem findings tied to a line count, so each line gets at most one. Findings
            // with no line create a map entry but leave its count at 0.
            problemsOnLine[finding.line] += finding.line > 0 && finding.problem ? 1 : 0;
            EXPECT_LE(problemsOnLine[finding.line], 1) << file << "\n" << describeFindings(report);
        }
        for (const SettingOrigin& origin : report.origins) {
            std::vector<std::string> about;
            // A finding is about this setting when it starts with the key followed by "=", ":" or
            // a space, and sits on the setting's line. A longer key that merely begins with this
            // key's name does not match.
            for (const Finding& finding : report.findings) {
                const bool namesIt = finding.text.starts_with(origin.key + "=") ||
                                     finding.text.starts_with(origin.key + ":") ||
                                     finding.text.starts_with(origin.key + " ");
                if (namesIt && finding.line == origin.line) {
                    about.push_back(finding.text);
                }
                // An unreached key may be said to "read as" something only in a finding that also
                // says it "is not read", as in the conditional "Read, it would give" wording.
                if (origin.source == SettingSource::notReached) {
                    EXPECT_FALSE(finding.text.starts_with(origin.key) &&
                                 finding.text.find("reads as") != std::string::npos &&
                                 finding.text.find("is not read") == std::string::npos)
                        << file << finding.text;
                }
            }
            // A line the loader never reaches is reported exactly once, and that report says it is
            // not read.
            if (origin.source == SettingSource::notReached && origin.line > 0) {
                ASSERT_EQ(about.size(), 1u) << file << origin.key;
                EXPECT_NE(about.front().find(" is not read: "), std::string::npos) << file;
            }
            // The stop reason in the result must repeat the finding on the stopping line. For
            // "iSpawnKey: \"abc\" is not a number ...", dropping the key and ": " leaves the
            // reason, and stopProblem must contain "iSpawnKey: " followed by that reason.
            if (origin.source == SettingSource::stoppedHere && origin.line > 0) {
                ASSERT_FALSE(about.empty()) << file << origin.key;
                EXPECT_NE(report.stopProblem.find(origin.key + ": " +
                                                  about.back().substr(origin.key.size() + 2)),
                          std::string::npos)
                    << file << "\n"
                    << report.stopProblem << "\n"
                    << about.back();
            }
            // A value taken from the file may have findings, but none may call it not read.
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
    // This returns the text between the first " (" and the last character, which is taken to be
    // the closing bracket. For "x (ab)": open is 1, and substr(3, 6 - 1 - 3) gives "ab".
    const std::size_t open = settingText.find(" (");
    return settingText.substr(open + 2, settingText.size() - open - 3);
}

// A player who reads both must not meet two names for one key or one combo.
TEST_F(SettingsCheckTest, NamesTheSpawnKeyAndTheGamepadComboInTheWordsOfThePluginsLog) {
    // The cases cover codes at and past the edges (0, 255, -1), lower case, spaces around and
    // inside the combo, a repeated button, an unknown button and an empty combo. Whatever the log
    // says for each, the report must say it in the same words.
    const std::vector<WordingCase> cases = {
        {"186", "RB+A"}, {"75", "rb + x"}, {"7", ""},        {"0", "RB"},
        {"255", "RB+Q"}, {"-1", "LB+lb"},  {"254", "A+B+X"}, {"112", " DOWN+up "},
    };
    for (const WordingCase& test : cases) {
        const CheckReport report = check(sectionWith(4, std::string("iSpawnKey=") + test.spawnKey) +
                                         "sPadSpawnCombo=" + test.padCombo + "\n");
        std::ostringstream out;
        printReport(report, out);
        // Indices 4 and 7 are iSpawnKey and sPadSpawnCombo, following the loader's order that the
        // origin test lists.
        const SettingTexts logged = settingTexts(report.settings);
        // The report's lines are wrapped; the words are what counts.
        const std::string spawnKeyLine = flowing(std::string("Spawn key ") + test.spawnKey + ": " +
                                                 loggedMeaning(logged[4]) + "\n");
        // The leading newline ties "Gamepad spawn:" to the start of a line, so the phrase cannot
        // match in the middle of another line.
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

} // namespace
