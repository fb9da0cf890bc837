#pragma once

// The eight settings as the checker knows them: their kinds, how each is shown, what a value
// does in flight, and the wording shared by every finding.

#include "config/SettingsFile.h"
#include "config/SettingsText.h"
#include "host/Records.h"

#include <array>
#include <filesystem>
#include <string>

enum class SettingKind { number, onOff, keyCode, padCombo };

struct SettingRule {
    const char* key;
    SettingKind kind;
    std::string (*numberEffect)(float value); // for numbers: what the value does in flight
    std::string (*format)(const BalloonSettings& settings);
};

// One for each of the five, in the loader's order: it stops at the first setting that does not
// convert.
extern const std::array<SettingRule, settingKeys.size()> settingRules;

// One for each opt-in setting, in the file's order. The loader reads them before the five, so a
// value among the five that does not convert leaves them read; none of them can stop it.
extern const std::array<SettingRule, optInSettingKeys.size()> optInRules;

// All eight in the file's order: the five, then the opt-in three.
extern const std::array<const SettingRule*, settingKeys.size() + optInSettingKeys.size()> everyRule;

// The rule of a key, or nullptr for a key that is no setting.
const SettingRule* findRule(const std::string& key);

// The rule of the setting a misspelt key most likely meant, or nullptr.
const SettingRule* resemblingRule(const std::string& key);

// The setting whose name comes nearest the key's, however far: one whose name holds the key (or
// that the key holds), letter case aside, the fewest other letters first; else the one the
// fewest changes of letters make of it.
const SettingRule& nearestRule(const std::string& key);

// The message of the error the loader's conversion raises for this text, or "" when the text
// converts (on/off settings always do).
std::string conversionError(const SettingRule& rule, const std::string& text);

// The value the plug-in read for a setting: an empty one when its key or section is missing.
std::string valueRead(const SettingRule& rule);

// A float as the report shows it: the shortest text that reads back the same, "2.0" for 2.
std::string formatFloat(float value);

// The setting's built-in default as the report shows it: "0.45", "true", "186".
std::string defaultText(const SettingRule& rule);

// The setting with a value, as the findings show what a line says: "fRotationSpeed=\"0,9\"".
std::string settingInQuotes(const SettingRule& rule, const std::string& value);

// ---- Wording ----
// The section's header, quoting and the plug-in's message are the log's: config/SettingsText.h.

// UTF-8 text as it stands, with control bytes as \xNN, so that no byte can move the cursor.
std::string shownText(const std::string& text);

// A file's path as UTF-8 text, with control bytes as \xNN: names are shown as the player sees
// them in Explorer, in any script.
std::string shownName(const std::filesystem::path& path);

// The same in double quotes.
std::string quotedName(const std::filesystem::path& path);

// The last part of a path ("BalloonConfig.ini", or ".ini" for an extension) as shown, in lower
// case, so that names compare as Windows compares them.
std::string lowerName(const std::filesystem::path& path);

// A name a player most likely meant as the other: two typing slips at most, letter case aside.
bool resembles(const std::string& name, const std::string& meant);

// " (did you mean MEANT?)", noting when only the letter case differs.
std::string didYouMean(const std::string& name, const std::string& meant);

// A hint for players used to other formats, who write "#" or "//" comments; "" for other text.
std::string commentHint(const std::string& text);
