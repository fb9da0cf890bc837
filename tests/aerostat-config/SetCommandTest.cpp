// Sections:
// - Each kind of value, taken and written in the plug-in's spelling, or refused with the file
//   left byte for byte as it was; refused in check's words.
// - Where the setting goes: the key's line, the end of the section, a new section, a new file;
//   and the loader's say on the new file.
// - Files that cannot be written, a write that fails half-way among them.

#include "config/PadButtons.h"
#include "config/SettingsFile.h"
#include "tests/aerostat-config/CheckFiles.h"
#include "tests/aerostat-config/ToolRun.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/DefaultSettings.h"
#include "tools/aerostat-config/SettingsFileEdit.h"
#include "tools/aerostat-config/ValueAccount.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test runs in a scratch current folder, where set writes BalloonConfig.ini.
class SetCommandTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the folder exists before it is made current; they
    // are destroyed in reverse, so current goes before directory.
    TempDirectory directory;
    CurrentDirectory current{directory.path()};
    // The settings file inside the scratch folder, used wherever a test reads its bytes or its
    // identity.
    const fs::path file = directory.path() / settingsFileName;
};

// Which file this is on disk: a file renamed over the old one is another.
ino_t identity(const fs::path& path) {
    // Zero-initialised, so if stat fails 0 is returned instead of an indeterminate inode; the
    // EXPECT records the failure without stopping the test.
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // The inode number: a refused set must leave the same one, so the file was neither rewritten
    // through a new copy nor replaced.
    return status.st_ino;
}

// ---- Each kind of value ----

struct ValueCase {
    std::string key;
    std::string value;
    // 0 when the value is taken, 1 when the value is refused, 2 when there is no such setting.
    int status;
    std::string before; // the shipped file's line that changes, without its line end; "" none
    std::string after;  // that line after the command
    std::string out;    // parts of what is printed, as in CommandCase
    // A part of standard error; as with out, an empty string matches any output.
    std::string err;
};

