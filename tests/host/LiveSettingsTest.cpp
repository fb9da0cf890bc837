// bReloadOnChange: the settings file looked at once a second, and loaded again, exactly as a
// start loads it, when it has changed.

#include "host/LiveSettings.h"
#include "bench/CountingNew.h"
#include "config/SettingsText.h"
#include "host/ScriptMain.h"
#include "sim/GameNatives.h"
#include "sim/Platform.h"
#include "tests/support/FolderGame.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string watched = "bReloadOnChange=true\n";
const std::string firstLines = "fVelocityResistance=20\nfRotationSpeed=1\nbShowControls=true\n"
                               "bSpawnInBalloon=true\niSpawnKey=75\n" +
                               watched;

class LiveSettingsTest : public FolderGameTest {
  protected:
    float heading() const { return game.vehicles.at(balloonSession.balloon).rotation.z; }

    bool promptCallsSince(std::size_t start) const {
        const Lines lines = nativeLinesSince(start);
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with(nativeLine(game::promptIsValid).substr(0, 18)) ||
                   line.starts_with(nativeLine(game::promptSetVisible).substr(0, 18)) ||
                   line.starts_with(nativeLine(game::promptBegin).substr(0, 18));
        });
    }

    bool promptsShown() const {
        return !game.prompts.empty() &&
               std::all_of(game.prompts.begin(), game.prompts.end(),
                           [](const auto& prompt) { return prompt.second.visible; });
    }

    bool anyPromptShown() const {
        return std::any_of(game.prompts.begin(), game.prompts.end(),
                           [](const auto& prompt) { return prompt.second.visible; });
    }
};

// The times are written out: a look every 100 ms would load the file within the first second.
TEST_F(LiveSettingsTest, AChangedFileIsLoadedAtTheSecondLookThatFindsItTheSameAndNotBefore) {
    startWith(firstLines); // the start's load, at 0 ms
    spawnAndBoard();       // at 10 ms
    game.heldControls = {game::rotateLeft};

    rewriteSettings("fVelocityResistance=20\nfRotationSpeed=5\niSpawnKey=76\n" + watched, 2);
    float before = heading();
    for (const uint32_t at : {20u, 500u, 999u, 1000u, 1500u, 1999u}) {
        sim::setTick(at);
        sim::runFrame();
        EXPECT_FLOAT_EQ(heading() - before, 1.0f) << "at " << at << " ms";
        before = heading();
    }
    // The look at 2000 ms finds the file as the look at 1000 ms did: that pass turns by the new
    // speed.
    sim::setTick(2000);
    sim::runFrame();
    EXPECT_FLOAT_EQ(heading() - before, 5.0f);
    EXPECT_EQ(balloonSettings.rotationSpeed, 5.0f);

    // The spawn key changed too, at once.
    game.heldControls.clear();
    const int32_t first = balloonSession.balloon;
    sim::advanceTick(10);
    sim::sendKeyUp(75);
    sim::runFrame();
    EXPECT_EQ(balloonSession.balloon, first);
    sim::sendKeyUp(76);
    sim::runFrame();
    EXPECT_NE(balloonSession.balloon, first);
}

// A save in progress: each look finds another file, until one finds it as the look before did.
TEST_F(LiveSettingsTest, AFileStillChangingAtALookWaitsUntilItIsTheSameAtTwo) {
    startWith(firstLines);
    std::string lines = "fVelocityResistance=20\nfRotationSpeed=2\n";
    for (int look = 0; look < 4; ++look) {
        lines += "; more\n";
        rewriteSettings(lines, 2);
        runLooks(1);
        EXPECT_EQ(balloonSettings.rotationSpeed, 1.0f) << "look " << look;
    }
    runLooks(1);
    EXPECT_EQ(balloonSettings.rotationSpeed, 2.0f);
}

struct EditCase {
    const char* what;
    std::string lines;
    int secondsLater; // the new last-write time, against the old one
};

