// The settings loader, on files in a scratch current directory:
// - each key converted in turn, and the first bad value stopping the load;
// - the settings document: left alone without a file, replaced by the file, never added to;
// - the script's start: the working values and the passes, whatever the file holds;
// - the file read once: writing, changing or removing it later changes nothing.

#include "config/Settings.h"
#include "config/IniReader.h"
#include "config/SettingsText.h"
#include "sim/GameNatives.h"
#include "tests/support/BalloonGame.h"
#include "tests/support/ConfigTestSupport.h"
#include "tests/support/PluginFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// thrownBy's text for each failure: the exception kind, a colon, then the message std::stof or
// std::stoi gives. The reported loads below keep only the message part.
const std::string invalidStof = "invalid_argument: invalid stof argument";
const std::string stofRange = "out_of_range: stof argument out of range";
const std::string invalidStoi = "invalid_argument: invalid stoi argument";
const std::string stoiRange = "out_of_range: stoi argument out of range";

// Each test runs in a scratch current directory, where the loader looks for its file.
class SettingsTest : public PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        // The document is global and outlives a test, so it is emptied before and after each one;
        // otherwise one test's sections would show up in the next test's describe().
        settingsDocument.clear();
    }
    void TearDown() override {
        PluginTest::TearDown();
        settingsDocument.clear();
    }
    // The scratch directory is also the current directory, so the loader's relative file name
    // finds what is written here.
    void writeSettings(const std::string& bytes) const {
        directory.write("BalloonConfig.ini", bytes);
    }

    // Declared before current, so it exists when current enters it and, members being destroyed in
    // reverse, is removed only after the previous directory is restored.
    TempDirectory directory;
    CurrentDirectory current{directory.path()};
};

// settings is the five configured values expected after the load; error is thrownBy's text, empty
// when the load finishes.
struct LoadCase {
    const char* what;
    std::string file;
    Configured settings;
    std::string error;
};

const std::string header = "[HotAirBalloonSettings]\n";
const std::string floats = header + "fVelocityResistance=10\nfRotationSpeed=2\n";
// All five keys without a header, so cases can place them under another section, before the header
// or after a byte-order mark.
const std::string everyKey = "fVelocityResistance=12.5\nfRotationSpeed=-1\nbShowControls=false\n"
                             "bSpawnInBalloon=true\niSpawnKey=75\n";