TEST_F(SetCommandTest, EachKindOfValueIsWrittenInThePluginsSpellingOrRefusedLeavingTheFile) {
    // The last line of every refusal, naming the file that was kept.
    const std::string unchanged = "\nBalloonConfig.ini is unchanged.\n";
    const std::vector<ValueCase> cases = {
        {"bShowControls", "OFF", 0, "bShowControls=true", "bShowControls=false",
         "Set bShowControls=false on line 17 of BalloonConfig.ini, in place of "
         "\"bShowControls=true\".\n",
         ""},
        {"bSpawnInBalloon", "1", 0, "bSpawnInBalloon=false", "bSpawnInBalloon=true", "", ""},
        {"bSpawnInBalloon", "No", 0, "", "",
         "bSpawnInBalloon=false on line 20 of BalloonConfig.ini, as it was already.", ""},
        {"bWriteLog", "yes", 0, "bWriteLog=false", "bWriteLog=true", "", ""},
        {"bReloadOnChange", " On ", 0, "bReloadOnChange=false", "bReloadOnChange=true", "", ""},
        {"iSpawnKey", "F6", 0, "iSpawnKey=186", "iSpawnKey=117",
         "The spawn key is F6, the F6 key.\n", ""},
        {"iSpawnKey", "num 5", 0, "iSpawnKey=186", "iSpawnKey=101", "", ""},
        {"iSpawnKey", "Page Up", 0, "iSpawnKey=186", "iSpawnKey=33", "", ""},
        {"iSpawnKey", "shift", 0, "iSpawnKey=186", "iSpawnKey=16", "", ""},
        {"iSpawnKey", "Num *", 0, "iSpawnKey=186", "iSpawnKey=106", "", ""},
        {"iSpawnKey", "k", 0, "iSpawnKey=186", "iSpawnKey=75", "", ""},
        {"iSpawnKey", "+75", 0, "iSpawnKey=186", "iSpawnKey=75", "", ""},
        {"iSpawnKey", "7", 0, "iSpawnKey=186", "iSpawnKey=7",
         "Note: 7 is taken as a key code; the 7 key is 55.\n", ""},
        {"sPadSpawnCombo", "R1+Cross", 0, "sPadSpawnCombo=", "sPadSpawnCombo=RB+A",
         "The gamepad spawn: hold RB, then press A.\n", ""},
        {"sPadSpawnCombo", "R1+X", 0, "sPadSpawnCombo=", "sPadSpawnCombo=RB+A",
         "Note: R1 is RB; PlayStation Cross is A.\n", ""},
        {"sPadSpawnCombo", "triangle + l3", 0, "sPadSpawnCombo=", "sPadSpawnCombo=Y+LS", "", ""},
        {"sPadSpawnCombo", "lt+DOWN", 0, "sPadSpawnCombo=", "sPadSpawnCombo=LT+DOWN", "", ""},
        {"sPadSpawnCombo", "", 0, "", "",
         "Set sPadSpawnCombo= on line 36 of BalloonConfig.ini, as it was already.\nThe gamepad "
         "spawn: off.\n",
         ""},
        {"fRotationSpeed", "0.9", 0, "fRotationSpeed=0.45", "fRotationSpeed=0.9", "", ""},
        {"fVelocityResistance", " 1e2 ", 0, "fVelocityResistance=65.0", "fVelocityResistance=1e2",
         "", ""},
        {"fRotationSpeed", "-0.45", 0, "fRotationSpeed=0.45", "fRotationSpeed=-0.45",
         "Note: fRotationSpeed=\"-0.45\": Rotate Left turns the balloon right and Rotate Right "
         "turns it left.\n",
         ""},
        {"fRotationSpeed", "0,9", 1, "", "", "",
         "aerostat-config: fRotationSpeed=\"0,9\" reads as 0.0: use a point: 0.9" + unchanged},
        {"fRotationSpeed", "fast", 1, "", "", "",
         "fRotationSpeed: \"fast\" is not a number (the plug-in's message: \"invalid stof "
         "argument\")" +
             unchanged},
        {"fVelocityResistance", "", 1, "", "", "", "fVelocityResistance: the value is empty"},
        {"fVelocityResistance", "1e99", 1, "", "", "", "\"1e99\" is out of range"},
        {"bShowControls", "maybe", 1, "", "", "",
         "bShowControls=\"maybe\" reads as false: only true, in lower case, turns it on"},
        {"bShowControls", "disabled", 1, "", "", "",
         "bShowControls=\"disabled\" reads as false, as meant: the plug-in reads anything but "
         "true as false; set takes true or false, on or off, yes or no, 1 or 0" +
             unchanged},
        {"bWriteLog", "true ; on", 1, "", "", "",
         "aerostat-config: bWriteLog=\"true ; on\": set takes true or false, on or off, yes or no, "
         "1 or 0" +
             unchanged},
        {"bShowControls", "trueish", 1, "", "", "",
         "bShowControls=\"trueish\" reads as true: only its first four letters are looked at"},
        {"iSpawnKey", "300", 1, "", "", "",
         "key code 300 is not one of the key codes, 1 to 254: no key spawns a balloon"},
        {"iSpawnKey", "0", 1, "", "", "", "; the 0 key is 48"},
        {"iSpawnKey", "0xBA", 1, "", "", "",
         "iSpawnKey=\"0xBA\" reads as 0: hexadecimal is not read; write the decimal code 186" +
             unchanged},
        {"iSpawnKey", "F25", 1, "", "", "",
         "iSpawnKey: \"F25\" is not a number (the plug-in's message: \"invalid stoi argument\"); "
         "set takes a key code from 1 to 254 or a key's name such as F6, K, ; or Num 5" +
             unchanged},
        {"iSpawnKey", "99999999999", 1, "", "", "", "far beyond any key code"},
        {"sPadSpawnCombo", "R4+A", 1, "", "", "",
         "\"R4\" is not a gamepad button; the names are " + padButtonNames() +
             "; set takes the PlayStation names too: Cross, Circle, Square, Triangle, L1, R1, "
             "L2, R2, L3, R3" +
             unchanged},
        {"sPadSpawnCombo", "Cross+A", 1, "", "", "",
         "aerostat-config: sPadSpawnCombo=\"A+A\": the gamepad spawn is off: the two buttons must "
         "differ; PlayStation Cross is A; an empty value turns it off" +
             unchanged},
        {"sPadSpawnCombo", "off", 1, "", "", "",
         "sPadSpawnCombo=\"off\": the gamepad spawn is off: not two button names joined by "
         "\"+\", such as RB+A; the names are " +
             padButtonNames() + "; an empty value turns it off\n"},
        {"iSpawnkey", "117", 2, "", "", "",
         "aerostat-config: there is no setting \"iSpawnkey\" (did you mean iSpawnKey? Names are "
         "case-sensitive.)\n"},
        {"speed", "1", 2, "", "", "",
         "there is no setting \"speed\"; the nearest is fRotationSpeed (the settings are "
         "fVelocityResistance, fRotationSpeed, bShowControls"},
        {"fRotSpeed", "1", 2, "", "", "", "; the nearest is fRotationSpeed (the settings are"},
        {"log", "true", 2, "", "", "", "; the nearest is bWriteLog (the settings are"},
        {"spawn", "117", 2, "", "", "", "; the nearest is iSpawnKey (the settings are"},
        {"xyz", "1", 2, "", "", "", "there is no setting \"xyz\"; the nearest is "},
    };
    // The shipped text is written again before each case, which undoes whatever the case before it
    // wrote.
    const std::string shipped(defaultSettingsText());
    for (const ValueCase& test : cases) {
        // The file is named explicitly as the fourth argument.
        const Arguments arguments = {"set", test.key, test.value, settingsFileName};
        SCOPED_TRACE(describe(arguments));
        directory.write(settingsFileName, shipped);
        // Recorded before the run, so a refused case can show the file was kept in place.
        const ino_t before = identity(file);
        const CommandResult result = run(arguments);
        EXPECT_EQ(result.status, test.status);
        // Since find("") is 0, a case with an empty out or err part checks nothing there.
        EXPECT_NE(result.out.find(test.out), std::string::npos) << result.out;
        EXPECT_NE(result.err.find(test.err), std::string::npos) << result.err;
        // Notes go to standard output, so a taken value, with or without a note, leaves standard
        // error empty.
        EXPECT_EQ(result.status == 0, result.err.empty()) << result.err;
        std::string expected = shipped;
        if (!test.before.empty()) {
            // The line is framed by "\r\n" on both sides, so only the whole line matches; this
            // relies on the shipped file using CRLF line ends, which the ASSERT would catch.
            const std::size_t at = expected.find("\r\n" + test.before + "\r\n");
            ASSERT_NE(at, std::string::npos);
            // at + 2 skips the leading line end, so only the line's own text is replaced.
            expected.replace(at + 2, test.before.size(), test.after);
        }
        EXPECT_EQ(readBytes(file), expected);
        // Equal bytes alone would not show the file was left in place, so refused cases also
        // compare inodes.
        if (test.status != 0) {
            EXPECT_EQ(identity(file), before) << "the file was replaced";
        }
        // No copy is left behind: the scratch folder holds the settings file and nothing else.
        EXPECT_EQ(namesIn(directory.path()), std::vector<std::string>{settingsFileName});
    }
}

