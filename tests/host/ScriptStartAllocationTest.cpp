#include "host/Entry.h"
#include "host/Records.h"
#include "host/ScriptMain.h"
#include "sim/SimHost.h"
#include "tests/host/RefusedAllocations.h"
#include "tests/support/ConfigTestSupport.h"
#include "tests/support/PluginFixture.h"

#include <filesystem>
#include <string>

namespace {

// The loader reads the settings file whole into memory. A file larger than the game can still
// allocate makes that read throw std::bad_alloc, which is no conversion error; the script must go
// on all the same.
class ScriptStartAllocationTest : public PluginTest {
  protected:
    void TearDown() override {
        allowEveryAllocation();
        PluginTest::TearDown();
    }

    TempDirectory directory;
    CurrentDirectory current{directory.path()};
};

TEST_F(ScriptStartAllocationTest, AnAllocationFailingInTheSettingsLoadLeavesTheScriptRunning) {
    const std::string settings = "[HotAirBalloonSettings]\nfVelocityResistance=12.5\n"
                                 "fRotationSpeed=-1\nbShowControls=false\niSpawnKey=75\n";
    directory.write("BalloonConfig.ini", settings + std::string(1 << 20, '\n'));
    const uint64_t refusedBefore = refusedAllocations();

    refuseAllocationsAbove(64 * 1024);
    loadAndStart();
    sim::runFrames(3);
    allowEveryAllocation();

    EXPECT_GT(refusedAllocations(), refusedBefore) << "the load met no failing allocation";
    EXPECT_TRUE(sim::scriptRunning());
    EXPECT_EQ(sim::framesRun(), 3);
    EXPECT_EQ(sim::waitCount().total, 3u);
    EXPECT_EQ(configured(), defaults);
    EXPECT_EQ(balloonSettings.velocityResistance, defaults.fVelocityResistance);
    EXPECT_EQ(balloonSettings.rotationSpeed, defaults.fRotationSpeed);
    EXPECT_EQ(balloonSettings.descendStep, 0.015f);
}

// A settings path too long to copy with memory this short: the start fails before the loader
// runs. The script goes on with the built-in settings.
std::filesystem::path settingsPathTooLongToCopy;

void runScriptOnTheLongPath() {
    runScript(settingsPathTooLongToCopy);
}

TEST_F(ScriptStartAllocationTest, AnAllocationFailingOutsideTheLoaderLeavesTheDefaults) {
    settingsPathTooLongToCopy = directory.path() / std::string(128 * 1024, 'a');
    onLibraryEvent(&moduleTag, LibraryEvent::processAttach);
    sim::onScriptRegister(&moduleTag, runScriptOnTheLongPath);
    balloonSettings.iSpawnKey = 75; // left by an earlier start; the new start must not keep it
    const uint64_t refusedBefore = refusedAllocations();

    refuseAllocationsAbove(64 * 1024);
    sim::startScript();
    sim::runFrames(2);
    allowEveryAllocation();

    EXPECT_GT(refusedAllocations(), refusedBefore) << "the start met no failing allocation";
    EXPECT_TRUE(sim::scriptRunning());
    EXPECT_EQ(sim::waitCount().total, 2u);
    EXPECT_EQ(configured(), defaults);
    EXPECT_EQ(balloonSettings.velocityResistance, defaults.fVelocityResistance);
    EXPECT_EQ(balloonSettings.descendStep, 0.015f);
}

} // namespace
