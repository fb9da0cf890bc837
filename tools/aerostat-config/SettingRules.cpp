/*
 * Holds a rule for each of the eight settings in two tables, and static_asserts tie each table's
 * order to the settings file's key lists. everyRule is built at compile time as pointers to the
 * five, then the opt-in three. Every lookup walks everyRule in that order: findRule by exact name,
 * resemblingRule by two slips at most, and nearestRule by containment or edit distance. The rest
 * formats values, paths and advice for the findings.
 */
#include "tools/aerostat-config/SettingRules.h"

#include "config/LetterCase.h"
#include "config/NumberConversion.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

std::string formatBool(bool value) {
    return value ? "true" : "false";
}

// A push that never reaches the balloon, or one that goes the wrong way.
std::string resistanceEffect(float resistance) {
    // Non-finite values and 0 both leave Forward with no push; "" means there is no effect worth
    // telling.
    if (!std::isfinite(resistance) || resistance == 0.0f) {
        return "Forward gives the balloon no push; use a finite number other than 0";
    }
    if (resistance < 0.0f) {
        return "Forward pushes the balloon backwards";
    }
    return "";
}

std::string turningEffect(float degreesPerFrame) {
    if (!std::isfinite(degreesPerFrame)) {
        return "the balloon cannot turn normally; use a finite number";
    }
    // NaN and infinities are caught first; then 0 stops turning, and a negative rate swaps the two
    // directions.
    if (degreesPerFrame == 0.0f) {
        return "Rotate Left and Rotate Right do not turn the balloon";
    }
    if (degreesPerFrame < 0.0f) {
        return "Rotate Left turns the balloon right and Rotate Right turns it left";
    }
    return "";
}

std::size_t editDistance(const std::string& from, const std::string& to) {
    // Computes Levenshtein distance in two rows of to.size()+1 cells, swapped after each row, so
    // the answer ends in previous. Each cell takes the cheapest of deleting, inserting or changing
    // one byte; "frotationsped" to "frotationspeed" is 1. It compares bytes with case, so callers
    // lower the case first.
    std::vector<std::size_t> previous(to.size() + 1);
    std::vector<std::size_t> current(to.size() + 1);
    for (std::size_t column = 0; column <= to.size(); ++column) {
        previous[column] = column;
    }
    for (std::size_t row = 1; row <= from.size(); ++row) {
        current[0] = row;
        for (std::size_t column = 1; column <= to.size(); ++column) {
            const std::size_t change = from[row - 1] == to[column - 1] ? 0 : 1;
            current[column] = std::min(
                {previous[column] + 1, current[column - 1] + 1, previous[column - 1] + change});
        }
        std::swap(previous, current);
    }
    return previous[to.size()];
}

} // namespace

// Must list keys in the same order as settingKeys, entry by entry, which the static_assert below
// checks at compile time.
constexpr std::array<SettingRule, settingKeys.size()> settingRules = {{
    {keyVelocityResistance, SettingKind::number, resistanceEffect,
     [](const BalloonSettings& s) { return formatFloat(s.fVelocityResistance); }},
    {keyRotationSpeed, SettingKind::number, turningEffect,
     [](const BalloonSettings& s) { return formatFloat(s.fRotationSpeed); }},
    {keyShowControls, SettingKind::onOff, nullptr,
     [](const BalloonSettings& s) { return formatBool(s.bShowControls); }},
    {keySpawnInBalloon, SettingKind::onOff, nullptr,
     [](const BalloonSettings& s) { return formatBool(s.bSpawnInBalloon); }},
    {keySpawnKey, SettingKind::keyCode, nullptr,
     [](const BalloonSettings& s) { return std::to_string(s.iSpawnKey); }},
}};

constexpr std::array<SettingRule, optInSettingKeys.size()> optInRules = {{
    {keyWriteLog, SettingKind::onOff, nullptr,
     [](const BalloonSettings& s) { return formatBool(s.bWriteLog); }},
    {keyReloadOnChange, SettingKind::onOff, nullptr,
     [](const BalloonSettings& s) { return formatBool(s.bReloadOnChange); }},
    {keyPadSpawnCombo, SettingKind::padCombo, nullptr,
     [](const BalloonSettings& s) { return quoted(s.sPadSpawnCombo); }},
}};

// The rules name no key of their own: they follow the settings file's lists.
constexpr bool followKeys(std::span<const SettingRule> rules, std::span<const char* const> keys) {
    // Is constexpr so the static_asserts can run it; keys compare by text, not by pointer.
    if (rules.size() != keys.size()) {
        return false;
    }
    for (std::size_t at = 0; at < keys.size(); ++at) {
        if (std::string_view(rules[at].key) != keys[at]) {
            return false;
        }
    }
    return true;
}
static_assert(followKeys(settingRules, settingKeys));
static_assert(followKeys(optInRules, optInSettingKeys));

using EveryRule = std::remove_const_t<decltype(everyRule)>;

