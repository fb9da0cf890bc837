// Replays a named scenario against the simulated host and prints the host trace, one event a
// line, then the lines of Aerostat.log without their time stamps, when there is a log. Built
// twice from this one source: linked with the plug-in's code on Linux, and as a Windows program
// that loads the real Aerostat.asi under Wine. The two traces must agree. A scenario that checks
// what it sees as well stops with a message and exit code 1 when a check fails.
//
// Sections, in order:
// - starting and stopping the plug-in, keys, spawns and the controls held;
// - the scenarios of a session: registration, passes, a whole session;
// - the scenarios of the settings file: broken and converted numbers, a file too large, a
//   restart, live settings;
// - saves as editors make them: emptied, held without read sharing, half written, checked pass
//   by pass;
// - the table of scenarios and the program's entry.

#include "sim/GameNatives.h"
#include "sim/Platform.h"
#include "sim/ScriptedWorld.h"
#include "sim/SimHost.h"
#include "tests/support/BalloonGame.h"
#include "tests/support/LogFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint32_t spawnKey = 186;

void releaseKey(uint32_t key = spawnKey) {
    sim::sendKeyDown(key);
    sim::sendKeyUp(key);
}

void startPlugin() {
    sim::loadPlugin();
    sim::startScript();
}

void stopPlugin() {
    sim::stopScript();
    sim::unloadPlugin();
}

void registration(sim::ScriptedWorld&) {
    sim::loadPlugin();
    sim::unloadPlugin();
}

// The player stands still; the spawn key is pressed, then released too late to count.
void passes(sim::ScriptedWorld& world) {
    world.set(game::playerCharacter, sim::replyInt(42));
    world.set(game::entityPosition, sim::replyVector(1.0f, 2.0f, 3.0f));
    startPlugin();
    sim::runFrames(2);
    sim::sendKeyDown(spawnKey);
    sim::runFrame();
    sim::sendKeyUp(spawnKey);
    sim::advanceClock(150);
    sim::runFrames(2);
    stopPlugin();
}

void spawnLoadingTheModel(const BalloonGame& game, uint32_t key = spawnKey) {
    releaseKey(key);
    sim::runFrames(game.modelRequestsToLoad + 1);
}

// Without a balloon (a plug-in that did not spawn) the player stays on foot, and the trace shows
// it.
void board(BalloonGame& game) {
    if (game.vehicles.empty()) {
        return;
    }
    game.playerVehicle = game.vehicles.begin()->first;
    game.vehicles.begin()->second.height = 40.0f;
}

// Loads the plug-in into the stand-in game, lets one pass go by, spawns with the key given and
// boards.
void startAboard(sim::ScriptedWorld& world, BalloonGame& game, uint32_t key = spawnKey) {
    playBalloonGame(world, game);
    startPlugin();
    sim::runFrame();
    spawnLoadingTheModel(game, key);
    board(game);
}

void holdFor(BalloonGame& game, std::set<uint32_t> controls, int frames) {
    game.heldControls = std::move(controls);
    sim::runFrames(frames);
    game.heldControls.clear();
}

void flyWithEveryControl(BalloonGame& game) {
    holdFor(game, {game::rotateLeft}, 2);
    holdFor(game, {game::rotateRight}, 1);
    holdFor(game, {game::rotateLeft, game::rotateRight}, 1);
    holdFor(game, {game::forward}, 2);
    holdFor(game, {game::descend}, 1);
    holdFor(game, {game::descend, game::ascend}, 1);
    holdFor(game, {game::forward, game::descend}, 1);
}

// Spawn, board, fly, walk away until the balloon is cleaned up, spawn again, board it and
// spawn once more from the basket.
void session(sim::ScriptedWorld& world) {
    BalloonGame game;
    startAboard(world, game);
    sim::runFrame();
    flyWithEveryControl(game);
    game.playerVehicle = 0;
    game.playerPosition = {400.0f, 200.0f, 10.0f};
    sim::runFrames(3);
    spawnLoadingTheModel(game);
    board(game);
    sim::runFrame();
    releaseKey();
    sim::runFrames(2);
    stopPlugin();
}

