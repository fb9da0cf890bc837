// Fault-injection soak: the plug-in's main loop, pass after pass, against a game that answers at
// random within the result types, while key messages arrive from another thread at any moment.
// It fails when the script stops, when a pass does not end in scriptWait(0), when a NaN or an
// infinity is written into the balloon, when the heap grows after the first spawn, or when the
// run did not reach the situations it is meant to shake. A sanitizer build fails on any report.
//
//   aerostat-soak [--passes N] [--seed S]

#include "host/Entry.h"
#include "host/KeyState.h"
#include "host/Records.h"
#include "sim/SimHost.h"
#include "tests/soak/CheckTally.h"
#include "tests/soak/FaultWorld.h"
#include "tests/soak/LiveHeap.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr uint32_t spawnKey = 186;
constexpr uint64_t framesPerCheckpoint = 10000;
constexpr uint64_t framesPerSettings = 50000;

struct Options {
    uint64_t passes = 1000000;
    uint64_t seed = 20240601;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const uint64_t value = std::strtoull(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--passes") == 0) {
            options.passes = value;
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            options.seed = value;
        }
    }
    return options;
}

// Working values the loop may run with: the defaults, and the ones that make the arithmetic go
// wild (a resistance of 0 makes the push infinite).
struct WorkingValues {
    float velocityResistance;
    float rotationSpeed;
    bool bShowControls;
    bool bSpawnInBalloon;
    int32_t iSpawnKey;
};

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float largest = std::numeric_limits<float>::max();

constexpr WorkingValues settingsProfiles[] = {
    {65.0f, 0.45f, true, false, spawnKey},     {0.0f, 0.45f, true, true, spawnKey},
    {1e-38f, -720.0f, false, false, spawnKey}, {largest, largest, true, true, spawnKey},
    {nan, nan, true, false, spawnKey},         {-infinity, infinity, false, true, spawnKey},
    {-65.0f, -0.45f, true, false, -1},         {65.0f, 0.45f, true, true, 300},
};

// Set between frames, while the script waits: the hand-off orders these writes before its reads.
void applyProfile(const WorkingValues& values) {
    balloonSettings.velocityResistance = values.velocityResistance;
    balloonSettings.rotationSpeed = values.rotationSpeed;
    balloonSettings.bShowControls = values.bShowControls;
    balloonSettings.bSpawnInBalloon = values.bSpawnInBalloon;
    balloonSettings.iSpawnKey = values.iSpawnKey;
}

// Key messages at random moments: mostly other keys (255 and above among them), now and then the
// spawn key going down or up, with every flag at random.
void sendKeysUntil(const std::atomic<bool>& stop, KeyboardHandler handler, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<uint32_t> anyKey(0, 400);
    std::uniform_int_distribution<int32_t> flag(0, 1);
    std::uniform_int_distribution<int> pause(0, 200);
    while (!stop.load(std::memory_order_relaxed)) {
        const uint32_t key = random() % 50 == 0 ? spawnKey : anyKey(random);
        handler(key, static_cast<uint16_t>(random()), static_cast<uint8_t>(random()), flag(random),
                flag(random), flag(random), flag(random));
        const int microseconds = pause(random);
        if (microseconds < 100) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        }
    }
}

struct HeapWatch {
    bool armed = false;
    soak::LiveHeap baseline;
    soak::LiveHeap highest;
    uint64_t growths = 0;

    // The first spawn loads everything the loop will ever hold; from then on the heap stays put.
    void check(const soak::FaultCounts& counts) {
        const soak::LiveHeap now = soak::liveHeap();
        if (!armed) {
            armed = counts.spawns > 0 && counts.passes > 0;
            baseline = now;
            highest = now;
            return;
        }
        if (now.bytes > baseline.bytes || now.blocks > baseline.blocks) {
            ++growths;
        }
        highest.bytes = std::max(highest.bytes, now.bytes);
        highest.blocks = std::max(highest.blocks, now.blocks);
    }
};

