#pragma once

// The settings in words, as the plug-in's log shows them.

#include "config/Settings.h"
#include "host/Records.h"

#include <array>
#include <string>
#include <vector>

// "65", "0.45", "-1e-05": the shortest text that reads back as the same float, in any locale.
std::string floatText(float value);

// One "key=value" text for each of the eight settings, the five first and then the three opt-in
// ones, in the order of the settings file's key lists; the spawn key and the gamepad combo are
// followed by what they mean.
using SettingTexts = std::array<std::string, 8>;
SettingTexts settingTexts(const BalloonSettings& settings);

// "a, b and c", as a sentence lists the keys.
std::string listOfKeys(const std::vector<std::string>& keys);

// What stopped the loader, and which settings kept their defaults because of it:
// "fRotationSpeed: invalid stof argument; fRotationSpeed, bShowControls, bSpawnInBalloon and
// iSpawnKey keep their defaults". Empty when nothing stopped it.
std::string loadProblemText(const SettingsLoad& load);