// Set and check judge a value with the one account of it: set refuses what check reports as
// not used as written, in the words check prints, and takes what check finds nothing against.
TEST_F(SetCommandTest, AValueIsRefusedInTheWordsCheckPrintsForIt) {
    struct AgreeCase {
        std::string key;
        std::string value;
        bool refused;
    };
    const std::vector<AgreeCase> cases = {
        {"fRotationSpeed", "0,9", true},       {"fRotationSpeed", "'0.9'", true},
        {"fVelocityResistance", "fast", true}, {"fVelocityResistance", "65.0x", true},
        {"iSpawnKey", "0x75", true},           {"iSpawnKey", "12abc", true},
        {"iSpawnKey", "\"117\"", true},        {"bShowControls", "trueish", true},
        {"sPadSpawnCombo", "RB+RB", true},     {"sPadSpawnCombo", "\"RB+A\"", true},
        {"sPadSpawnCombo", "RB+A+X", true},    {"fRotationSpeed", "0.9", false},
        {"fVelocityResistance", "1e2", false}, {"iSpawnKey", "117", false},
        {"sPadSpawnCombo", "LB+DOWN", false},  {"bWriteLog", "true", false},
    };
    const std::string shipped(defaultSettingsText());
    for (const AgreeCase& test : cases) {
        SCOPED_TRACE(test.key + " " + test.value);
        // An unknown key gives null; ASSERT then ends the whole test, so later cases are not run.
        const SettingRule* rule = findRule(test.key);
        ASSERT_NE(rule, nullptr);
        // whyNotAsWritten gives the words for a value not used as written, and an empty string for
        // one that is.
        const std::string words = whyNotAsWritten(*rule, test.value);
        EXPECT_EQ(words.empty(), !test.refused) << words;

        directory.write(settingsFileName, shipped);
        // Without a file argument, set edits BalloonConfig.ini in the current folder.
        const CommandResult set = run({"set", test.key, test.value});
        EXPECT_EQ(set.status, test.refused ? 1 : 0) << set.err;
        EXPECT_EQ(readBytes(file) == shipped, test.refused);
        // editSetting writes the value in without judging it, so check sees in a file even a value
        // that set refuses.
        directory.write("check.ini", editSetting(shipped, test.key, test.value).text);
        const CommandResult check = run({"check", "check.ini"});
        // Check exits 1 on a file with a value not used as written, and 0 otherwise.
        EXPECT_EQ(check.status, test.refused ? 1 : 0) << check.out;
        if (test.refused) {
            // What set takes may follow.
            EXPECT_TRUE(set.err.starts_with("aerostat-config: " + words)) << set.err;
            // Both texts are flowed before comparing, because check may wrap the same words at
            // different places.
            EXPECT_NE(flowing(check.out).find(flowing(words)), std::string::npos) << check.out;
        } else {
            // For a taken value, set's file and editSetting's text agree byte for byte.
            EXPECT_EQ(readBytes(file), readBytes(directory.path() / "check.ini"));
        }
    }
}

