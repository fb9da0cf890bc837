#pragma once

// What a release of the spawn key does: replaces any earlier balloon with a new one beside (or
// under) the player, with its map blip and its control prompts.

#include "host/GameTypes.h"

#include <cstdint>

constexpr uint32_t balloonModel = 0x5EB0BAE0;

// How far ahead of the player, along the player's facing, a new balloon stands.
constexpr float spawnDistance = 3.0f;

// True when a new balloon was made; false when the earlier one survived its delete, which leaves
// everything as it was.
bool spawnBalloon();

// A new balloon vehicle at the point given, facing the heading given (degrees).
Handle createBalloonVehicle(float x, float y, float z, float heading);

// The session's balloon, as the game sees it; shared with the flight control.
bool balloonExists();

// Deletes the session's balloon. The game may rewrite the handle it is given.
void deleteBalloon();

// Removes the session's blip. The game may rewrite the handle it is given.
void removeBalloonBlip();
