/*
 * Turns the current settings, and any failure in loading them, into text for the log and the
 * settings checker. settingTexts writes one "key=value" line per entry of settingFormats, and
 * settingChanges compares two such sets line by line. loadProblemText reports a failed load from
 * its SettingsLoad and the value still held in settingsDocument, through settingProblemText, which
 * quotes that value escaped and says why it did not convert.
 */
#include "config/SettingsText.h"

#include "config/KeyNames.h"
#include "config/PadButtons.h"
#include "config/SettingsFile.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

std::string onOffText(bool on) {
    return on ? "true" : "false";
}

// For example "75 (K, the K key)".
std::string spawnKeyText(int32_t code) {
    return std::to_string(code) + " (" + describeSpawnKey(code) + ")";
}

std::string padComboText(const std::string& combo) {
    return combo + " (" + describePadCombo(readPadCombo(combo)) + ")";
}

struct SettingFormat {
    const char* key;
    std::string (*value)(const BalloonSettings& settings);
};

// In the order of the file's two key lists: the five, then the three.
constexpr SettingFormat settingFormats[] = {
    {keyVelocityResistance,
     [](const BalloonSettings& s) { return floatText(s.fVelocityResistance); }},
    {keyRotationSpeed, [](const BalloonSettings& s) { return floatText(s.fRotationSpeed); }},
    {keyShowControls, [](const BalloonSettings& s) { return onOffText(s.bShowControls); }},
    {keySpawnInBalloon, [](const BalloonSettings& s) { return onOffText(s.bSpawnInBalloon); }},
    {keySpawnKey, [](const BalloonSettings& s) { return spawnKeyText(s.iSpawnKey); }},
    {keyWriteLog, [](const BalloonSettings& s) { return onOffText(s.bWriteLog); }},
    {keyReloadOnChange, [](const BalloonSettings& s) { return onOffText(s.bReloadOnChange); }},
    {keyPadSpawnCombo, [](const BalloonSettings& s) { return padComboText(s.sPadSpawnCombo); }},
};

// The failing setting and every one the loader would have read after it.
std::vector<std::string> keysLeftAtDefault(const char* failedKey) {
    // Once the failing key is met the list is non-empty, so every later key joins it: a failure at
    // fRotationSpeed gives it and the three after it. A key not among the five gives an empty
    // list.
    std::vector<std::string> keys;
    for (const char* key : settingKeys) {
        if (!keys.empty() || std::strcmp(key, failedKey) == 0) {
            keys.emplace_back(key);
        }
    }
    return keys;
}

} // namespace

std::string floatText(float value) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same float, ignoring the locale:
    // 0.5f gives "0.5".
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::vector<SettingChange> settingChanges(const BalloonSettings& before,
                                          const BalloonSettings& now) {
    const SettingTexts was = settingTexts(before);
    const SettingTexts is = settingTexts(now);
    std::vector<SettingChange> changes;
    for (std::size_t at = 0; at < is.size(); ++at) {
        if (is[at] != was[at]) {
            // The old value follows the first "=", which no key holds: fRotationSpeed going from 1
            // to 2 gives "fRotationSpeed=2" with "1".
            changes.push_back({is[at], was[at].substr(was[at].find('=') + 1)});
        }
    }
    return changes;
}

std::string listOfKeys(const std::vector<std::string>& keys) {
    std::string list;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        if (at > 0) {
            // Gives "a", "a and b", "a, b and c".
            list += at + 1 == keys.size() ? " and " : ", ";
        }
        list += keys[at];
    }
    return list;
}

SettingTexts settingTexts(const BalloonSettings& settings) {
    static_assert(std::size(settingFormats) == std::tuple_size_v<SettingTexts>);
    SettingTexts texts;
    for (std::size_t at = 0; at < texts.size(); ++at) {
        const SettingFormat& format = settingFormats[at];
        texts[at] = std::string(format.key) + "=" + format.value(settings);
    }
    return texts;
}

std::string loadProblemText(const SettingsLoad& load) {
    if (load.error.empty()) {
        return "";
    }
    if (load.failedKey == nullptr) {
        return load.error + "; every setting keeps its default";
    }
    const std::vector<std::string> kept = keysLeftAtDefault(load.failedKey);
    // The value is looked up again in settingsDocument, so this must run before another load
    // replaces that document.
    return settingProblemText(load.failedKey, settingValueIn(settingsDocument, load.failedKey),
                              load.error) +
           "; " + listOfKeys(kept) +
           (kept.size() == 1 ? " keeps its default" : " keep their defaults");
}

std::string sectionHeader() {
    return std::string("[") + settingsSectionName + "]";
}

// Appended rather than written as "\"" + text, which GCC 12 at -O3 warns about wrongly.
std::string inQuotes(std::string_view text) {
    std::string shown = "\"";
    shown += text;
    shown += '"';
    return shown;
}

std::string escapedBytes(std::string_view text, bool keepNonAscii) {
    const char* const hexDigits = "0123456789ABCDEF";
    std::string shown;
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        // A tab shows as \x09; bytes above 0x7F are escaped too unless kept.
        if (code < 0x20 || code == 0x7F || (code > 0x7F && !keepNonAscii)) {
            shown += "\\x";
            shown += hexDigits[code >> 4];
            shown += hexDigits[code & 0x0F];
        } else {
            shown += byte;
        }
    }
    return shown;
}

std::string quoted(const std::string& text) {
    // Enough to recognise a value; a value of megabytes would bury the report.
    constexpr std::size_t bytesShown = 60;
    if (text.size() <= bytesShown) {
        return inQuotes(escapedBytes(text, false));
    }
    // A 100-byte value shows as its first 60 bytes with "..." inside the quotes, then " (100
    // bytes)".
    return inQuotes(escapedBytes(text.substr(0, bytesShown), false) + "...") + " (" +
           std::to_string(text.size()) + " bytes)";
}

std::string pluginMessage(std::string_view error) {
    return " (the plug-in's message: " + inQuotes(error) + ")";
}

std::string conversionFailureText(std::string_view key, const std::string* value,
                                  std::string_view error) {
    if (value == nullptr) {
        return "the key is missing from " + sectionHeader();
    }
    if (value->empty()) {
        return "the value is empty";
    }
    // Recognised by message text, which both stof and stoi out-of-range messages contain;
    // iSpawnKey gets its own wording.
    if (error.find("out of range") != std::string_view::npos) {
        return quoted(*value) + " is out of range: " +
               (key == keySpawnKey ? "far beyond any key code"
                                   : "too large, or too close to 0, for the plug-in to hold");
    }
    return quoted(*value) + " is not a number";
}

std::string settingProblemText(std::string_view key, const std::string* value,
                               std::string_view error) {
    // For example: fRotationSpeed: "abc" is not a number (the plug-in's message: "invalid stof
    // argument").
    return std::string(key) + ": " + conversionFailureText(key, value, error) +
           pluginMessage(error);
}
