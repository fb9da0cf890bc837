#pragma once

// Flies scenario text in this process with chosen settings, for the tests.

#include "tools/aerostat-sim/Report.h"

#include <filesystem>
#include <string>
#include <vector>

// The two settings the flight tests vary; the others stay at their defaults.
struct FlightSettings {
    float resistance = 65.0f;
    float rotationSpeed = 0.45f;
};

// A file that lives as long as the object, named after the running test.
class TempFile {
  public:
    TempFile(const std::string& suffix, const std::string& content);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::filesystem::path& path() const { return file; }

  private:
    std::filesystem::path file;
};

// A path in the temporary folder, unique to the running test, not created.
std::filesystem::path testPath(const std::string& suffix);

std::string settingsText(const FlightSettings& settings);

simtool::Recording fly(const std::string& scenarioText, const FlightSettings& settings = {});

// One of the examples, flown with the default settings.
simtool::Recording flyExample(const std::string& name);

// A frame with the balloon at position (its height above the ground the same), its heading ten
// degrees a frame.
simtool::FrameSample sampleWithBalloon(int frame, simtool::Vec3 position, simtool::Handle balloon);

// A figure flown once over frames (8 N + 1 of them): from above a figure of eight, in height a
// wave with a peak of one frame half-way. Every extreme falls on a frame an eighth of the way on,
// so that the figure flown in nine frames has them all.
simtool::Recording figureFlight(int frames);

// The picture of the recording.
std::string svgOf(const simtool::Recording& recording);

std::vector<std::string> lines(const std::string& text);
size_t occurrences(const std::string& text, const std::string& part);

// The sample of frame number frame (counted from 1).
const simtool::FrameSample& frameAt(const simtool::Recording& recording, int frame);

// Everything up to boarding a balloon spawned ahead of a player at the origin facing heading:
// the spawn key is released before frame 2, and the player boards after frame 11.
std::string boardedBalloonFacing(float heading);
constexpr int framesToBoard = 11;
