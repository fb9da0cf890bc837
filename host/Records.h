#pragma once

#include "host/GameTypes.h"

#include <cstdint>

// The five configured settings, named after their INI keys, and the three working values the
// balloon code reads. The configured fields start at their built-in defaults.
struct BalloonSettings {
    float fVelocityResistance = 65.0f;
    bool bShowControls = true;
    int32_t iSpawnKey = 186; // VK_OEM_1, the ";" key on a US layout
    float fRotationSpeed = 0.45f;
    bool bSpawnInBalloon = false;

    float velocityResistance = 0.0f;
    float rotationSpeed = 0.0f; // degrees per pass
    float descendStep = 0.0f;
};

// Everything the script knows about the game between passes: only handles and the player's
// last position. A new spawn overwrites the handles.
struct BalloonSession {
    Handle player = 0;
    Vector3 playerPos;
    Handle balloon = 0;
    Handle blip = 0;
    Handle promptAscend = 0;
    Handle promptDescend = 0;
    Handle promptForward = 0;
    Handle promptRotateLeft = 0;
    Handle promptRotateRight = 0;
};

extern BalloonSettings balloonSettings;
extern BalloonSession balloonSession;

// The descent step is fixed; no setting changes it.
constexpr float descendStepPerPass = 0.015f;

// Copies the loaded settings into the working values; called once, before the first pass.
void applyWorkingValues();
