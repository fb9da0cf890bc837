// bReloadOnChange: the settings file looked at once a second, and loaded again, exactly as a
// start loads it, when it has changed.

#include "host/LiveSettings.h"
#include "bench/CountingNew.h"
#include "config/SettingsText.h"
#include "host/ScriptMain.h"
#include "sim/GameNatives.h"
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

TEST_F(LiveSettingsTest, AChangedNumberAppliesAfterTheNextCheckAndNotBefore) {
    startWith(firstLines);
    spawnAndBoard(); // 10 ms since the start's load
    game.heldControls = {game::rotateLeft};

    rewriteSettings("fVelocityResistance=20\nfRotationSpeed=5\niSpawnKey=76\n" + watched, 2);
    float before = heading();
    uint32_t elapsed = 10;
    while (elapsed + 100 < settingsCheckIntervalMs) {
        sim::advanceTick(100);
        elapsed += 100;
        sim::runFrame();
        EXPECT_FLOAT_EQ(heading() - before, 1.0f) << "after " << elapsed << " ms";
        before = heading();
    }
    // The check comes due: the pass that makes it turns by the new speed.
    sim::advanceTick(settingsCheckIntervalMs - elapsed);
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

// The settings after a reload are what a start of the script with that file gives.
TEST_F(LiveSettingsTest, ARefusedNumberAfterAReloadGivesWhatAFreshStartGives) {
    const std::string refused =
        "fVelocityResistance=30\nfRotationSpeed=fast\nbSpawnInBalloon=true\n"
        "iSpawnKey=75\nsPadSpawnCombo=LB+X\n" +
        watched;
    startWith(firstLines + "sPadSpawnCombo=RB+A\nbWriteLog=true\n");
    rewriteSettings(refused, 2);
    passCheckInterval();
    sim::runFrame();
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
    passCheckInterval();
    sim::runFrame();
    EXPECT_EQ(settingTexts(balloonSettings), settingTexts(BalloonSettings{}));
    EXPECT_EQ(balloonSettings.rotationSpeed, 0.45f);
    EXPECT_TRUE(watchingSettingsFile());

    writeSettings(firstLines);
    passCheckInterval();
    sim::runFrame();
    EXPECT_EQ(balloonSettings.rotationSpeed, 1.0f);
    EXPECT_EQ(balloonSettings.iSpawnKey, 75);
}

TEST_F(LiveSettingsTest, WatchingStartsOnlyWithTheScriptAndAFileThatTurnsItOffEndsIt) {
    startWith("fVelocityResistance=20\nfRotationSpeed=1\niSpawnKey=75\n");
    EXPECT_FALSE(watchingSettingsFile());
    rewriteSettings("fVelocityResistance=20\nfRotationSpeed=2\niSpawnKey=75\n" + watched, 2);
    passCheckInterval();
    sim::runFrame();
    EXPECT_EQ(balloonSettings.rotationSpeed, 1.0f) << "turning it on takes a restart";

    sim::startScript();
    sim::runFrame();
    EXPECT_TRUE(watchingSettingsFile());
    EXPECT_EQ(balloonSettings.rotationSpeed, 2.0f);

    rewriteSettings("fVelocityResistance=20\nfRotationSpeed=3\niSpawnKey=75\n", 2);
    passCheckInterval();
    sim::runFrame();
    EXPECT_EQ(balloonSettings.rotationSpeed, 3.0f) << "the file that turns it off still loads";
    EXPECT_FALSE(watchingSettingsFile());
    rewriteSettings("fVelocityResistance=20\nfRotationSpeed=4\niSpawnKey=75\n" + watched, 2);
    passCheckInterval();
    sim::runFrame();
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
    passCheckInterval();
    sim::runFrame();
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
    passCheckInterval();
    const std::size_t start = sim::events().size();
    sim::runFrames(3);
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
    EXPECT_EQ(passLines(), quiet) << "a check, no change";
    rewriteSettings(firstLines + "bWriteLog=true\n", 2);
    passCheckInterval();
    EXPECT_EQ(passLines(), quiet) << "a check and a reload";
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
