// A start of the script told its files: it reads the settings file given, names in its log the
// file it is told to, and writes its log where it is told, at the start and after a reload alike.
// And the simulated host stamps the log with its own clock.

#include "host/Entry.h"
#include "host/LiveSettings.h"
#include "host/ScriptMain.h"
#include "tests/support/FolderGame.h"
#include "tests/support/LogFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

ScriptFiles filesToldAtStart;

void runScriptWithFilesTold() {
    runScript(filesToldAtStart);
}

struct ToldCase {
    const char* what;
    std::string atStart;     // the settings lines the copy starts with
    std::string afterChange; // and those it is changed to
};

class ScriptFilesTest : public FolderGameTest {
  protected:
    // The plug-in loaded as the host loads it, then started on the files told instead of its own.
    void startTold(const ScriptFiles& files) {
        filesToldAtStart = files;
        onLibraryEvent(&moduleTag, LibraryEvent::processAttach);
        sim::onScriptRegister(&moduleTag, runScriptWithFilesTold);
        sim::startScript();
        sim::runFrame();
    }
};

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&part](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

TEST_F(ScriptFilesTest, TheLogNamesTheFileToldAndGoesWhereToldAtTheStartAndAfterAReload) {
    const std::string watched = "fVelocityResistance=65\nbShowControls=true\n"
                                "bSpawnInBalloon=false\niSpawnKey=186\nbReloadOnChange=true\n";
    const ToldCase cases[] = {
        {"the log on from the start", "bWriteLog=true\nfRotationSpeed=1\n" + watched,
         "bWriteLog=true\nfRotationSpeed=2\n" + watched},
        {"the log turned on by a reload", "fRotationSpeed=1\n" + watched,
         "bWriteLog=true\nfRotationSpeed=2\n" + watched},
    };
    for (const ToldCase& test : cases) {
        SCOPED_TRACE(test.what);
        reloadPlugin();
        const TempDirectory scratch, outputs;
        const fs::path copy = scratch.write("copy.ini", "[HotAirBalloonSettings]\n" + test.atStart);
        const fs::path log = outputs.path() / "told.log";
        const std::string shown = "the player's BalloonConfig.ini";
        startTold({copy, shown, log});

        const fs::file_time_type before = fs::last_write_time(copy);
        scratch.write("copy.ini", "[HotAirBalloonSettings]\n" + test.afterChange);
        fs::last_write_time(copy, before + std::chrono::seconds(2));
        runLooks(2);

        EXPECT_EQ(balloonSettings.fRotationSpeed, 2.0f) << "the copy was not the file read";
        const std::vector<std::string> lines = ::logTexts(log);
        EXPECT_TRUE(anyLineHas(lines, "settings from " + shown));
        EXPECT_TRUE(anyLineHas(lines, "fRotationSpeed=2"));
        EXPECT_FALSE(anyLineHas(lines, "problem"));
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("copy.ini"), std::string::npos) << line;
            EXPECT_EQ(line.find("BAD LINE"), std::string::npos) << line;
        }
        EXPECT_FALSE(fs::exists(scratch.path() / "Aerostat.log"));
        EXPECT_FALSE(logExists()) << "a log in the current folder";
        sim::stopScript();
    }
}

// The host's time of day is its tick count read from midnight: a stamp tells the simulated time,
// not the time of the machine.
TEST_F(ScriptFilesTest, TheSimulatedHostStampsTheLogWithItsOwnClock) {
    const uint32_t clock = ((3 * 60 + 25) * 60 + 7) * 1000 + 89; // 03:25:07.089
    sim::setTick(clock);
    writeSettings("bWriteLog=true\n");
    loadAndStart();
    sim::runFrame();
    sim::setTick(clock + 61 * 1000);
    releaseSpawnKey();
    sim::runFrames(game.modelLoaded ? 1 : game.modelRequestsToLoad + 1);

    std::ifstream file(directory.path() / "Aerostat.log", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(text.rfind("[03:25:07.089] Aerostat ", 0), 0u) << text;
    EXPECT_NE(text.find("[03:26:08.099] balloon spawned"), std::string::npos) << text;
}

} // namespace
