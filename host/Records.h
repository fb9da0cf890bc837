#pragma once

#include "host/GameTypes.h"

#include <cstdint>
#include <optional>
#include <string>

// The gamepad spawn: hold one control, then press the other. Both are the game's control hashes;
// 0 in both means the gamepad spawn is off.
struct PadCombo {
    uint32_t holdControl = 0;
    uint32_t pressControl = 0;
    bool operator==(const PadCombo&) const = default;
};

// The configured settings, named after their INI keys, and the working values the balloon code
// reads. The configured fields start at their built-in defaults.
struct BalloonSettings {
    float fVelocityResistance = 65.0f;
    bool bShowControls = true;
    int32_t iSpawnKey = 186; // VK_OEM_1, the ";" key on a US layout
    float fRotationSpeed = 0.45f;
    bool bSpawnInBalloon = false;

    // Opt-in, off by default. None of them can stop the loader.
    bool bWriteLog = false;       // Aerostat.log beside the settings file
    bool bReloadOnChange = false; // the file is loaded again when it changes
    std::string sPadSpawnCombo;   // "RB+A": hold RB, press A; empty is off

    float velocityResistance = 0.0f;
    float rotationSpeed = 0.0f; // degrees per pass
    float descendStep = 0.0f;
    PadCombo padSpawnCombo; // off unless sPadSpawnCombo names two buttons

    // A reloaded bShowControls that differs from the one in force waits here for the next spawn:
    // the prompts of a balloon already made keep the setting they were made under.
    std::optional<bool> showControlsAtNextSpawn;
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

// Derives the working values from the loaded settings; called after every load, before the next
// pass.
void applyWorkingValues();

// Puts a reloaded bShowControls in force; the spawner calls it before it disposes of the earlier
// balloon's prompts and makes the new ones.
void adoptSettingsForNewBalloon();
