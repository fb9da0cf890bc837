#pragma once

// The balloon's per-pass upkeep: steering while the player is aboard, the blip, the prompts,
// and the deletion of a balloon the player has left far behind.

#include "host/GameTypes.h"

#include <cstdint>

// Nothing is steered at or below this height above the ground.
constexpr float heightGate = 0.125f;

// Squared player-to-balloon distance (about 173.2 units) beyond which the balloon is deleted.
constexpr float cleanupDistanceSquared = 30000.0f;

// A heading that passes beyond a bound is set to the wrap value across from it.
constexpr float headingUpperBound = 180.0f;
constexpr float headingLowerBound = -180.0f;
constexpr float headingAfterUpperWrap = -179.9f;
constexpr float headingAfterLowerWrap = 179.9f;

// The axis order in which the balloon's rotation is read and written.
constexpr int32_t rotationOrder = 2;

void balloonFrame();

float squaredDistance(float x1, float y1, float z1, float x2, float y2, float z2);
void applyVelocity(Handle entity, float x, float y, float z);
void applyRotation(Handle entity, float x, float y, float z); // degrees