// A spawn with the key given, then two passes turning and pushing: the rotation step and the push
// written show the settings in force.
void turnAndPushAboard(sim::ScriptedWorld& world, uint32_t key = spawnKey) {
    BalloonGame game;
    startAboard(world, game, key);
    holdFor(game, {game::forward, game::rotateLeft}, 2);
    stopPlugin();
}

void writeSettings(const char* text) {
    std::ofstream("BalloonConfig.ini", std::ios::binary) << text;
}

// A settings file that fails at its second value: the script keeps running with the first
// (the push is divided by 20) and the default turning speed.
void brokenSettings(sim::ScriptedWorld& world) {
    writeSettings("[HotAirBalloonSettings]\nfVelocityResistance=20\nfRotationSpeed=abc\n");
    turnAndPushAboard(world);
    std::remove("BalloonConfig.ini");
}

// Rows of the number-conversion table read by the plug-in itself, so that its C runtime's
// conversions show in the trace. First every setting loads: hexadecimal, a sign, an exponent,
// leading zeros and trailing text (a resistance of 20, a step of 0.25 and the spawn key 75). Then
// an exact subnormal stops the loader: the resistance of -20 stays, the rest keeps the defaults,
// so the spawn key is 186 again.
void convertedSettings(sim::ScriptedWorld& world) {
    writeSettings("[HotAirBalloonSettings]\nfVelocityResistance=0x1.4p4\n"
                  "fRotationSpeed=+2.5e-1 degrees\nbShowControls=trueish\nbSpawnInBalloon=no\n"
                  "iSpawnKey=+0075th\n");
    turnAndPushAboard(world, 75);
    writeSettings("[HotAirBalloonSettings]\nfVelocityResistance=-0x1.4p4\n"
                  "fRotationSpeed=0x1p-140\nbShowControls=false\niSpawnKey=75\n");
    turnAndPushAboard(world);
    std::remove("BalloonConfig.ini");
}

// The caller leaves a settings file of terabytes in the working folder (sparse: it takes no disk
// space): the reader refuses it with an error that is no conversion error, and the script runs on
// the defaults.
void settingsFileTooLarge(sim::ScriptedWorld& world) {
    if (!std::ifstream("BalloonConfig.ini").good()) {
        std::fprintf(stderr, "this scenario reads the BalloonConfig.ini its caller made\n");
        std::exit(2);
    }
    turnAndPushAboard(world);
}

// The host starts the script's entry again on a new fiber, as when the game loads another
// session, after the settings file has changed; the first run is abandoned. The new start
// forgets the balloon it had and spawns without touching it.
void restart(sim::ScriptedWorld& world) {
    writeSettings("[HotAirBalloonSettings]\nfVelocityResistance=20\nfRotationSpeed=1\niSpawnKey="
                  "186\nbWriteLog=true\n");
    BalloonGame game;
    startAboard(world, game);
    holdFor(game, {game::rotateLeft}, 2);
    writeSettings("[HotAirBalloonSettings]\nfVelocityResistance=30\nfRotationSpeed="
                  "fast\nbSpawnInBalloon=true\n"
                  "bWriteLog=true\n");
    sim::startScript();
    sim::runFrame();
    releaseKey();
    sim::runFrames(2);
    holdFor(game, {game::rotateLeft, game::forward}, 2);
    stopPlugin();
}

// Both buttons as the pad gives them: the first held, the second pressed in one frame only.
void pressCombo(BalloonGame& game, uint32_t hold, uint32_t press, int frames) {
    game.heldControls = {hold};
    game.justPressedControls = {press};
    sim::runFrame();
    game.justPressedControls.clear();
    sim::runFrames(frames - 1);
    game.heldControls.clear();
}

