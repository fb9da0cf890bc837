// Sections:
// - The problems and the notes found in a file, each with its line, and the exit status.
// - The file's name: another name, names almost the settings file's, a folder.
// - Huge values and keys.
// - The shipped settings file.

#include "config/IniReader.h"
#include "config/Settings.h"
#include "tests/aerostat-config/CheckFiles.h"
#include "tests/aerostat-config/ToolRun.h"
#include "tools/aerostat-config/DefaultSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- Problems ----

const std::string readsFalse = "reads as false: only true, in lower case, turns it on";

TEST_F(SettingsCheckTest, EachKindOfProblemIsFoundWithItsLineAndTheRightExitStatus) {
    // Exit status and finding kind are checked separately: an infinite or NaN resistance expects
    // status 1 together with a "no push" note, while a spawn key of 255 expects status 0 with a
    // note. The last cases leave fVelocityResistance out or make it unreadable. For those, the
    // expected text says that loading stops there, that later keys keep their defaults, and what
    // each later line would give if it were read.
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
        {"a repeated key", header + defaultKeys + "fRotationSpeed=1\n", 1, 3,
         "fRotationSpeed is set again on line 7, whose value replaces this one"},
        {"a key set three times", header + defaultKeys + "iSpawnKey=75\niSpawnKey=76\n", 1, 7,
         "iSpawnKey is set again on line 8, whose value replaces this one"},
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
         header + defaultKeys + "sPadSpawnCombo=RB+A\nsPadSpawnCombo=LB+X\n", 1, 7,
         "sPadSpawnCombo is set again on line 8, whose value replaces this one"},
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
    // Every case is run through its own check, and expectFindings compares that report with the
    // case's status, line, fragment and kind.
    for (const FileCase& test : cases) {
        // check takes the text, or std::nullopt to write no file. The "no file" case expects
        // status 0 and a note that there is no file.
        const CheckReport report = check(test.file);
        expectFindings(report, test);
    }
}

// ---- The file's name ----

TEST_F(SettingsCheckTest, AFileUnderAnotherNameIsCheckedWithANoteOnTheName) {
    // The second argument is the file's name. A valid text under another name must still pass with
    // status 0, and it gets a note about the whole file that quotes the name.
    const CheckReport report = check(header + defaultKeys, "BalloonConfig.ini.txt");
    EXPECT_EQ(report.exitStatus(), 0);
    EXPECT_TRUE(hasFinding(report, 0, "this one is named \"BalloonConfig.ini.txt\"", Kind::note))
        << describeFindings(report);
}

// A file or folder placed where BalloonConfig.ini is missing, and the advice the check is expected
// to give about it.
struct NearMissCase {
    const char* name; // of a file beside the missing BalloonConfig.ini; a folder when it ends in /
    std::string advice; // empty: not taken for the settings file
};

TEST_F(SettingsCheckTest, FilesNamedAlmostLikeTheMissingSettingsFileAreNamedWithWhatToDo) {
    // Shared tail of each advice. It begins with the quote mark that closes the file's name, so
    // each case writes only the opening quote and the name.
    const std::string rename = "\", which the plug-in does not read: rename it to "
                               "BalloonConfig.ini";
    // Expected only after names ending in .txt or in a doubled .ini, where a hidden extension
    // would explain the name.
    const std::string hiddenExtension = "(Explorer hides known extensions";
    // An advice ending in a line end must end its finding, because the findings are joined with
    // line ends below. For copies and misspellings, this means no hidden-extension remark may
    // follow. An empty advice means the name must not be taken for the settings file.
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
        // A fresh folder for each case, so a file from an earlier case cannot turn up as a near
        // name.
        const TempDirectory folder;
        const std::string name = test.name;
        // A trailing '/' marks a folder, so BalloonConfig.ini.bak/ tests that a folder with a near
        // name draws no advice.
        if (name.ends_with('/')) {
            std::filesystem::create_directory(folder.path() / name);
        } else {
            // Valid contents, so the contents give no reason for a finding.
            folder.write(name, header + defaultKeys);
        }
        // The path checked is the missing BalloonConfig.ini, not the near name written above.
        const CheckReport report = checkSettingsFile(folder.path() / "BalloonConfig.ini");
        EXPECT_FALSE(report.fileFound) << name;
        // Status 1 exactly when advice is expected: a near name counts as a problem, and an
        // unrelated file does not.
        EXPECT_EQ(report.exitStatus(), test.advice.empty() ? 0 : 1) << name;
        // All findings are joined, each followed by a line end, so one search covers them all.
        std::string findings;
        for (const Finding& finding : report.findings) {
            findings += finding.text + "\n";
        }
        if (test.advice.empty()) {
            // With nothing to advise, the report holds exactly one finding.
            EXPECT_EQ(report.findings.size(), 1u) << name << ":\n" << findings;
        } else {
            // The advice must follow "the folder holds ", which ties it to what lies beside the
            // missing file.
            EXPECT_NE(findings.find("the folder holds " + test.advice), std::string::npos)
                << name << ":\n"
                << findings;
        }
    }
}