// Either the size or the last-write time tells a change.
TEST_F(LiveSettingsTest, AnEditOfTheSameSizeOrTheSameTimeIsLoaded) {
    const EditCase cases[] = {
        {"the same size, a later time", "fVelocityResistance=20\nfRotationSpeed=3\n", 2},
        {"another size, the same time", "fVelocityResistance=20\nfRotationSpeed=3.5\n", 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        reloadPlugin();
        startWith("fVelocityResistance=20\nfRotationSpeed=1\n" + watched);
        rewriteSettings(std::string(c.lines) + watched, c.secondsLater);
        runLooks(2);
        EXPECT_NE(balloonSettings.rotationSpeed, 1.0f);
    }
}

// What was loaded is remembered: the looks after a reload find nothing new.
TEST_F(LiveSettingsTest, AReloadedFileIsNotLoadedAgainUntilItChangesAgain) {
    const std::string logged = firstLines + "bWriteLog=true\n";
    const auto reloads = [this] {
        const std::vector<std::string> texts = logTexts();
        return std::count(texts.begin(), texts.end(),
                          "BalloonConfig.ini changed: settings loaded again");
    };
    startWith(logged);
    rewriteSettings(logged + "bSpawnInBalloon=false\n", 2);
    runLooks(2);
    EXPECT_EQ(reloads(), 1);
    runLooks(5);
    EXPECT_EQ(reloads(), 1);
    rewriteSettings(logged, 2);
    runLooks(2);
    EXPECT_EQ(reloads(), 2);
}

struct ReadFileCase {
    const char* what;
    std::string file; // the whole file, section header included where there is one
    bool stillWatched;
    float rotationSpeed; // as the file gives it
};

// Only a file that was read and says bReloadOnChange, with anything but true, ends the watching.
// An editor that empties the file before it writes it, or a look at a file saved halfway, gives
// the settings of what was read, the defaults where it says nothing, and the file stays watched:
// the whole file is loaded once it is there.
TEST_F(LiveSettingsTest, OnlyAFileThatSaysSoEndsTheWatching) {
    const std::string header = "[HotAirBalloonSettings]\n";
    const std::string turning = header + "fVelocityResistance=20\nfRotationSpeed=2\n";
    const ReadFileCase cases[] = {
        {"an empty file", "", true, 0.45f},
        {"no settings section", "[Other]\nbReloadOnChange=false\nfRotationSpeed=3\n", true, 0.45f},
        {"saved halfway", turning + "iSpa", true, 2.0f},
        {"the key with true", turning + "bReloadOnChange=true\n", true, 2.0f},
        {"the key with true and more", header + "bReloadOnChange=trueish\n", true, 0.45f},
        {"the key with false", turning + "bReloadOnChange=false\n", false, 2.0f},
        {"the key with no value", header + "bReloadOnChange=\n", false, 0.45f},
        {"the key with yes", header + "bReloadOnChange=yes\n", false, 0.45f},
        {"the key before a refused number", header + "bReloadOnChange=0\nfRotationSpeed=fast\n",
         false, 0.45f},
    };
    for (const ReadFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        reloadPlugin();
        startWith(firstLines);
        directory.write("BalloonConfig.ini", c.file);
        runLooks(2);
        EXPECT_EQ(watchingSettingsFile(), c.stillWatched);
        EXPECT_EQ(balloonSettings.rotationSpeed, c.rotationSpeed);

        rewriteSettings("fVelocityResistance=20\nfRotationSpeed=4\n" + watched, 2);
        runLooks(2);
        EXPECT_EQ(balloonSettings.rotationSpeed, c.stillWatched ? 4.0f : c.rotationSpeed);
    }
}

// A file that is there but cannot be opened (held without read sharing by the program saving
// it) leaves the settings as they are, with nothing recorded as loaded: it is loaded at the first
// look after it can be read, changed or not since. The log says so once, not at every look.
TEST_F(LiveSettingsTest, AFileThatCannotBeOpenedKeepsTheSettingsAndIsTriedAtEveryLook) {
    const std::string logged = firstLines + "bWriteLog=true\n";
    startWith(logged);
    const std::vector<std::string> started = logTexts();

    sim::holdFile(directory.path() / "BalloonConfig.ini");
    sim::writeHeldFile("[HotAirBalloonSettings]\nfVelocityResistance=20\nfRotationSpeed=2\n" +
                       watched + "bWriteLog=true\n");
    for (int look = 0; look < 5; ++look) {
        runLooks(1);
        EXPECT_EQ(balloonSettings.rotationSpeed, 1.0f) << "look " << look;
        EXPECT_EQ(balloonSettings.iSpawnKey, 75) << "look " << look;
    }
    EXPECT_TRUE(watchingSettingsFile());
    sim::letHeldFileGo();

    runLooks(1);
    EXPECT_EQ(balloonSettings.rotationSpeed, 2.0f);
    EXPECT_EQ(balloonSettings.iSpawnKey, 186);
    const std::vector<std::string> texts = logTexts();
    ASSERT_GT(texts.size(), started.size() + 1);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + started.size()), started);
    EXPECT_EQ(texts[started.size()],
              "BalloonConfig.ini cannot be read (another program may be saving it): the settings "
              "stay as they are until it can be");
    EXPECT_EQ(texts[started.size() + 1], "BalloonConfig.ini changed: settings loaded again");
}

