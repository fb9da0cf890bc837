#pragma once

// The settings in words, as the plug-in's log shows them, and the words for a value the loader
// cannot convert, which the log and the settings checker share.

#include "config/Settings.h"
#include "host/Records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// "65", "0.45", "-1e-05": the shortest text that reads back as the same float, in any locale.
std::string floatText(float value);

// One "key=value" text for each of the eight settings, the five first and then the three opt-in
// ones, in the order of the settings file's key lists; the spawn key and the gamepad combo are
// followed by what they mean.
using SettingTexts = std::array<std::string, 8>;
SettingTexts settingTexts(const BalloonSettings& settings);

// A setting whose text differs between two sets of settings: its "key=value" text now, and the
// value it had before ("fRotationSpeed=1.5" and "0.45").
struct SettingChange {
    std::string now;
    std::string before;
};

// The settings whose texts differ, in the order of settingTexts.
std::vector<SettingChange> settingChanges(const BalloonSettings& before,
                                          const BalloonSettings& now);

// "a, b and c", as a sentence lists the keys.
std::string listOfKeys(const std::vector<std::string>& keys);

// What stopped the loader, in the settings checker's words with the plug-in's own message after
// them, and which settings kept their defaults because of it: "fRotationSpeed: \"abc\" is not a
// number (the plug-in's message: \"invalid stof argument\"); fRotationSpeed, bShowControls,
// bSpawnInBalloon and iSpawnKey keep their defaults". The value is the one the load left in
// settingsDocument. Empty when nothing stopped it.
std::string loadProblemText(const SettingsLoad& load);

// ---- A value in words ----

// The settings section's header as players write it: "[HotAirBalloonSettings]".
std::string sectionHeader();

// Control bytes, and bytes from 0x80 up unless kept, as \xNN, so any byte prints the same
// everywhere.
std::string escapedBytes(std::string_view text, bool keepNonAscii);

// The text between double quotes, as it is.
std::string inQuotes(std::string_view text);

// Quoted and escaped. A long text is cut after its first bytes, with its length after it.
std::string quoted(const std::string& text);

// The plug-in's own message, to follow a failure in words: " (the plug-in's message: \"...\")".
std::string pluginMessage(std::string_view error);

// Why a setting's conversion raised error on its value, in words: "\"abc\" is not a number",
// "the value is empty", "the key is missing from [HotAirBalloonSettings]" (value is nullptr when
// the key is not in the section), "\"1e60\" is out of range: ...".
std::string conversionFailureText(std::string_view key, const std::string* value,
                                  std::string_view error);

// The same after the key, with the plug-in's message after it: "fRotationSpeed: \"abc\" is not a
// number (the plug-in's message: \"invalid stof argument\")".
std::string settingProblemText(std::string_view key, const std::string* value,
                               std::string_view error);
