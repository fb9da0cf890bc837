#pragma once

// A small stand-in for the game, enough for whole balloon sessions: the player, the vehicles the
// plug-in creates, their blips and prompts, the balloon model's loading and the controls held.
// It answers through a scripted world, so a driver changes the game between frames by changing
// this record. It needs only the simulated host: the Windows replay can use it as well.

#include "sim/ScriptedWorld.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

struct GamePoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct GameVehicle {
    uint32_t model = 0;
    GamePoint position;
    GamePoint rotation; // degrees; z is the heading
    GamePoint velocity;
    float height = 0.0f; // above the ground
};

struct GamePrompt {
    uint32_t control = 0;
    std::string label;
    bool visible = false;
    bool enabled = false;
};

struct BalloonGame {
    int32_t player = 7;
    GamePoint playerPosition = {100.0f, 200.0f, 10.0f}; // while not in a vehicle
    GamePoint playerFacing = {1.0f, 0.0f, 0.0f};
    float playerHeading = 90.0f;
    int32_t playerVehicle = 0;
    std::set<uint32_t> heldControls;
    std::set<uint32_t> justPressedControls; // pressed in this frame; the driver clears them
    bool usingKeyboardAndMouse = true;

    int modelRequestsToLoad = 2; // after a release the model has to be loaded again
    int modelRequests = 0;
    bool modelLoaded = false;
    int modelReleases = 0;

    std::map<int32_t, GameVehicle> vehicles;
    std::map<int32_t, int32_t> blips; // blip, the entity it marks
    std::map<int32_t, GamePrompt> prompts;
    int32_t nextHandle = 1000;
    std::deque<std::string> texts; // game-owned strings
};

// Makes the world answer as the game would.
void playBalloonGame(sim::ScriptedWorld& world, BalloonGame& game);