// An editor that deletes the old file and renames the new one in: a look that finds no file
// does not load, as the next look finds a file again.
TEST_F(LiveSettingsTest, AFileGoneAtOneLookOnlyNeverGivesTheDefaults) {
    startWith(firstLines);
    removeSettings();
    runLooks(1);
    EXPECT_EQ(balloonSettings.rotationSpeed, 1.0f);
    writeSettings("fVelocityResistance=20\nfRotationSpeed=3\n" + watched);
    runLooks(1);
    EXPECT_EQ(balloonSettings.rotationSpeed, 1.0f);
    runLooks(1);
    EXPECT_EQ(balloonSettings.rotationSpeed, 3.0f);
}

// The settings after a reload are what a start of the script with that file gives.
TEST_F(LiveSettingsTest, ARefusedNumberAfterAReloadGivesWhatAFreshStartGives) {
    const std::string refused =
        "fVelocityResistance=30\nfRotationSpeed=fast\nbSpawnInBalloon=true\n"
        "iSpawnKey=75\nsPadSpawnCombo=LB+X\n" +
        watched;
    startWith(firstLines + "sPadSpawnCombo=RB+A\nbWriteLog=true\n");
    rewriteSettings(refused, 2);
    runLooks(2);
    const SettingTexts reloaded = settingTexts(balloonSettings);
    const float resistance = balloonSettings.velocityResistance;
    const float speed = balloonSettings.rotationSpeed;
    const PadCombo combo = balloonSettings.padSpawnCombo;
    EXPECT_EQ(speed, 0.45f);
    EXPECT_EQ(combo, (PadCombo{0xE885EF16, 0x6DB8C62F}));

    reloadPlugin();
    loadAndStart();
    sim::runFrame();
    EXPECT_EQ(settingTexts(balloonSettings), reloaded);
    EXPECT_EQ(balloonSettings.velocityResistance, resistance);
    EXPECT_EQ(balloonSettings.rotationSpeed, speed);
    EXPECT_EQ(balloonSettings.padSpawnCombo, combo);
}

// Editors that save by deleting and renaming leave a moment without a file.
TEST_F(LiveSettingsTest, AVanishedFileGivesTheDefaultsAndIsLoadedWhenItIsBack) {
    startWith(firstLines);
    removeSettings();
    runLooks(2);
    EXPECT_EQ(settingTexts(balloonSettings), settingTexts(BalloonSettings{}));
    EXPECT_EQ(balloonSettings.rotationSpeed, 0.45f);
    EXPECT_TRUE(watchingSettingsFile());

    writeSettings(firstLines);
    runLooks(2);
    EXPECT_EQ(balloonSettings.rotationSpeed, 1.0f);
    EXPECT_EQ(balloonSettings.iSpawnKey, 75);
}

TEST_F(LiveSettingsTest, WatchingStartsOnlyWithTheScriptAndAFileThatTurnsItOffEndsIt) {
    startWith("fVelocityResistance=20\nfRotationSpeed=1\niSpawnKey=75\n");
    EXPECT_FALSE(watchingSettingsFile());
    rewriteSettings("fVelocityResistance=20\nfRotationSpeed=2\niSpawnKey=75\n" + watched, 2);
    runLooks(2);
    EXPECT_EQ(balloonSettings.rotationSpeed, 1.0f) << "turning it on takes a restart";

    sim::startScript();
    sim::runFrame();
    EXPECT_TRUE(watchingSettingsFile());
    EXPECT_EQ(balloonSettings.rotationSpeed, 2.0f);

    rewriteSettings(
        "fVelocityResistance=20\nfRotationSpeed=3\niSpawnKey=75\nbReloadOnChange=false\n", 2);
    runLooks(2);
    EXPECT_EQ(balloonSettings.rotationSpeed, 3.0f) << "the file that turns it off still loads";
    EXPECT_FALSE(watchingSettingsFile());
    rewriteSettings("fVelocityResistance=20\nfRotationSpeed=4\niSpawnKey=75\n" + watched, 2);
    runLooks(2);
    EXPECT_EQ(balloonSettings.rotationSpeed, 3.0f);
}

