#pragma once

// What a run leaves behind: one sample per frame and the world's events, and the summary and
// the CSV made from them.

#include "tools/aerostat-sim/FlightWorld.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace simtool {

struct BalloonSample {
    Handle handle = 0;
    Vec3 position;
    float heading = 0.0f;
    Vec3 velocity;
    float heightAboveGround = 0.0f;
    bool blip = false;
};

struct FrameSample {
    int frame = 0;
    Vec3 playerPosition;
    float playerHeading = 0.0f;
    bool aboard = false;
    std::optional<BalloonSample> balloon; // the newest balloon, while one exists
    int promptsShown = 0;
};

struct Recording {
    std::string title;
    std::vector<FrameSample> frames;
    std::vector<WorldEvent> events;
};

struct Summary {
    int frames = 0;
    int spawns = 0;
    int cleanUps = 0;
    float secondsAboard = 0.0f;
    float distanceFlown = 0.0f;        // along the path of each balloon, in three dimensions
    std::optional<float> highestPoint; // above the ground
    std::optional<float> finalHeading; // of the last balloon seen
};

// The world as it stands at the end of the frame numbered.
FrameSample sampleFrame(const FlightWorld& world, int frame);

float secondsOf(int frames);

Summary summarize(const Recording& recording);
void printSummary(std::ostream& out, const Recording& recording);

// A header row, then one row per frame; the balloon's cells are empty while there is none.
void writeCsv(std::ostream& out, const Recording& recording);

} // namespace simtool
