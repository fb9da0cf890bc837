#pragma once

#include <cstdint>

// A game object (character, vehicle, blip, prompt) as the game names it; 0 is none.
using Handle = int32_t;

// World positions, velocities, directions and rotations (degrees) alike.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
