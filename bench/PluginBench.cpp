// The plug-in's per-pass cost against the null host, and the floor: the same host calls issued
// straight, with nothing of the plug-in around them.

#include "balloon/Flight.h"
#include "bench/CountingNew.h"
#include "bench/NullHost.h"
#include "host/HostApi.h"
#include "host/LiveSettings.h"
#include "host/NativeCall.h"
#include "host/Records.h"
#include "host/ScriptMain.h"
#include "sim/GameNatives.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

namespace {

constexpr int32_t player = 42;
constexpr int32_t balloon = 500;
constexpr int32_t firstPrompt = 601;

void setUpSession(nullhost::Situation situation) {
    nullhost::setSituation(situation);
    balloonSettings = BalloonSettings{};
    applyWorkingValues();
    balloonSession = BalloonSession{};
    balloonSession.player = player;
    balloonSession.playerPos = {1.0f, 2.0f, 3.0f};
    balloonSession.balloon = balloon;
    balloonSession.promptAscend = firstPrompt;
    balloonSession.promptDescend = firstPrompt + 1;
    balloonSession.promptForward = firstPrompt + 2;
    balloonSession.promptRotateLeft = firstPrompt + 3;
    balloonSession.promptRotateRight = firstPrompt + 4;
}

// Runs the pass once per iteration, then a counted batch of passes outside the timing, for the
// host calls, the words pushed and the heap allocations per pass.
void measurePasses(benchmark::State& state, void (*pass)()) {
    for (auto _ : state) {
        pass();
    }
    constexpr int countedPasses = 1000;
    const uint64_t callsBefore = nullhost::calls();
    const uint64_t pushesBefore = nullhost::pushes();
    const uint64_t allocationsBefore = heapAllocations();
    for (int i = 0; i < countedPasses; ++i) {
        pass();
    }
    // Both read before the counters are stored: storing one allocates.
    const uint64_t calls = nullhost::calls() - callsBefore;
    const uint64_t pushes = nullhost::pushes() - pushesBefore;
    const uint64_t allocations = heapAllocations() - allocationsBefore;
    state.counters["hostCallsPerPass"] = static_cast<double>(calls) / countedPasses;
    state.counters["pushesPerPass"] = static_cast<double>(pushes) / countedPasses;
    state.counters["allocsPerPass"] = static_cast<double>(allocations) / countedPasses;
}

// The floor's own host call, inlined: the words go to the host as they are.
inline const uint64_t* issue(uint64_t hash, std::initializer_list<uint64_t> words) {
    hostNativeInit(hash);
    for (const uint64_t word : words) {
        hostNativePush64(word);
    }
    return hostNativeCall();
}

inline bool truth(const uint64_t* result) {
    return static_cast<uint32_t>(result[0]) != 0;
}

struct Floats {
    float x, y, z;
};

inline Floats vector(const uint64_t* result) {
    return {decodeFloat(result[0]), decodeFloat(result[1]), decodeFloat(result[2])};
}

// One aboard balloon frame with Forward, Descend and Rotate Left held, above the gate: the calls
// the plug-in makes, with the same words and the same result reads, written out flat.
void hostCallFloor() {
    if (!truth(issue(game::entityExists, {balloon}))) {
        return;
    }
    if (truth(issue(game::inVehicle, {player, balloon, 0}))) {
        issue(game::vehicleFrameQuery, {balloon});
        const Floats rotation = vector(issue(game::rotation, {balloon, 2}));
        const Floats velocity = vector(issue(game::velocity, {balloon, 0xFFFFFFFF}));
        const Floats facing = vector(issue(game::forwardVector, {player}));
        float yaw = rotation.z;
        if (truth(issue(game::disabledControlHeldQuery, {0, game::rotateLeft})) &&
            !truth(issue(game::controlHeldQuery, {0, game::rotateRight}))) {
            yaw += balloonSettings.rotationSpeed;
            yaw = yaw > 180.0f ? -179.9f : yaw;
        }
        if (decodeFloat(issue(game::heightAboveGround, {balloon})[0]) > 0.125f) {
            issue(game::setRotation, {balloon, encodeFloat(rotation.x), encodeFloat(rotation.y),
                                      encodeFloat(yaw), 2, 0});
        }
        if (truth(issue(game::controlHeldQuery, {0, game::forward})) &&
            decodeFloat(issue(game::heightAboveGround, {balloon})[0]) > 0.125f) {
            const float k = 1.0f / balloonSettings.velocityResistance;
            issue(game::setVelocity,
                  {balloon, encodeFloat(k * facing.x + velocity.x),
                   encodeFloat(k * facing.y + velocity.y), encodeFloat(velocity.z)});
        }
        if (truth(issue(game::controlHeldQuery, {0, game::descend})) &&
            !truth(issue(game::controlHeldQuery, {0, game::ascend})) &&
            decodeFloat(issue(game::heightAboveGround, {balloon})[0]) > 0.125f) {
            issue(game::setVelocity, {balloon, encodeFloat(velocity.x), encodeFloat(velocity.y),
                                      encodeFloat(velocity.z - balloonSettings.descendStep)});
        }
        truth(issue(game::blipKeepQuery, {balloon, 0, 0}));
    }
    const bool shown = truth(issue(game::entityExists, {balloon})) &&
                       truth(issue(game::inVehicleOfModel, {player, game::balloonModel})) &&
                       truth(issue(game::inVehicle, {player, balloon, 0}));
    if (truth(issue(game::promptIsValid, {firstPrompt}))) {
        for (uint64_t prompt = firstPrompt; prompt < firstPrompt + 5; ++prompt) {
            issue(game::promptSetVisible, {prompt, shown});
            issue(game::promptSetEnabled, {prompt, shown});
        }
    }
    const Floats at = vector(issue(game::entityPosition, {balloon, 0, 0}));
    const float distance = decodeFloat(
        issue(game::squaredDistance, {encodeFloat(1.0f), encodeFloat(2.0f), encodeFloat(3.0f),
                                      encodeFloat(at.x), encodeFloat(at.y), encodeFloat(at.z)})[0]);
    benchmark::DoNotOptimize(distance > 30000.0f);
}

void BM_balloonFrameAboard(benchmark::State& state) {
    setUpSession(nullhost::Situation::aboard);
    measurePasses(state, balloonFrame);
}
BENCHMARK(BM_balloonFrameAboard);

// The same frame with bReloadOnChange on, the watch's step first. Two measures: the clock moving
// 16 ms a pass (60 frames a second), so that one pass in about 63 looks at the settings file (two
// queries of the file system), the cost averaged over them; and the passes in between, which only
// compare the tick count.
void balloonFrameWatching() {
    nullhost::advanceTick(16);
    reloadSettingsIfChanged();
    balloonFrame();
}

void balloonFrameBetweenChecks() {
    reloadSettingsIfChanged();
    balloonFrame();
}

void measureWatching(benchmark::State& state, void (*pass)()) {
    setUpSession(nullhost::Situation::aboard);
    const auto file = std::filesystem::temp_directory_path() / "aerostat-bench-watched.ini";
    std::ofstream(file) << "[HotAirBalloonSettings]\nfVelocityResistance=65\nfRotationSpeed=0.45\n"
                           "bShowControls=true\niSpawnKey=186\nbReloadOnChange=true\n";
    loadSettingsForStart(file, 1);
    measurePasses(state, pass);
    state.counters["watching"] = watchingSettingsFile() ? 1 : 0;
    forgetLiveSettings();
    std::filesystem::remove(file);
}

void BM_balloonFrameAboardWatching(benchmark::State& state) {
    measureWatching(state, balloonFrameWatching);
}
BENCHMARK(BM_balloonFrameAboardWatching);

void BM_balloonFrameAboardBetweenChecks(benchmark::State& state) {
    measureWatching(state, balloonFrameBetweenChecks);
}
BENCHMARK(BM_balloonFrameAboardBetweenChecks);

void BM_hostCallFloor(benchmark::State& state) {
    setUpSession(nullhost::Situation::aboard);
    measurePasses(state, hostCallFloor);
}
BENCHMARK(BM_hostCallFloor);

// A whole main-loop pass (key test, balloon frame, player refresh) in each situation.
void BM_scriptPass(benchmark::State& state, nullhost::Situation situation) {
    setUpSession(situation);
    measurePasses(state, runScriptPass);
}
BENCHMARK_CAPTURE(BM_scriptPass, noBalloon, nullhost::Situation::noBalloon);
BENCHMARK_CAPTURE(BM_scriptPass, notAboard, nullhost::Situation::notAboard);
BENCHMARK_CAPTURE(BM_scriptPass, aboard, nullhost::Situation::aboard);

} // namespace