// Fills the array in order, the five then the three; its size is the sum of both tables, so each
// slot gets a pointer into them.
constexpr EveryRule everyRule = [] {
    EveryRule rules{};
    std::size_t at = 0;
    for (const SettingRule& rule : settingRules) {
        rules[at++] = &rule;
    }
    for (const SettingRule& rule : optInRules) {
        rules[at++] = &rule;
    }
    return rules;
}();

namespace {

// The first rule of the eight, the five first, that the key matches; nullptr for none.
const SettingRule* firstRule(const std::string& key,
                             bool (*matches)(const std::string& key, const SettingRule& rule)) {
    // Because of everyRule's order, one of the five wins over an opt-in setting when both match.
    for (const SettingRule* rule : everyRule) {
        if (matches(key, *rule)) {
            return rule;
        }
    }
    return nullptr;
}

} // namespace

const SettingRule* findRule(const std::string& key) {
    return firstRule(
        key, [](const std::string& name, const SettingRule& rule) { return name == rule.key; });
}

const SettingRule* resemblingRule(const std::string& key) {
    // Returns the first resembling rule in order, not the closest.
    return firstRule(key, [](const std::string& name, const SettingRule& rule) {
        return resembles(name, rule.key);
    });
}

const SettingRule& nearestRule(const std::string& key) {
    // A name of hundreds of bytes is no slip: its start is enough to measure by.
    constexpr std::size_t measured = 64;
    const std::string name = lowerAscii(key.substr(0, measured));
    const SettingRule* nearest = &settingRules.front();
    std::size_t nearestDistance = std::string::npos;
    for (const SettingRule* rule : everyRule) {
        const std::string ruleName = lowerAscii(rule->key);
        // An empty key is found in every name, so it is kept out of the containment test and
        // ranked by edit distance alone.
        const bool holds = !name.empty() && (ruleName.find(name) != std::string::npos ||
                                             name.find(ruleName) != std::string::npos);
        // Among the names that hold it, the one with the fewest letters besides.
        const std::size_t distance =
            holds ? std::max(name.size(), ruleName.size()) - std::min(name.size(), ruleName.size())
                  : measured + editDistance(name, ruleName);
        // Strict less-than keeps the earlier rule on a tie; since the search starts from npos, the
        // first rule always replaces the front() placeholder.
        if (distance < nearestDistance) {
            nearest = rule;
            nearestDistance = distance;
        }
    }
    return *nearest;
}

std::string conversionError(const SettingRule& rule, const std::string& text) {
    // Only numbers and key codes are converted, and the result is dropped: only the exception's
    // message matters.
    try {
        if (rule.kind == SettingKind::number) {
            static_cast<void>(stringToFloat(text));
        } else if (rule.kind == SettingKind::keyCode) {
            static_cast<void>(stringToInt(text));
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

std::string valueRead(const SettingRule& rule) {
    return settingsDocument.get(settingsSectionName).get(rule.key);
}

std::string formatFloat(float value) {
    std::array<char, 32> text{};
    char* const end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    std::string shown(text.data(), end);
    // Only a plain integer gets ".0": "2" becomes "2.0", while "1e+20", "inf" and "nan" hold other
    // characters and stay as they are.
    if (shown.find_first_not_of("-0123456789") == std::string::npos) {
        shown += ".0";
    }
    return shown;
}

std::string defaultText(const SettingRule& rule) {
    // Formats a default-constructed BalloonSettings, so each default is that of its member's
    // initializer.
    return rule.format(BalloonSettings{});
}

std::string settingInQuotes(const SettingRule& rule, const std::string& value) {
    return std::string(rule.key) + "=" + quoted(value);
}

std::string shownText(const std::string& text) {
    return escapedBytes(text, true);
}

std::string shownName(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return shownText(std::string(text.begin(), text.end()));
}

std::string quotedName(const std::filesystem::path& path) {
    return inQuotes(shownName(path));
}

std::string lowerName(const std::filesystem::path& path) {
    return lowerAscii(shownName(path.filename()));
}

bool resembles(const std::string& name, const std::string& meant) {
    constexpr std::size_t nearMiss = 2;
    // Each slip changes the length by one at most; a far longer name is no slip, and measuring
    // its distance would take time in proportion to its length.
    const auto [shorter, longer] = std::minmax(name.size(), meant.size());
    // Example: a 20-letter name against a 14-letter key differs by 6, more than 2, and is turned
    // down without the quadratic editDistance.
    if (longer - shorter > nearMiss) {
        return false;
    }
    return editDistance(lowerAscii(name), lowerAscii(meant)) <= nearMiss;
}

std::string didYouMean(const std::string& name, const std::string& meant) {
    // A name equal to meant apart from letter case gets the remark on case.
    const bool caseOnly = lowerAscii(name) == lowerAscii(meant);
    return " (did you mean " + meant + "?" + (caseOnly ? " Names are case-sensitive." : "") + ")";
}

std::string commentHint(const std::string& text) {
    return text.starts_with('#') || text.starts_with("//") ? " (only \";\" starts a comment)" : "";
}
