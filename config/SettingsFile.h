#pragma once

// The settings file as players write it: its name, looked for in the game's folder, its one
// section, the keys of the five settings in the order the loader reads them, and the keys of the
// three opt-in settings. The loader and the players' settings checker both take the names from
// here.

#include <array>

constexpr const char* settingsFileName = "BalloonConfig.ini";
constexpr const char* settingsSectionName = "HotAirBalloonSettings";

constexpr const char* keyVelocityResistance = "fVelocityResistance";
constexpr const char* keyRotationSpeed = "fRotationSpeed";
constexpr const char* keyShowControls = "bShowControls";
constexpr const char* keySpawnInBalloon = "bSpawnInBalloon";
constexpr const char* keySpawnKey = "iSpawnKey";

// The loader stops at the first of these whose value does not convert.
constexpr std::array<const char*, 5> settingKeys = {
    keyVelocityResistance, keyRotationSpeed, keyShowControls, keySpawnInBalloon, keySpawnKey,
};

constexpr const char* keyWriteLog = "bWriteLog";
constexpr const char* keyReloadOnChange = "bReloadOnChange";
constexpr const char* keyPadSpawnCombo = "sPadSpawnCombo";

// Opt-in settings: none of them can raise an error, and they are read whatever the five do.
constexpr std::array<const char*, 3> optInSettingKeys = {
    keyWriteLog,
    keyReloadOnChange,
    keyPadSpawnCombo,
};
