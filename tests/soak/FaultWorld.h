#pragma once

// A game that answers every native at random, within the native's result type: handles that are
// 0, stale or made up, an existence that flips, NaN, infinite and huge floats in every vector and
// height, a balloon model that loads only after thousands of requests, prompts that stop being
// valid. The words the plug-in should not read are filled with noise. It also watches what the
// plug-in writes into the game.

#include "sim/SimHost.h"

#include <cstdint>
#include <random>

namespace soak {

struct FaultCounts {
    uint64_t passes = 0; // player refreshes: the last native of every main-loop pass
    uint64_t modelRequests = 0;
    uint64_t spawns = 0;       // vehicles created
    uint64_t aboardPasses = 0; // passes that steered
    uint64_t cleanups = 0;     // balloons deleted by the plug-in
    uint64_t velocityWrites = 0;
    uint64_t rotationWrites = 0;
    uint64_t nonFiniteWrites = 0; // NaN or infinity pushed into a velocity or rotation
    uint64_t malformedWrites = 0; // a write with the wrong number of words
    uint64_t unknownNatives = 0;
};

// SplitMix64: every output well mixed, and a handful of instructions a draw. The soak draws
// several words for every native call; under the sanitizers a Mersenne twister took a good part
// of the run.
struct FastRandom {
    using result_type = uint64_t;
    uint64_t state;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()() {
        uint64_t z = (state += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
};

class FaultWorld : public sim::World {
  public:
    explicit FaultWorld(uint64_t seed);
    sim::NativeReply answer(const sim::HostEvent& call) override;
    const FaultCounts& counts() const { return tally; }

  private:
    double unit(); // in [0, 1)
    bool chance(double probability);
    float between(float low, float high);
    uint64_t noise();
    int32_t anyHandle();
    float anyFloat();
    float anyHeight();
    float anySquaredDistance();

    sim::NativeReply truth(double probability);
    sim::NativeReply handle(int32_t value);
    sim::NativeReply floatReply(float value);
    sim::NativeReply vector();
    sim::NativeReply entityExists();
    sim::NativeReply modelLoaded();
    sim::NativeReply createVehicle();
    sim::NativeReply textString(const sim::HostEvent& call);
    void rewriteHandle(int32_t* variable);
    void checkWrite(const sim::HostEvent& call, std::size_t words, uint64_t& writes);
    void releaseModel();

    FastRandom random;
    FaultCounts tally;
    int32_t lastVehicle = 0;
    bool exists = false;
    uint64_t requestsToLoad = 0;
    uint64_t requestsSinceRelease = 0;
};

} // namespace soak