void report(const Options& options, const soak::FaultCounts& counts, uint64_t frames,
            const sim::WaitCount& waits, const HeapWatch& heap) {
    std::printf("seed %llu, %llu passes wanted\n", static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(options.passes));
    std::printf("frames %llu, waits %llu (%llu not 0), passes %llu, model requests %llu\n",
                static_cast<unsigned long long>(frames),
                static_cast<unsigned long long>(waits.total),
                static_cast<unsigned long long>(waits.nonZero),
                static_cast<unsigned long long>(counts.passes),
                static_cast<unsigned long long>(counts.modelRequests));
    std::printf("spawns %llu, aboard passes %llu, deletes %llu, velocity writes %llu, rotation "
                "writes %llu\n",
                static_cast<unsigned long long>(counts.spawns),
                static_cast<unsigned long long>(counts.aboardPasses),
                static_cast<unsigned long long>(counts.cleanups),
                static_cast<unsigned long long>(counts.velocityWrites),
                static_cast<unsigned long long>(counts.rotationWrites));
    std::printf("non-finite writes %llu, malformed writes %llu, unknown natives %llu\n",
                static_cast<unsigned long long>(counts.nonFiniteWrites),
                static_cast<unsigned long long>(counts.malformedWrites),
                static_cast<unsigned long long>(counts.unknownNatives));
    std::printf(
        "live heap after the first spawn %lld bytes in %lld blocks, highest since %lld "
        "bytes in %lld blocks\n",
        static_cast<long long>(heap.baseline.bytes), static_cast<long long>(heap.baseline.blocks),
        static_cast<long long>(heap.highest.bytes), static_cast<long long>(heap.highest.blocks));
}

int verdict(const Options& options, const soak::FaultCounts& counts, uint64_t frames,
            const sim::WaitCount& waits, const HeapWatch& heap, bool running) {
    CheckTally failures;
    failures.expect(running, "the script is still running");
    failures.expect(counts.passes >= options.passes, "every pass wanted ran");
    failures.expect(waits.total == frames, "every frame ended in a wait");
    failures.expect(waits.total == counts.passes + counts.modelRequests,
                    "every wait ended a pass or followed a model request");
    failures.expect(waits.nonZero == 0, "every wait was scriptWait(0)");
    failures.expect(counts.nonFiniteWrites == 0, "no NaN or infinity written");
    failures.expect(counts.malformedWrites == 0, "every write pushed its words");
    failures.expect(heap.armed && heap.growths == 0, "no heap growth after the first spawn");
    // The run must have reached what it is meant to shake.
    failures.expect(counts.spawns > 0 && counts.cleanups > 0, "balloons spawned and deleted");
    failures.expect(counts.modelRequests >= 1000, "the model made the spawner wait");
    failures.expect(counts.aboardPasses * 10 >= counts.passes / 10, "aboard passes");
    failures.expect(counts.velocityWrites > 0 && counts.rotationWrites > 0, "writes checked");
    std::printf("%d passed, %d failed\n", failures.checked - failures.failed, failures.failed);
    return failures.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    soak::FaultWorld world(options.seed);
    sim::setRecording(false);
    sim::setWorld(&world);

    int moduleTag = 0;
    onLibraryEvent(&moduleTag, LibraryEvent::processAttach);
    std::atomic<bool> stopKeys{false};
    std::thread keyboard(sendKeysUntil, std::cref(stopKeys), sim::registeredKeyboardHandler(),
                         options.seed + 1);
    sim::startScript();

    std::mt19937_64 random(options.seed + 2);
    std::uniform_int_distribution<uint32_t> frameTime(0, 40);
    HeapWatch heap;
    uint64_t frames = 0;
    while (world.counts().passes < options.passes) {
        if (frames % framesPerSettings == 0) {
            applyProfile(settingsProfiles[random() % std::size(settingsProfiles)]);
        }
        sim::advanceTick(frameTime(random));
        sim::runFrame();
        ++frames;
        if (frames % framesPerCheckpoint == 0) {
            heap.check(world.counts());
        }
    }

    const bool running = sim::scriptRunning();
    const sim::WaitCount waits = sim::waitCount();
    stopKeys = true;
    keyboard.join();
    sim::stopScript();
    onLibraryEvent(&moduleTag, LibraryEvent::processDetach);

    report(options, world.counts(), frames, waits, heap);
    return verdict(options, world.counts(), frames, waits, heap, running);
}