TEST_F(SettingsTest, LoadSettingsConvertsEachKeyInTurnAndStopsAtTheFirstBadOne) {
    // From these cases the keys are read as fVelocityResistance, fRotationSpeed, the two booleans,
    // then iSpawnKey; a thrown conversion leaves that key and every later one at its default, e.g.
    // fRotationSpeed=1e60 gives {7, 0.45, true, false, 186}. A missing float or integer throws as
    // an empty value would, while a missing boolean reads as false, and only text starting with
    // lower-case "true" counts as true. Integers are base 10 and stop at the first other
    // character, so "0xBA" gives 0 and "123abc" gives 123.
    const std::vector<LoadCase> cases = {
        {"every key", header + everyKey, {12.5f, -1.0f, false, true, 75}, ""},
        {"the defaults written out",
         header + "fVelocityResistance=65.0\nfRotationSpeed=0.45\nbShowControls=true\n"
                  "bSpawnInBalloon=false\niSpawnKey=186\n",
         defaults, ""},
        {"CR LF line ends and padding",
         "[ HotAirBalloonSettings ]\r\n iSpawnKey = 75 \r\n"
         "fVelocityResistance\t=\t12.5\r\nfRotationSpeed=-1\r\n"
         "bSpawnInBalloon= true\r\n",
         {12.5f, -1.0f, false, true, 75},
         ""},
        {"empty file", "", defaults, invalidStof},
        {"no settings section", "[Other]\n" + everyKey, defaults, invalidStof},
        {"section name in lower case", "[hotairballoonsettings]\n" + everyKey, defaults,
         invalidStof},
        {"keys before the header", everyKey + header, defaults, invalidStof},
        {"keys in another section", header + "[Other]\n" + everyKey, defaults, invalidStof},
        {"a byte-order mark hides the header", "\xEF\xBB\xBF" + header + everyKey, defaults,
         invalidStof},
        {"only the two floats", floats, {10.0f, 2.0f, false, false, 186}, invalidStoi},
        {"booleans in other letter case",
         floats + "bShowControls=True\nbSpawnInBalloon=TRUE\n"
                  "iSpawnKey=1\n",
         {10.0f, 2.0f, false, false, 1},
         ""},
        {"booleans that begin with true",
         floats + "bShowControls = true\nbSpawnInBalloon=trueish\niSpawnKey=1\n",
         {10.0f, 2.0f, true, true, 1},
         ""},
        {"booleans spelled otherwise",
         floats + "bShowControls=1\nbSpawnInBalloon=yes\niSpawnKey=1\n",
         {10.0f, 2.0f, false, false, 1},
         ""},
        {"booleans empty or cut short",
         floats + "bShowControls=\nbSpawnInBalloon=tru\n"
                  "iSpawnKey=1\n",
         {10.0f, 2.0f, false, false, 1},
         ""},
        {"spawn key in hexadecimal",
         floats + "bShowControls=true\niSpawnKey=0xBA\n",
         {10.0f, 2.0f, true, false, 0},
         ""},
        {"spawn key with trailing text",
         floats + "bShowControls=true\niSpawnKey=123abc\n",
         {10.0f, 2.0f, true, false, 123},
         ""},
        {"negative spawn key",
         floats + "bShowControls=true\niSpawnKey=-5\n",
         {10.0f, 2.0f, true, false, -5},
         ""},
        {"spawn key beyond 32 bits",
         floats + "bShowControls=true\niSpawnKey=2147483648\n",
         {10.0f, 2.0f, true, false, 186},
         stoiRange},
        {"floats with a bare point and trailing text",
         header + "fVelocityResistance=65.0abc\nfRotationSpeed=.5\niSpawnKey=1\n",
         {65.0f, 0.5f, false, false, 1},
         ""},
        {"rotation speed beyond the float range",
         header + "fVelocityResistance=7\nfRotationSpeed=1e60\n" + "iSpawnKey=1\n",
         {7.0f, 0.45f, true, false, 186},
         stofRange},
        {"resistance that is no number",
         header + "fVelocityResistance=abc\nfRotationSpeed=2\niSpawnKey=1\n", defaults,
         invalidStof},
        {"a repeated key",
         floats + "iSpawnKey=1\nfVelocityResistance=3\niSpawnKey=2\n",
         {3.0f, 2.0f, false, false, 2},
         ""},
        {"a reopened section",
         header + "fVelocityResistance=1\n[Other]\nfRotationSpeed=9\n" + header +
             "fRotationSpeed=2\niSpawnKey=3\n",
         {1.0f, 2.0f, false, false, 3},
         ""},
    };
    for (const LoadCase& loadCase : cases) {
        // Reset before each case so a value left by the previous case cannot satisfy this one.
        balloonSettings = BalloonSettings{};
        writeSettings(loadCase.file);
        EXPECT_EQ(thrownBy(loadSettings), loadCase.error) << loadCase.what;
        EXPECT_EQ(configured(), loadCase.settings) << loadCase.what;
    }
}

TEST_F(SettingsTest, WithoutAFileTheDefaultsStayAndTheDocumentIsUntouched) {
    // A section no file holds: it survives only if the loader leaves the document alone when there
    // is no file.
    settingsDocument["earlier"]["k"] = "v";
    EXPECT_EQ(thrownBy(loadSettings), "");
    EXPECT_EQ(configured(), defaults);
    // describe prints the document as ini text, so this shows it holds nothing but the entry set
    // above.
    EXPECT_EQ(describe(settingsDocument), "[earlier]\nk=v\n");
}

TEST_F(SettingsTest, TheDocumentIsReplacedAndKeepsWhatWasReadAfterAnError) {
    settingsDocument["earlier"]["k"] = "v";
    // Only the two floats, so the load throws at the missing iSpawnKey; the document must still
    // hold the whole file, and the earlier section must be gone.
    writeSettings(floats);
    EXPECT_EQ(thrownBy(loadSettings), invalidStoi);
    EXPECT_EQ(describe(settingsDocument),
              "[HotAirBalloonSettings]\nfVelocityResistance=10\nfRotationSpeed=2\n");
}

struct DocumentCase {
    const char* what;
    std::string file;
    std::string document;
};