// The log and the watch on, the balloon spawned from the gamepad, the settings file edited in
// flight: a new turning speed at once, the prompts kept until the next balloon.
void liveSettings(sim::ScriptedWorld& world) {
    writeSettings(
        "[HotAirBalloonSettings]\nfVelocityResistance=65\nfRotationSpeed=0.45\nbShowControls=true\n"
        "iSpawnKey=186\nbWriteLog=true\nbReloadOnChange=true\nsPadSpawnCombo=RB+A\n");
    BalloonGame game;
    game.usingKeyboardAndMouse = false;
    playBalloonGame(world, game);
    startPlugin();
    sim::runFrame();
    pressCombo(game, game::padRb, game::padA, game.modelRequestsToLoad + 1);
    board(game);
    holdFor(game, {game::rotateLeft}, 2);

    writeSettings(
        "[HotAirBalloonSettings]\nfVelocityResistance=65\nfRotationSpeed=2\nbShowControls=false\n"
        "iSpawnKey=186\nbWriteLog=true\nbReloadOnChange=true\nsPadSpawnCombo=LB+X\n");
    sim::advanceClock(1100);
    holdFor(game, {game::rotateLeft}, 2);
    game.playerVehicle = 0;
    sim::runFrame();
    pressCombo(game, game::padRb, game::padA, 1);
    pressCombo(game, game::padLb, game::padX, 2);
    board(game);
    holdFor(game, {game::rotateRight}, 2);
    stopPlugin();
}

// A second copy of the plug-in loaded beside the first: it registers nothing, and its unload
// unregisters nothing, so each key press gives one balloon, before and after it goes. A copy
// loaded once the first is unloaded registers and spawns as usual. Without prompts and with the
// model at hand, the trace is short enough to be read whole.
void twoCopies(sim::ScriptedWorld& world) {
    writeSettings("[HotAirBalloonSettings]\nfVelocityResistance=65\nfRotationSpeed=0.45\n"
                  "bShowControls=false\niSpawnKey=186\n");
    BalloonGame game;
    game.modelRequestsToLoad = 1;
    playBalloonGame(world, game);
    sim::loadPlugin();
    sim::loadPluginCopy();
    sim::startScript();
    sim::runFrame();
    spawnLoadingTheModel(game);
    sim::unloadPluginCopy();
    spawnLoadingTheModel(game);
    stopPlugin();

    sim::loadPluginCopy();
    sim::startScript();
    sim::runFrame();
    spawnLoadingTheModel(game);
    sim::stopScript();
    sim::unloadPluginCopy();
    std::remove("BalloonConfig.ini");
}

// ---- Saves as editors make them ----

[[noreturn]] void saveCheckFailed(const std::string& what) {
    std::fprintf(stderr, "settings-saves: %s\n", what.c_str());
    sim::stopScript();
    std::exit(1);
}

// The file of each save: the turning speed and the spawn key tell which is in force.
std::string savedFile(const std::string& speed, int key) {
    return "[HotAirBalloonSettings]\nfVelocityResistance=65\nfRotationSpeed=" + speed +
           "\nbShowControls=true\nbSpawnInBalloon=true\niSpawnKey=" + std::to_string(key) +
           "\nbWriteLog=true\nbReloadOnChange=true\n";
}

float headingOf(const BalloonGame& game) {
    return game.vehicles.at(game.playerVehicle).rotation.z;
}

// One pass turning towards heading 0, so that the heading never wraps; how far it turned.
float turnOnce(BalloonGame& game) {
    const float before = headingOf(game);
    game.heldControls = {before < 0.0f ? game::rotateLeft : game::rotateRight};
    sim::runFrame();
    game.heldControls.clear();
    return std::abs(headingOf(game) - before);
}

// A second of the game's time, so one look at the file, and two passes; each must turn at one of
// the speeds allowed.
void lookAndTurn(BalloonGame& game, const std::vector<float>& allowed, const std::string& when) {
    sim::advanceClock(1100);
    for (int pass = 0; pass < 2; ++pass) {
        const float step = turnOnce(game);
        if (std::none_of(allowed.begin(), allowed.end(),
                         [step](float speed) { return std::abs(step - speed) < 1e-3f; })) {
            saveCheckFailed(when + ": a pass turned by " + std::to_string(step));
        }
    }
}

// The spawn key in force: a release of the earlier key spawns nothing, one of the new key spawns
// a balloon with the player aboard.
void expectSpawnKey(BalloonGame& game, uint32_t earlier, uint32_t now) {
    for (const uint32_t key : {earlier, now}) {
        const int32_t vehicle = game.playerVehicle;
        releaseKey(key);
        sim::runFrame();
        if ((game.playerVehicle != vehicle) != (key == now)) {
            saveCheckFailed("key " + std::to_string(key) +
                            " in force: " + (key == now ? "no" : "yes"));
        }
    }
    board(game);
}