// ---- Where the setting goes ----

struct PlaceCase {
    const char* what;
    // "-" can never be a file's bytes here, so it marks the case that starts with no file.
    std::string before; // the file's bytes; "-" for no file
    Arguments arguments;
    std::string after;
    std::string out;
};

TEST_F(SetCommandTest, TheSettingGoesOnTheKeysLineOrAtTheEndOfItsSectionOrFile) {
    const std::string noFile = "-";
    const std::vector<PlaceCase> cases = {
        {"the key's line, LF kept",
         "[HotAirBalloonSettings]\nfVelocityResistance=65.0\nfRotationSpeed=0.45\nx=1\n",
         {"set", "fRotationSpeed", "2"},
         "[HotAirBalloonSettings]\nfVelocityResistance=65.0\nfRotationSpeed=2\nx=1\n",
         "Set fRotationSpeed=2 on line 3 of BalloonConfig.ini, in place of "
         "\"fRotationSpeed=0.45\".\n"},
        {"a missing key, after the section's last key",
         "[HotAirBalloonSettings]\r\nfRotationSpeed=0.45\r\n\r\n; other\r\n[Other]\r\n",
         {"set", "bWriteLog", "true"},
         "[HotAirBalloonSettings]\r\nfRotationSpeed=0.45\r\nbWriteLog=true\r\n\r\n; other\r\n"
         "[Other]\r\n",
         "Set bWriteLog=true on line 3 of BalloonConfig.ini, added at the end of "
         "[HotAirBalloonSettings].\n"},
        {"a missing section, after a last line without an end",
         "; mine\r\n[Other]\r\nx=1",
         {"set", "sPadSpawnCombo", "R1+Cross"},
         "; mine\r\n[Other]\r\nx=1\r\n[HotAirBalloonSettings]\r\nsPadSpawnCombo=RB+A",
         "Set sPadSpawnCombo=RB+A on line 5 of BalloonConfig.ini, added under a new "
         "[HotAirBalloonSettings] at the end of the file.\n"},
        {"a repeated key: the last line, and the earlier ones named",
         "[HotAirBalloonSettings]\nbWriteLog=true\nbWriteLog=false\nx=1\nbWriteLog=false\n",
         {"set", "bWriteLog", "true"},
         "[HotAirBalloonSettings]\nbWriteLog=true\nbWriteLog=false\nx=1\nbWriteLog=true\n",
         "Lines 2 and 3 set bWriteLog too, in the same section; the plug-in takes line 5, the "
         "last.\n"},
        {"no file: made from the default file first",
         noFile,
         {"set", "iSpawnKey", "F6"},
         editSetting(defaultSettingsText(), "iSpawnKey", "117").text,
         "Made BalloonConfig.ini from the default file.\nSet iSpawnKey=117 on line 24"},
    };
    // Removing the file first lets the no-file case start without one; the other cases write their
    // own bytes.
    for (const PlaceCase& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove(file);
        if (test.before != noFile) {
            directory.write(settingsFileName, test.before);
        }
        // Every placement succeeds with status 0 and nothing on standard error; test.out has to
        // appear in standard output.
        expectResult(run(test.arguments), {test.arguments, 0, test.out, ""},
                     describe(test.arguments));
        // The whole file is compared, so the line ends kept and the lines around the setting are
        // checked too.
        EXPECT_EQ(readBytes(file), test.after);
    }
}