// The section and its keys are looked up without inserting them: whether the loader finds them or
// not, the document holds what the file holds.
TEST_F(SettingsTest, ReadingTheSettingsAddsNothingToTheDocument) {
    const DocumentCase cases[] = {
        {"empty file", "", ""},
        {"another section", "[Other]\nk=v\n", "[Other]\nk=v\n"},
        {"the section misspelt", "[hotairballoonsettings]\nfVelocityResistance=1\n",
         "[hotairballoonsettings]\nfVelocityResistance=1\n"},
        {"keys before any header", "fVelocityResistance=1\n", ""},
        {"the section without its keys", header + "other=1\n",
         "[HotAirBalloonSettings]\nother=1\n"},
        {"the section with some keys", floats + "[Other]\n",
         "[HotAirBalloonSettings]\nfVelocityResistance=10\nfRotationSpeed=2\n[Other]\n"},
    };
    for (const DocumentCase& c : cases) {
        writeSettings(c.file);
        thrownBy(loadSettings); // every one of them stops the loader at a missing value
        // Keys before any header belong to no section and are dropped, which is why that case
        // leaves an empty document.
        EXPECT_EQ(describe(settingsDocument), c.document) << c.what;
    }
}

TEST_F(SettingsTest, LoadingNeverWritesTheWorkingValues) {
    writeSettings(header + everyKey);
    // Only the configured values are filled; the derived working values stay 0 here and are set by
    // the script start and by loadFreshSettings, as the later tests show.
    loadSettings();
    EXPECT_EQ(balloonSettings.velocityResistance, 0.0f);
    EXPECT_EQ(balloonSettings.rotationSpeed, 0.0f);
    EXPECT_EQ(balloonSettings.descendStep, 0.0f);
}

// The script must start its passes whatever the settings file holds, with each setting loaded
// or at its default, and the working values following them.
struct StartCase {
    const char* what;
    // When false no file is written, whatever file holds.
    bool fileExists;
    std::string file;
    Configured settings;
};

// Lets gtest name a case by its description in failure output instead of dumping its bytes.
void PrintTo(const StartCase& start, std::ostream* out) {
    *out << start.what;
}

// A parameterised test's name, from its case's description.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.what;
    // gtest test names allow only letters, digits and underscores, so spaces become underscores;
    // e.g. "no file" gives no_file.
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

class SettingsAtScriptStartTest : public SettingsTest,
                                  public testing::WithParamInterface<StartCase> {};

TEST_P(SettingsAtScriptStartTest, TheScriptRunsItsPassesWithTheSettingsAsTheyStand) {
    const StartCase& start = GetParam();
    if (start.fileExists) {
        writeSettings(start.file);
    }
    loadAndStart();
    sim::runFrames(3);

    EXPECT_TRUE(sim::scriptRunning());
    EXPECT_EQ(sim::framesRun(), 3);
    const std::vector<std::string> lines = sim::nativeLines();
    // Each of the three passes waits once, so the wait line shows three times even when the file
    // stopped the load.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), waitLine()), 3);
    EXPECT_EQ(configured(), start.settings);
    EXPECT_EQ(balloonSettings.velocityResistance, start.settings.fVelocityResistance);
    EXPECT_EQ(balloonSettings.rotationSpeed, start.settings.fRotationSpeed);
    // descendStep comes from no file key, so every case expects the same 0.015.
    EXPECT_EQ(balloonSettings.descendStep, 0.015f);
}

// The broken files stop at different keys: resistance, rotation, and the missing spawn key, which
// still leaves both floats loaded.
INSTANTIATE_TEST_SUITE_P(
    BrokenAndSoundFiles, SettingsAtScriptStartTest,
    testing::Values(
        StartCase{"no file", false, "", defaults},
        StartCase{"resistance no number", true, header + "fVelocityResistance=abc\n", defaults},
        StartCase{"rotation out of range",
                  true,
                  header + "fVelocityResistance=12.5\nfRotationSpeed=1e60\n",
                  {12.5f, 0.45f, true, false, 186}},
        StartCase{"spawn key missing", true, floats, {10.0f, 2.0f, false, false, 186}},
        StartCase{"every key", true, header + everyKey, {12.5f, -1.0f, false, true, 75}}),
    caseName<StartCase>);

// The file is read once, when the script starts: a file written, changed or removed later
// changes neither the settings nor the key that spawns.
struct LaterFileCase {
    const char* what;
    std::optional<std::string> atStart; // none: no file
    std::optional<std::string> later;
    Configured settings; // in force from the start on
    int32_t laterKey;    // the spawn key that reading the later file would give
};