// How a save goes on for a few seconds before the whole file is there.
struct SlowSave {
    const char* name;
    void (*begin)(const std::string& whole);
    void (*end)(const std::string& whole);
};

// Cut after its first three lines, the turning speed the last of them.
std::string firstHalf(const std::string& whole) {
    std::size_t cut = 0;
    for (int line = 0; line < 3; ++line) {
        cut = whole.find('\n', cut) + 1;
    }
    return whole.substr(0, cut);
}

constexpr SlowSave slowSaves[] = {
    {"emptied, then written", [](const std::string&) { writeSettings(""); },
     [](const std::string& whole) { writeSettings(whole.c_str()); }},
    {"held without read sharing while written",
     [](const std::string& whole) {
         sim::holdFile("BalloonConfig.ini");
         sim::writeHeldFile(firstHalf(whole));
     },
     [](const std::string& whole) {
         sim::writeHeldFile(whole.substr(firstHalf(whole).size()));
         sim::letHeldFileGo();
     }},
    {"half written, then whole",
     [](const std::string& whole) { writeSettings(firstHalf(whole).c_str()); },
     [](const std::string& whole) { writeSettings(whole.c_str()); }},
};

// The save's three looks meanwhile and two after the whole file may turn at the speed before, the
// default speed or the new one; from the third look after the whole file on (3.3 s), at the new
// one only.
void saveAndCheck(BalloonGame& game, const SlowSave* save, float before, float after, int key) {
    const std::string name = save ? save->name : "an ordinary save";
    const std::string whole = savedFile(std::to_string(after), key);
    const std::vector<float> meanwhile = {before, 0.45f, after};
    if (save) {
        save->begin(whole);
        for (int look = 0; look < 3; ++look) {
            lookAndTurn(game, meanwhile, name + ", meanwhile");
        }
        save->end(whole);
    } else {
        writeSettings(whole.c_str());
    }
    for (int look = 0; look < 2; ++look) {
        lookAndTurn(game, meanwhile, name + ", just saved");
    }
    for (int look = 0; look < 2; ++look) {
        lookAndTurn(game, {after}, name + ", 3.3 s after the save");
    }
}

// Aboard with the log and the watch on, the file saved as editors save it: emptied first, held
// without read sharing, written halfway for a few seconds; then an ordinary save.
void settingsSaves(sim::ScriptedWorld& world) {
    writeSettings(savedFile("1", spawnKey).c_str());
    BalloonGame game;
    startAboard(world, game);
    saveAndCheck(game, &slowSaves[0], 1.0f, 2.0f, 75);
    expectSpawnKey(game, spawnKey, 75);
    saveAndCheck(game, &slowSaves[1], 2.0f, 3.0f, 75);
    saveAndCheck(game, &slowSaves[2], 3.0f, 4.0f, 76);
    saveAndCheck(game, nullptr, 4.0f, 1.5f, 77);
    expectSpawnKey(game, 76, 77);
    stopPlugin();
}

struct Scenario {
    const char* name;
    void (*run)(sim::ScriptedWorld& world);
};

constexpr Scenario scenarios[] = {
    {"registration", registration},
    {"passes", passes},
    {"session", session},
    {"broken-settings", brokenSettings},
    {"converted-settings", convertedSettings},
    {"settings-file-too-large", settingsFileTooLarge},
    {"restart", restart},
    {"live-settings", liveSettings},
    {"two-copies", twoCopies},
    {"settings-saves", settingsSaves},
};

int usage() {
    std::fprintf(stderr, "usage: aerostat-replay SCENARIO\nscenarios:");
    for (const Scenario& scenario : scenarios) {
        std::fprintf(stderr, " %s", scenario.name);
    }
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return usage();
    }
    for (const Scenario& scenario : scenarios) {
        if (std::strcmp(argv[1], scenario.name) == 0) {
            sim::ScriptedWorld world;
            sim::setWorld(&world);
            scenario.run(world);
            sim::setWorld(nullptr);
            for (const std::string& line : sim::traceLines()) {
                std::printf("%s\n", line.c_str());
            }
            for (const std::string& text : logTexts("Aerostat.log")) {
                std::printf("log: %s\n", text.c_str());
            }
            return 0;
        }
    }
    return usage();
}
