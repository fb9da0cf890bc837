// A frame of aerostat-sim: the plug-in's whole script pass on the simulated host, the switch to
// the script and back included, answered by the tool's flight world, then the world's own step
// and the clock, as the tool runs each frame. With the trace off, as the tool runs, and with it
// on, as the tests run.

#include "bench/CountingNew.h"
#include "host/ScriptMain.h"
#include "sim/SimHost.h"
#include "tools/aerostat-sim/FlightWorld.h"
#include "tools/aerostat-sim/NativeAnswers.h"
#include "tools/aerostat-sim/ScenarioRun.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr uint32_t spawnKey = 186;
constexpr size_t tracedEventsKept = 64 * 1024;

// The shipped settings file, as a player who has changed nothing has it.
void scriptWithShippedSettings() {
    runScript(AEROSTAT_SHIPPED_SETTINGS);
}

// The player spawns a balloon, boards it and flies on with the burner, pushing ahead and turning
// left: every frame is an aboard frame above the height gate, all five prompts shown.
class SimFlight {
  public:
    explicit SimFlight(bool traced) {
        simtool::startPlugin(answers, scriptWithShippedSettings, traced);
        world.placePlayer({0.0f, 0.0f, 0.0f}, 0.0f);
        frame(); // the plug-in learns where the player is
        world.useKeyboard();
        sim::sendKeyDown(spawnKey);
        sim::sendKeyUp(spawnKey);
        frames(10); // the model loads
        world.board();
        world.holdControls({simtool::Control::ascend});
        frames(240);
        world.holdControls(
            {simtool::Control::ascend, simtool::Control::forward, simtool::Control::rotateLeft});
    }
    ~SimFlight() { simtool::stopPlugin(); }
    SimFlight(const SimFlight&) = delete;
    SimFlight& operator=(const SimFlight&) = delete;

    void frame() { simtool::runWorldFrame(world); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    bool aboard() const { return world.player().seatedIn != 0; }

  private:
    simtool::FlightWorld world;
    simtool::NativeAnswers answers{world};
};

// After the timed frames, counted batches outside the timing: the heap allocations per frame as
// timed, and the host calls per frame, read from the trace.
void measureFrames(benchmark::State& state, bool traced) {
    SimFlight flight(traced);
    for (auto _ : state) {
        flight.frame();
        if (traced && sim::events().size() > tracedEventsKept) {
            sim::clearTrace(); // the trace's own cost, without letting it grow without bound
        }
    }
    constexpr int countedFrames = 1000;
    sim::clearTrace();
    const uint64_t allocationsBefore = heapAllocations();
    flight.frames(countedFrames);
    const uint64_t allocations = heapAllocations() - allocationsBefore;
    sim::setRecording(true);
    sim::clearTrace();
    flight.frames(countedFrames);
    uint64_t calls = 0;
    for (const sim::HostEvent& event : sim::events()) {
        calls += event.kind == sim::EventKind::native ? 1 : 0;
    }
    sim::clearTrace();
    if (!flight.aboard()) {
        state.SkipWithError("the player is not aboard");
    }
    state.counters["hostCallsPerFrame"] = static_cast<double>(calls) / countedFrames;
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / countedFrames;
}

void BM_simFrame(benchmark::State& state, bool traced) {
    measureFrames(state, traced);
}
// The CPU time of the whole process, as it was measured while the host ran the script on a thread
// of its own, so that the figures compare with those; bench.sh reads them by these names.
BENCHMARK_CAPTURE(BM_simFrame, aboard, false)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_simFrame, aboardTraced, true)->MeasureProcessCPUTime();

} // namespace
