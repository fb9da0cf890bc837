#include "tests/support/FolderGame.h"

#include "host/LiveSettings.h"
#include "host/Records.h"
#include "tests/support/LogFile.h"

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

void FolderGameTest::SetUp() {
    PluginTest::SetUp();
    // This comes after the base SetUp, which resets the host and installs world, so the game's
    // answers go to the world now in place.
    playBalloonGame(world, game);
}

void FolderGameTest::writeSettings(const std::string& lines) const {
    directory.write("BalloonConfig.ini", "[HotAirBalloonSettings]\n" + lines);
}

void FolderGameTest::rewriteSettings(const std::string& lines, int seconds) const {
    const fs::path file = directory.path() / "BalloonConfig.ini";
    // Without a file, the current time is the base. Setting the stamp to before plus seconds, say
    // before + 2 s, makes it differ from the old one even where writes within the same second get
    // equal times.
    const fs::file_time_type before =
        fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type::clock::now();
    writeSettings(lines);
    fs::last_write_time(file, before + std::chrono::seconds(seconds));
}

void FolderGameTest::removeSettings() const {
    fs::remove(directory.path() / "BalloonConfig.ini");
}

void FolderGameTest::startWith(const std::string& lines) {
    writeSettings(lines);
    loadAndStart();
    sim::runFrame();
}

std::vector<std::string> FolderGameTest::logTexts() const {
    return ::logTexts(directory.path() / "Aerostat.log");
}

bool FolderGameTest::logExists() const {
    return fs::exists(directory.path() / "Aerostat.log");
}

void FolderGameTest::releaseSpawnKey() {
    const auto key = static_cast<uint32_t>(balloonSettings.iSpawnKey);
    sim::advanceTick(10);
    sim::sendKeyDown(key);
    sim::sendKeyUp(key);
}

void FolderGameTest::passCheckInterval() {
    sim::advanceTick(settingsCheckIntervalMs);
}

void FolderGameTest::runLooks(int count) {
    for (int look = 0; look < count; ++look) {
        passCheckInterval();
        sim::runFrame();
    }
}

void FolderGameTest::spawnAndBoard() {
    releaseSpawnKey();
    // A loaded model spawns in one frame. Otherwise the frames cover modelRequestsToLoad requests
    // and one more frame, so 3 frames with the default of 2.
    sim::runFrames(game.modelLoaded ? 1 : game.modelRequestsToLoad + 1);
    // Boarding happens only in the game record; the height puts the balloon in the air.
    game.playerVehicle = balloonSession.balloon;
    game.vehicles.at(balloonSession.balloon).height = 40.0f;
}
