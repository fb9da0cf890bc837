// Replays a named scenario against the simulated host and prints the host trace, one event a
// line. Built twice from this one source: linked with the plug-in's code on Linux, and as a
// Windows program that loads the real Aerostat.asi under Wine. The two traces must agree.

#include "sim/Platform.h"
#include "sim/ScriptedWorld.h"
#include "sim/SimHost.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr uint32_t spawnKey = 186;

// Hashes as the game knows them.
constexpr uint64_t playerCharacter = 0x096275889B8E0EE0;
constexpr uint64_t entityPosition = 0xA86D5F069399F44D;
constexpr uint64_t entityExists = 0xD42BD6EB2E0F1677;
constexpr uint64_t modelLoaded = 0x1283B8B89DD5D1B6;
constexpr uint64_t createVehicle = 0xAF35D0D2583051B0;
constexpr uint64_t characterInVehicle = 0xA3EE4A07279BB9DB;
constexpr uint64_t characterInVehicleModel = 0x796D90EFB19AA332;
constexpr uint64_t entityRotation = 0xE09CAF86C32CB48F;
constexpr uint64_t entityVelocity = 0x4805D2B1D8CF94A9;
constexpr uint64_t entityForward = 0x2412D9C05BB09B97;
constexpr uint64_t entityHeading = 0xC230DD956E2F5507;
constexpr uint64_t heightAboveGround = 0x0D3B5BAEA08F63E9;
constexpr uint64_t controlHeld = 0xF3A21BCD95725A4A;
constexpr uint64_t controlHeldRotateLeft = 0xE2587F8CBBD87B1D;
constexpr uint64_t squaredDistance = 0xB7A628320EFF8E47;
constexpr uint64_t promptBegin = 0x04F97DE45A519419;
constexpr uint64_t promptIsValid = 0x347469FBDD1589A9;
constexpr uint64_t blipKeepQuery = 0xB86D29B10F627379;

void releaseSpawnKey() {
    sim::sendKeyDown(spawnKey);
    sim::sendKeyUp(spawnKey);
}

void registration(sim::ScriptedWorld&) {
    sim::loadPlugin();
    sim::unloadPlugin();
}

// The player stands still; the spawn key is released once in time and once too late.
void passes(sim::ScriptedWorld& world) {
    world.set(playerCharacter, sim::replyInt(42));
    world.set(entityPosition, sim::replyVector(1.0f, 2.0f, 3.0f));
    sim::loadPlugin();
    sim::startScript();
    sim::runFrames(2);
    sim::sendKeyDown(spawnKey);
    sim::runFrame();
    sim::sendKeyUp(spawnKey);
    sim::advanceClock(150);
    sim::runFrames(2);
    sim::stopScript();
    sim::unloadPlugin();
}

// A game that says yes to everything: the balloon exists, the player sits in it above the
// ground and holds every control.
void answerEverythingAboard(sim::ScriptedWorld& world) {
    world.set(playerCharacter, sim::replyInt(7));
    world.set(entityPosition, sim::replyVector(10.0f, 20.0f, 5.0f));
    world.set(entityForward, sim::replyVector(1.0f, 0.0f, 0.0f));
    world.set(entityHeading, sim::replyFloat(90.0f));
    world.set(createVehicle, sim::replyInt(300));
    world.set(promptBegin, sim::replyInt(400));
    world.set(entityRotation, sim::replyVector(1.0f, 2.0f, 179.8f));
    world.set(entityVelocity, sim::replyVector(0.5f, -0.5f, 0.25f));
    world.set(heightAboveGround, sim::replyFloat(12.0f));
    world.set(squaredDistance, sim::replyFloat(100.0f));
    for (uint64_t query : {entityExists, modelLoaded, characterInVehicle, characterInVehicleModel,
                           controlHeld, controlHeldRotateLeft, promptIsValid, blipKeepQuery}) {
        world.set(query, sim::replyInt(1));
    }
}

// Spawn, fly aboard with every control held, then spawn again while aboard.
void session(sim::ScriptedWorld& world) {
    answerEverythingAboard(world);
    world.queue(entityExists, sim::replyInt(0)); // nothing spawned before
    world.queue(entityExists, sim::replyInt(0));
    world.queue(modelLoaded, sim::replyInt(0)); // the model loads after one request
    world.queue(modelLoaded, sim::replyInt(0));
    sim::loadPlugin();
    sim::startScript();
    sim::runFrame();
    releaseSpawnKey();
    sim::runFrames(3);
    world.queue(squaredDistance, sim::replyFloat(30000.5f)); // walked away
    sim::runFrame();
    world.queue(entityExists, sim::replyInt(1));
    world.queue(entityExists, sim::replyInt(1));
    world.queue(entityExists, sim::replyInt(0)); // the delete worked
    releaseSpawnKey();
    sim::runFrames(2);
    sim::stopScript();
    sim::unloadPlugin();
}

// A settings file that fails at its second value: the script keeps running with the first.
void brokenSettings(sim::ScriptedWorld& world) {
    std::ofstream("BalloonConfig.ini", std::ios::binary)
        << "[HotAirBalloonSettings]\nfVelocityResistance=20\nfRotationSpeed=abc\n";
    answerEverythingAboard(world);
    sim::loadPlugin();
    sim::startScript();
    sim::runFrames(3);
    sim::stopScript();
    sim::unloadPlugin();
    std::remove("BalloonConfig.ini");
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
            return 0;
        }
    }
    return usage();
}
