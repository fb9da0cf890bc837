#pragma once

// A scenario: what the player does, one command a line, read whole before anything runs.

#include "tools/aerostat-sim/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace simtool {

enum class Control { ascend, descend, forward, rotateLeft, rotateRight };

enum class StepKind {
    placePlayer, // put the player somewhere, optionally facing a new way
    pressKey,    // a key goes down and up before the next frame
    board,       // the player gets into the balloon
    leave,       // the player gets out of it
    runFrames,   // frames pass with some controls held (none for a plain wait)
    walk,        // frames pass with the player walking
    setSetting,  // the settings file is edited, as a player edits it while the game runs
    padCombo,    // a gamepad button is held and another pressed for the next frame
};

// One command. Only the fields of its kind mean anything.
struct Step {
    StepKind kind = StepKind::runFrames;
    int line = 0;
    Vec3 position;                // placePlayer
    std::optional<float> heading; // placePlayer, degrees
    uint32_t key = 0;             // pressKey
    std::vector<Control> held;    // runFrames
    int frames = 0;               // runFrames, walk
    float direction = 0.0f;       // walk: a heading, degrees
    float speed = 0.0f;           // walk: units per second
    std::string settingKey;       // setSetting: one of the eight keys, spelt as in the file
    std::string settingValue;     // setSetting: may be empty
    uint32_t padHold = 0;         // padCombo: the game's control of the button held
    uint32_t padPress = 0;        // padCombo: the game's control of the button pressed
};

struct Scenario {
    std::string fileName; // as the user named it, printable, for messages and the picture
    std::vector<Step> steps;
};

// A scenario that cannot be read; the message names the file and, where there is one, the line.
class ScenarioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr int maxFrameCount = 1000000; // about nine hours of game time at 30 frames a second
constexpr uint32_t maxKeyCode = 255;

// Both throw ScenarioError. The text may start with a UTF-8 byte-order mark.
Scenario parseScenario(std::string_view text, const std::string& fileName);
Scenario loadScenario(const std::filesystem::path& file);

} // namespace simtool