// Prompts made under bShowControls=true are looked after until the balloon is replaced, whatever
// the file says meanwhile: none stays on screen once the player is off.
TEST_F(LiveSettingsTest, ControlsTurnedOffAboardLeaveNoPromptStuckOnScreen) {
    startWith(firstLines + "bWriteLog=true\n");
    spawnAndBoard();
    sim::runFrame();
    ASSERT_TRUE(promptsShown());

    rewriteSettings("fVelocityResistance=20\nfRotationSpeed=1\nbShowControls=false\n"
                    "iSpawnKey=75\nbWriteLog=true\n" +
                        watched,
                    2);
    runLooks(2);
    EXPECT_TRUE(promptsShown()) << "still aboard the balloon they were made for";
    const std::vector<std::string> texts = logTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "bShowControls=false (before: true), from the next spawn"),
              texts.end());

    game.playerVehicle = 0;
    sim::runFrame();
    EXPECT_FALSE(anyPromptShown());

    // The next balloon is made under the new setting: no prompts, and no prompt call.
    const std::size_t start = sim::events().size();
    sim::advanceTick(10);
    sim::sendKeyUp(75);
    sim::runFrame();
    game.playerVehicle = balloonSession.balloon;
    game.vehicles.at(balloonSession.balloon).height = 40.0f;
    sim::runFrames(2);
    EXPECT_TRUE(game.prompts.empty());
    EXPECT_FALSE(balloonSettings.bShowControls);
    const Lines lines = nativeLinesSince(start);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.starts_with(
                                    nativeLine(game::promptDelete).substr(0, 18));
                            }),
              5)
        << "the earlier prompts are deleted with their balloon";
}

TEST_F(LiveSettingsTest, ControlsTurnedOnMakeNoPromptCallForABalloonMadeWithoutThem) {
    startWith("fVelocityResistance=20\nfRotationSpeed=1\nbShowControls=false\niSpawnKey=75\n" +
              watched);
    spawnAndBoard();
    sim::runFrame();
    ASSERT_TRUE(game.prompts.empty());

    rewriteSettings(firstLines, 2);
    const std::size_t start = sim::events().size();
    runLooks(2);
    sim::runFrames(2);
    game.playerVehicle = 0;
    sim::runFrames(2);
    EXPECT_FALSE(promptCallsSince(start));

    sim::advanceTick(10);
    sim::sendKeyUp(75);
    sim::runFrame();
    game.playerVehicle = balloonSession.balloon;
    game.vehicles.at(balloonSession.balloon).height = 40.0f;
    sim::runFrame();
    EXPECT_EQ(game.prompts.size(), 5u);
    EXPECT_TRUE(promptsShown());
}

// The check reads the file system only: the host sees the same passes with or without it, and
// with a change too.
TEST_F(LiveSettingsTest, TheCheckMakesNoHostCall) {
    startWith(firstLines);
    spawnAndBoard();
    sim::runFrame();
    const auto passLines = [] {
        const std::size_t start = sim::events().size();
        sim::runFrame();
        return nativeLinesSince(start);
    };
    const Lines quiet = passLines();
    passCheckInterval();
    EXPECT_EQ(passLines(), quiet) << "a look, no change";
    rewriteSettings(firstLines + "bWriteLog=true\n", 2);
    passCheckInterval();
    EXPECT_EQ(passLines(), quiet) << "a look that sees the change";
    passCheckInterval();
    EXPECT_EQ(passLines(), quiet) << "a look and a reload";
    EXPECT_TRUE(balloonSettings.bWriteLog);
}

// Counted through the plug-in's own pass, with the trace off; the simulated host allocates the
// same for every pass alike, so the passes are compared with the watch on and off.
TEST_F(LiveSettingsTest, APassWithoutAChangeAllocatesNothing) {
    startWith(firstLines);
    ASSERT_TRUE(watchingSettingsFile());
    sim::setRecording(false);
    const auto allocationsOf = [](int passes, uint32_t tickStep) {
        const uint64_t before = heapAllocations();
        for (int pass = 0; pass < passes; ++pass) {
            sim::advanceTick(tickStep);
            reloadSettingsIfChanged();
        }
        return heapAllocations() - before;
    };
    EXPECT_EQ(allocationsOf(100, 1), 0u) << "no check due";
    EXPECT_EQ(allocationsOf(10, settingsCheckIntervalMs), 0u) << "a check every pass, no change";

    const auto passAllocations = [] {
        const uint64_t before = heapAllocations();
        for (int pass = 0; pass < 50; ++pass) {
            sim::advanceTick(100);
            runScriptPass();
        }
        return heapAllocations() - before;
    };
    const uint64_t watching = passAllocations();
    forgetScriptStarts();
    EXPECT_EQ(passAllocations(), watching);
}

} // namespace