void PrintTo(const LaterFileCase& later, std::ostream* out) {
    *out << later.what;
}

class SettingsReadOnceTest : public SettingsTest,
                             public testing::WithParamInterface<LaterFileCase> {
  protected:
    // nullopt removes the file; std::filesystem::remove returns false rather than throwing when
    // there is nothing to remove.
    void placeSettings(const std::optional<std::string>& bytes) const {
        if (bytes) {
            writeSettings(*bytes);
        } else {
            std::filesystem::remove(directory.path() / "BalloonConfig.ini");
        }
    }

    // How many balloons a release of the key makes in the next pass.
    size_t spawnsOnRelease(int32_t key) {
        sim::advanceTick(1000);
        sim::sendKeyDown(static_cast<uint32_t>(key));
        sim::sendKeyUp(static_cast<uint32_t>(key));
        // Only events from this mark on are counted, so balloons from earlier frames do not count.
        const size_t start = sim::events().size();
        sim::runFrame();
        return callsSince(start, game::createVehicle);
    }

    BalloonGame game;
};

TEST_P(SettingsReadOnceTest, AFileWrittenChangedOrRemovedAfterTheStartChangesNothing) {
    const LaterFileCase& c = GetParam();
    placeSettings(c.atStart);
    game.modelLoaded = true;
    playBalloonGame(world, game);
    loadAndStart();
    sim::runFrames(2);
    // If the first read is already wrong, the checks after the change would prove nothing.
    ASSERT_EQ(configured(), c.settings);

    // The file changes only after two passes, then three more run, so a script that reread the
    // file would see the change here.
    placeSettings(c.later);
    sim::runFrames(3);

    EXPECT_EQ(configured(), c.settings);
    EXPECT_EQ(balloonSettings.velocityResistance, c.settings.fVelocityResistance);
    EXPECT_EQ(balloonSettings.rotationSpeed, c.settings.fRotationSpeed);
    // laterKey is what the later file would set; it must spawn nothing, while the key in force
    // from the start spawns exactly one balloon. For removed and broken that key is the default
    // 186, which differs from the 75 in force.
    EXPECT_EQ(spawnsOnRelease(c.laterKey), 0u);
    EXPECT_EQ(spawnsOnRelease(c.settings.iSpawnKey), 1u);
}

// The five values that header + everyKey loads.
const Configured everyKeyLoaded = {12.5f, -1.0f, false, true, 75};

// Created and repaired start from the defaults, since the start found no file or one that stopped
// at fVelocityResistance; in both the later file's key 75 must stay unused.
INSTANTIATE_TEST_SUITE_P(
    FilesAfterTheStart, SettingsReadOnceTest,
    testing::Values(LaterFileCase{"created", std::nullopt, header + everyKey, defaults, 75},
                    LaterFileCase{
                        "changed", header + everyKey,
                        header + "fVelocityResistance=30\nfRotationSpeed=5\nbShowControls=true\n"
                                 "bSpawnInBalloon=false\niSpawnKey=90\n",
                        everyKeyLoaded, 90},
                    LaterFileCase{"removed", header + everyKey, std::nullopt, everyKeyLoaded, 186},
                    LaterFileCase{"broken", header + everyKey, header + "fVelocityResistance=abc\n",
                                  everyKeyLoaded, 186},
                    LaterFileCase{"repaired", header + "fVelocityResistance=abc\n",
                                  header + everyKey, defaults, 75}),
    caseName<LaterFileCase>);