// std::nullopt writes no file, so the folder stays in the file's place. Reading it fails, and
// check must throw UnreadableFile instead of returning a report.
TEST_F(SettingsCheckTest, AFolderInPlaceOfTheFileCannotBeChecked) {
    std::filesystem::create_directory(directory.path() / "BalloonConfig.ini");
    EXPECT_THROW(check(std::nullopt), UnreadableFile);
}

// ---- Huge values ----

struct HugeCase {
    // Fields in the order FileCase takes them at the end of this test; there is no kind.
    const char* what;
    std::string file;
    // Expected exit status, 0 or 1.
    int status;
    // Line of the expected finding; it is 0 in the cases that expect no problem.
    int line;
    std::string fragment; // of a finding on that line
};

// A file of megabytes on one line, pasted by mistake or written by another program: the check
// must finish and quote only the start of what it finds.
TEST_F(SettingsCheckTest, AHugeValueOrKeyIsQuotedShortAndCheckedWithoutTrouble) {
    // Two million bytes, far more than a quote may show. The expected quotes keep 60 bytes, then
    // "..." and the full length.
    constexpr std::size_t huge = 2'000'000;
    // "1." followed by two million zeros makes 2,000,002 bytes that still read as 1.0, so the "a
    // plain number" case must pass with status 0.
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
            // Every finding must stay under 400 bytes, so no finding quotes a huge value whole.
            EXPECT_LT(finding.text.size(), 400u) << test.what;
        }
        // Reuses the shared comparison by building a FileCase from the fields in order: name,
        // text, status, line, fragment.
        expectFindings(report, {test.what, test.file, test.status, test.line, test.fragment});
    }
}

// ---- The shipped settings file ----

// The file the package ships, as the plug-in's own loader reads it.
TEST(ShippedSettingsFile, ReadsBackToExactlyTheDefaults) {
    const std::string shipped = readBytes(SHIPPED_SETTINGS_FILE);
    // ASSERT ends the test on an empty read, since every check below needs the file's text.
    ASSERT_FALSE(shipped.empty());
    TempDirectory directory;
    directory.write("BalloonConfig.ini", shipped);
    // The file is written as BalloonConfig.ini in this folder, and the folder is made the current
    // directory before loadSettings runs.
    const CurrentDirectory inside(directory.path());
    // Every setting away from its default first, so each one must come from the file.
    balloonSettings.fVelocityResistance = 1.0f;
    // Each field is set off its default before loading; the check cases above expect the defaults
    // bShowControls true, bSpawnInBalloon false and iSpawnKey 186. A key the loader skipped would
    // therefore show up as a mismatch below, not pass by accident.
    balloonSettings.fRotationSpeed = 1.0f;
    balloonSettings.bShowControls = false;
    balloonSettings.bSpawnInBalloon = true;
    balloonSettings.iSpawnKey = 1;
    // Loading the shipped file must throw nothing.
    EXPECT_EQ(thrownBy(loadSettings), "");
    // A default-constructed BalloonSettings supplies the value each loaded field must equal.
    const BalloonSettings defaults;
    EXPECT_EQ(balloonSettings.fVelocityResistance, defaults.fVelocityResistance);
    EXPECT_EQ(balloonSettings.fRotationSpeed, defaults.fRotationSpeed);
    EXPECT_EQ(balloonSettings.bShowControls, defaults.bShowControls);
    EXPECT_EQ(balloonSettings.bSpawnInBalloon, defaults.bSpawnInBalloon);
    EXPECT_EQ(balloonSettings.iSpawnKey, defaults.iSpawnKey);
    // settingsDocument is global state, and clearing it keeps this load's contents from reaching
    // later tests.
    settingsDocument.clear();
}

TEST(ShippedSettingsFile, IsTheTextThatWriteDefaultWrites) {
    // The packaged file must equal write-default's output byte for byte, so the two cannot drift
    // apart.
    EXPECT_EQ(defaultSettingsText(), readBytes(SHIPPED_SETTINGS_FILE));
}

} // namespace