// The loader reads the five settings in order and stops at the first that does not convert: a
// setting after that one is written, as its value is right, with a note that the plug-in does
// not read it until the setting that stops the loader is mended.
TEST_F(SetCommandTest, TheLoaderOnTheNewFileDecidesWhetherTheSettingIsRead) {
    // fVelocityResistance comes first and does not convert, so the loader stops there; iSpawnKey
    // comes later and is written but not yet read.
    const std::string blocked = "[HotAirBalloonSettings]\nfVelocityResistance=fast\n"
                                "fRotationSpeed=0.45\niSpawnKey=186\n";
    // Written under the default name, which set uses when no file is given.
    directory.write(settingsFileName, blocked);
    expectResult(run({"set", "iSpawnKey", "F6"}),
                 {{},
                  0,
                  "Note: the plug-in does not read iSpawnKey yet: the plug-in stops loading at "
                  "fVelocityResistance: \"fast\" is not a number (the plug-in's message: "
                  "\"invalid stof argument\"); fVelocityResistance, fRotationSpeed, "
                  "bShowControls, bSpawnInBalloon and iSpawnKey keep their defaults; set "
                  "fVelocityResistance first (its default is 65.0).\n",
                  ""},
                 "a key after the one that stops the loader");
    // Only the iSpawnKey line changes; set leaves the value that stops the loader alone.
    EXPECT_EQ(readBytes(file), "[HotAirBalloonSettings]\nfVelocityResistance=fast\n"
                               "fRotationSpeed=0.45\niSpawnKey=117\n");

    // A missing number stops the loader as well; a missing section is added all the same.
    directory.write("short.ini", "; my notes\n");
    // short.ini has no section and no numbers: set adds the section with one line, and the note
    // blames the missing first setting.
    expectResult(run({"set", "bSpawnInBalloon", "yes", "short.ini"}),
                 {{},
                  0,
                  "added under a new [HotAirBalloonSettings] at the end of the file.\nNote: the "
                  "plug-in does not read bSpawnInBalloon yet: the plug-in stops loading at "
                  "fVelocityResistance: the key is missing from [HotAirBalloonSettings] (the "
                  "plug-in's message: \"invalid stof argument\"); ",
                  ""},
                 "a key after a missing number");
    // The player's comment line is kept, and the new section follows it.
    EXPECT_EQ(readBytes(directory.path() / "short.ini"),
              "; my notes\n[HotAirBalloonSettings]\nbSpawnInBalloon=true\n");
    // A value the plug-in would not read as meant is refused there too.
    expectResult(run({"set", "fRotationSpeed", "0,9", "short.ini"}),
                 {{}, 1, "", "use a point: 0.9\nshort.ini is unchanged.\n"},
                 "a refused value after a missing number");

    // The opt-in settings are read whatever the five do.
    expectResult(run({"set", "bWriteLog", "on"}),
                 {{}, 0, "Note: the plug-in stops loading at fVelocityResistance", ""},
                 "an opt-in setting");
    // Mending the first setting lets the loader get past it.
    expectResult(run({"set", "fVelocityResistance", "65.0"}),
                 {{}, 0, "in place of \"fVelocityResistance=fast\".\n", ""},
                 "the setting that stops the loader");
    // With fVelocityResistance mended, set prints no note at all.
    const CommandResult clean = run({"set", "iSpawnKey", "F6"});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.out.find("Note:"), std::string::npos) << clean.out;
    // bWriteLog=true, set by the opt-in run above, was added at the end of the section after
    // iSpawnKey.
    EXPECT_EQ(readBytes(file), "[HotAirBalloonSettings]\nfVelocityResistance=65.0\n"
                               "fRotationSpeed=0.45\niSpawnKey=117\nbWriteLog=true\n");
}

// ---- Files that cannot be written ----