// The three opt-in settings as they stand now.
struct OptIn {
    bool bWriteLog;
    bool bReloadOnChange;
    std::string sPadSpawnCombo;
    // Defaulted equality and the printer below let EXPECT_EQ compare and show the three together.
    bool operator==(const OptIn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const OptIn& optIn) {
    return out << "{" << optIn.bWriteLog << ", " << optIn.bReloadOnChange << ", \""
               << optIn.sPadSpawnCombo << "\"}";
}

// Copies the three from the global record after a load.
OptIn optIn() {
    return {balloonSettings.bWriteLog, balloonSettings.bReloadOnChange,
            balloonSettings.sPadSpawnCombo};
}

struct OptInCase {
    const char* what;
    std::string file;
    OptIn optIn;
    Configured settings;
    std::string error;
};

// The spaces around RB+A are dropped on read, as the on value {true, true, "RB+A"} expects.
const std::string threeOn = "bWriteLog=true\nbReloadOnChange=true\nsPadSpawnCombo= RB+A \n";

// The three are read even when one of the five threw, e.g. fVelocityResistance=abc still turns all
// three on. They follow the same rule as the booleans among the five ("True" is off, "trueish"
// on), the combo text is kept as written without being checked, and outside the settings section
// they stay off.
TEST_F(SettingsTest, TheThreeOptInSettingsAreReadWhateverTheFiveDo) {
    const OptIn off = {false, false, ""};
    const OptIn on = {true, true, "RB+A"};
    const std::vector<OptInCase> cases = {
        {"none of the three", header + everyKey, off, {12.5f, -1.0f, false, true, 75}, ""},
        {"all three", header + everyKey + threeOn, on, {12.5f, -1.0f, false, true, 75}, ""},
        {"the first of the five refused", header + "fVelocityResistance=abc\n" + threeOn, on,
         defaults, invalidStof},
        {"the last of the five out of range",
         floats + "iSpawnKey=99999999999\n" + threeOn,
         on,
         {10.0f, 2.0f, false, false, 186},
         stoiRange},
        {"on/off by the loader's own rule",
         header + everyKey + "bWriteLog=True\nbReloadOnChange=trueish\nsPadSpawnCombo=whatever\n",
         {false, true, "whatever"},
         {12.5f, -1.0f, false, true, 75},
         ""},
        {"in another section",
         header + everyKey + "[Other]\n" + threeOn,
         off,
         {12.5f, -1.0f, false, true, 75},
         ""},
        {"no settings section at all", "[Other]\n" + threeOn, off, defaults, invalidStof},
    };
    for (const OptInCase& c : cases) {
        // Reset before each case so the three cannot keep a previous case's values.
        balloonSettings = BalloonSettings{};
        writeSettings(c.file);
        EXPECT_EQ(thrownBy(loadSettings), c.error) << c.what;
        EXPECT_EQ(configured(), c.settings) << c.what;
        EXPECT_EQ(optIn(), c.optIn) << c.what;
    }
}

TEST_F(SettingsTest, AReportedLoadTellsWhetherThereWasAFileAndWhichKeyStoppedIt) {
    struct ReportCase {
        const char* what;
        bool fileExists;
        std::string file;
        bool fileFound;
        std::string error;
        std::string failedKey;
    };
    const std::vector<ReportCase> cases = {
        {"no file", false, "", false, "", ""},
        {"every key", true, header + everyKey, true, "", ""},
        {"empty file", true, "", true, "invalid stof argument", "fVelocityResistance"},
        {"rotation out of range", true, header + "fVelocityResistance=1\nfRotationSpeed=1e60\n",
         true, "stof argument out of range", "fRotationSpeed"},
        {"spawn key missing", true, floats, true, "invalid stoi argument", "iSpawnKey"},
    };
    for (const ReportCase& c : cases) {
        // Removed first, since the previous case's file would otherwise be read in the no-file
        // case.
        std::filesystem::remove(directory.path() / "BalloonConfig.ini");
        if (c.fileExists) {
            writeSettings(c.file);
        }
        // Reports instead of throwing; error holds only the exception's message, without the kind
        // and colon seen in invalidStof.
        const SettingsLoad load = loadSettingsReported("BalloonConfig.ini");
        EXPECT_EQ(load.fileFound, c.fileFound) << c.what;
        EXPECT_EQ(load.error, c.error) << c.what;
        // failedKey is a C string, null when no key failed, mapped to an empty string for the
        // comparison.
        EXPECT_EQ(load.failedKey ? std::string(load.failedKey) : "", c.failedKey) << c.what;
    }
}

// An error that is no conversion error is reported as well, not thrown: here the reader refusing
// a file past its limit (sparse, so it takes no disk space). No key was reached.
TEST_F(SettingsTest, AFileTooLargeToReadIsReportedAndLeavesTheDefaults) {
    writeSettings(header + everyKey);
    // One byte past iniFileSizeLimit; resize_file pads the new length with zero bytes.
    std::filesystem::resize_file(directory.path() / "BalloonConfig.ini", iniFileSizeLimit + 1);
    // A non-default spawn key, so the defaults check proves the fresh load reset it rather than
    // keeping it.
    balloonSettings.iSpawnKey = 1;
    const SettingsLoad load = loadFreshSettings("BalloonConfig.ini");
    EXPECT_TRUE(load.fileFound);
    EXPECT_EQ(load.error, iniFileTooLargeMessage);
    // The reader refused the file before any key, so no key is named.
    EXPECT_EQ(load.failedKey, nullptr);
    EXPECT_EQ(configured(), defaults);
}

// Whatever the record held before, a fresh load gives what the first start gives.
TEST_F(SettingsTest, AFreshLoadStartsFromTheDefaultsAndDerivesTheWorkingValues) {
    // Moves configured, opt-in and derived fields off their defaults, so each check below proves
    // the fresh load rewrote that field.
    const auto scramble = [] {
        balloonSettings.fVelocityResistance = 1.0f;
        balloonSettings.fRotationSpeed = 9.0f;
        balloonSettings.bShowControls = false;
        balloonSettings.bSpawnInBalloon = true;
        balloonSettings.iSpawnKey = 1;
        balloonSettings.bWriteLog = true;
        balloonSettings.bReloadOnChange = true;
        balloonSettings.sPadSpawnCombo = "LB+X";
        balloonSettings.showControlsAtNextSpawn = false;
        balloonSettings.velocityResistance = 1.0f;
    };
    scramble();
    // No file yet: everything returns to its default and the working values follow, e.g.
    // velocityResistance 65 from fVelocityResistance 65.0.
    EXPECT_FALSE(loadFreshSettings("BalloonConfig.ini").fileFound);
    EXPECT_EQ(configured(), defaults);
    EXPECT_EQ(optIn(), (OptIn{false, false, ""}));
    // The optional is emptied, not set to false.
    EXPECT_FALSE(balloonSettings.showControlsAtNextSpawn.has_value());
    EXPECT_EQ(balloonSettings.velocityResistance, 65.0f);
    EXPECT_EQ(balloonSettings.rotationSpeed, 0.45f);
    EXPECT_EQ(balloonSettings.descendStep, 0.015f);
    EXPECT_EQ(balloonSettings.padSpawnCombo, PadCombo{});

    scramble();
    // fRotationSpeed stops the load after fVelocityResistance=20; sPadSpawnCombo, read apart from
    // the five, still applies.
    writeSettings(header + "fVelocityResistance=20\nfRotationSpeed=oops\nsPadSpawnCombo=RB+A\n");
    const SettingsLoad load = loadFreshSettings("BalloonConfig.ini");
    EXPECT_EQ(load.error, "invalid stof argument");
    // The booleans come after the failing key, so they are back at their defaults true and false
    // rather than the scrambled values.
    EXPECT_EQ(configured(), (Configured{20.0f, 0.45f, true, false, 186}));
    EXPECT_EQ(optIn(), (OptIn{false, false, "RB+A"}));
    EXPECT_EQ(balloonSettings.velocityResistance, 20.0f);
    EXPECT_EQ(balloonSettings.rotationSpeed, 0.45f);
    // The pair derived from RB+A: RB's control as the hold button, then A's as the press.
    EXPECT_EQ(balloonSettings.padSpawnCombo, (PadCombo{0x17BEC168, 0xC7B5340A}));
}

TEST_F(SettingsTest, TheShippedFileReadsBackToEveryDefaultTheOptInOnesIncluded) {
    // The file named by SHIPPED_SETTINGS_FILE, copied under the name the loader looks for.
    std::filesystem::copy_file(SHIPPED_SETTINGS_FILE, directory.path() / "BalloonConfig.ini");
    const SettingsLoad load = loadFreshSettings("BalloonConfig.ini");
    EXPECT_TRUE(load.fileFound);
    EXPECT_EQ(load.error, "");
    // settingTexts turns a record into text, so one comparison checks the loaded record against a
    // default-built one.
    EXPECT_EQ(settingTexts(balloonSettings), settingTexts(BalloonSettings{}));
    // The settings section must open the file, and sPadSpawnCombo must be present with an empty
    // value.
    EXPECT_EQ(describe(settingsDocument).find("[HotAirBalloonSettings]\n"), 0u);
    EXPECT_NE(describe(settingsDocument).find("\nsPadSpawnCombo=\n"), std::string::npos);
}

} // namespace