TEST_F(SetCommandTest, AFileThatCannotBeWrittenIsAnErrorAndNothingIsLeftBehind) {
    // A folder named as the target file, to be refused as a folder.
    fs::create_directory(directory.path() / "folder");
    // Every case ends with status 2: two cannot write, and two have arguments set does not take.
    const std::vector<CommandCase> cases = {
        {{"set", "iSpawnKey", "F6", "folder"},
         2,
         "",
         "aerostat-config: cannot write \"folder\": it is a folder, not a settings file ("},
        {{"set", "iSpawnKey", "F6", "missing/BalloonConfig.ini"},
         2,
         "",
         "aerostat-config: cannot write \"missing/BalloonConfig.ini\": a new copy cannot be made "
         "beside it (No such file or directory); no file was made\n"},
        {{"set", "iSpawnKey"}, 2, "", "aerostat-config: set needs a KEY and a VALUE\nUsage:"},
        {{"set", "iSpawnKey", "F6", "a.ini", "b.ini"}, 2, "", "more than one file given"},
    };
    for (const CommandCase& test : cases) {
        expectResult(run(test.arguments), test, describe(test.arguments));
    }
    // Nothing is left behind: the scratch folder holds only the folder, and the folder stays
    // empty.
    EXPECT_EQ(namesIn(directory.path()), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(directory.path() / "folder"));
}

// The set command in a child process that may not write more than limit bytes into any file,
// as on a full disk: its exit status, and what it printed on standard error.
CommandResult setWithFileSizeLimit(const Arguments& arguments, rlim_t limit) {
    // The pipe carries the child's standard error text back to the parent.
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    // The size limit is set only in the child, so the test process keeps its own limits.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Past the limit a write fails rather than ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set to the given number of bytes.
        const rlimit sizeLimit = {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &sizeLimit);
        const CommandResult result = run(arguments);
        // The exit status carries set's status, or 99 if the error text did not all get through
        // the pipe.
        const ssize_t written = ::write(pipeEnds[1], result.err.data(), result.err.size());
        ::_exit(written == static_cast<ssize_t>(result.err.size()) ? result.status : 99);
    }
    ::close(pipeEnds[1]);
    std::string err;
    char buffer[4096];
    // The read loop ends at end of file, which comes only once every write end is closed; that is
    // why the parent closed its own write end first.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must end by exiting, not by a signal, for WEXITSTATUS to mean anything.
    EXPECT_TRUE(WIFEXITED(status));
    // Only standard error comes back; out is left empty.
    return {WEXITSTATUS(status), "", err};
}

TEST_F(SetCommandTest, AWriteThatFailsHalfWayLeavesTheFileAsItWas) {
    // Comments enough that the new file is cut off within its first half.
    std::string big = "[HotAirBalloonSettings]\r\n";
    // The file grows past 64 KiB while the limit below is 16 KiB, so the new copy cannot be
    // written whole.
    while (big.size() < 64 * 1024) {
        big += "; a player's own notes, kept whatever set writes\r\n";
    }
    // bWriteLog is the last line, so a successful set changes only the file's last bytes.
    big += "bWriteLog=false\r\n";
    directory.write(settingsFileName, big);
    const ino_t before = identity(file);
    const CommandResult result = setWithFileSizeLimit({"set", "bWriteLog", "true"}, 16 * 1024);
    // A failed write exits with 2, as when a file cannot be written at all.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "aerostat-config: cannot write \"BalloonConfig.ini\": the new copy beside it could "
              "not be written whole (File too large); it is left as it was\n");
    // Compared whole rather than shown: the file is long.
    EXPECT_TRUE(readBytes(file) == big) << "the file changed";
    // The same inode shows the original was never replaced by the partial copy.
    EXPECT_EQ(identity(file), before);
    // The partly written copy is gone; only the settings file remains.
    EXPECT_EQ(namesIn(directory.path()), std::vector<std::string>{settingsFileName});

    // Without the limit the same command writes.
    EXPECT_EQ(run({"set", "bWriteLog", "true"}).status, 0);
    // "false\r\n" is 7 bytes, so cutting 7 off the end and adding "true\r\n" gives the expected
    // file.
    EXPECT_TRUE(readBytes(file) == big.substr(0, big.size() - 7) + "true\r\n")
        << "the file does not read as expected";
}

} // namespace
