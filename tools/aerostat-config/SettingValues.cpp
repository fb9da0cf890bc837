// Sections:
// - Names: keys by the checker's names and labels, gamepad buttons by both controllers' names.
// - Values by kind: numbers, on/off, the spawn key, the gamepad combo.

#include "tools/aerostat-config/SettingValues.h"

#include "config/IniMap.h"
#include "config/KeyNames.h"
#include "config/NumberConversion.h"
#include "config/Settings.h"

#include <array>
#include <vector>

namespace {

// ---- Names ----

// Lower case without spaces: "Num 5", "num5" and "NUM 5" are one name.
std::string comparable(std::string_view name) {
    std::string text;
    for (const char byte : name) {
        if (byte != ' ') {
            text += byte;
        }
    }
    return lowerAscii(text);
}

std::string withoutQuotes(std::string_view label) {
    if (label.size() >= 3 && label.front() == '"' && label.back() == '"') {
        label = label.substr(1, label.size() - 2);
    }
    return std::string(label);
}

// The names in the checker's description of a key, "NAME, words": the name, and the label
// the words give it: "the Enter key" is Enter, "the \";\" key on a US layout" is ;, "either
// Shift key" is Shift, and "5 on the number pad" is Num 5.
std::vector<std::string> namesInDescription(const std::string& description) {
    const std::size_t comma = description.find(", ");
    if (comma == std::string::npos) {
        return {};
    }
    std::vector<std::string> names = {description.substr(0, comma)};
    const std::string_view words = std::string_view(description).substr(comma + 2);
    const std::string_view numberPad = " on the number pad";
    if (words.ends_with(numberPad)) {
        names.push_back("Num " + withoutQuotes(words.substr(0, words.size() - numberPad.size())));
        return names;
    }
    for (const std::string_view start : {"the ", "either "}) {
        const std::size_t keyWord = words.find(" key");
        if (words.starts_with(start) && keyWord != std::string_view::npos) {
            names.push_back(withoutQuotes(words.substr(start.size(), keyWord - start.size())));
        }
    }
    return names;
}

struct PlayStationName {
    const char* name;
    const char* button; // the plug-in's name of the same button
};

const std::array<PlayStationName, 10> playStationNames = {{
    {"Cross", "A"},
    {"Circle", "B"},
    {"Square", "X"},
    {"Triangle", "Y"},
    {"L1", "LB"},
    {"R1", "RB"},
    {"L2", "LT"},
    {"R2", "RT"},
    {"L3", "LS"},
    {"R3", "RS"},
}};

std::string playStationNameList() {
    std::string list;
    for (const PlayStationName& name : playStationNames) {
        list += list.empty() ? "" : ", ";
        list += name.name;
    }
    return list;
}

// ---- Values by kind ----

std::string setTo(const SettingRule& rule, const std::string& value) {
    return std::string(rule.key) + "=" + quoted(value);
}

// The checker's account of a value the plug-in's conversion raises on.
std::string unconverted(const SettingRule& rule, const std::string& value) {
    return std::string(rule.key) + ": " + conversionFailure(rule, value, true) +
           pluginMessage(conversionError(rule, value));
}

ValueToWrite refused(std::string refusal) {
    return {"", std::move(refusal), ""};
}

ValueToWrite number(const SettingRule& rule, const std::string& given) {
    if (!conversionError(rule, given).empty()) {
        return refused(unconverted(rule, given));
    }
    if (floatLength(given) != given.size()) {
        return refused(setTo(rule, given) + " reads as " + formatFloat(stringToFloat(given)) +
                       ": write a plain decimal number");
    }
    return {given, "", rule.numberEffect(stringToFloat(given))};
}

struct OnOffWords {
    const char* on;
    const char* off;
};

const std::array<OnOffWords, 4> onOffWords = {
    {{"true", "false"}, {"on", "off"}, {"yes", "no"}, {"1", "0"}}};

ValueToWrite onOff(const SettingRule& rule, const std::string& given) {
    const std::string word = lowerAscii(given);
    for (const OnOffWords& words : onOffWords) {
        if (word == words.on || word == words.off) {
            return {word == words.on ? "true" : "false", "", ""};
        }
    }
    const std::string reading = readsAsTrue(given)
                                    ? " reads as true: only its first four letters are looked at"
                                    : " reads as false: only true, in lower case, turns it on";
    return refused(setTo(rule, given) + reading +
                   "; set takes true or false, on or off, yes or no, 1 or 0");
}

bool isDecimalInteger(const std::string& text) {
    const std::size_t digits = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    return text.size() > digits &&
           text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// A lone digit is a key code, as in the file; the digit's own key has another code.
std::string digitKeyHint(const std::string& given) {
    if (given.size() != 1 || given[0] < '0' || given[0] > '9') {
        return "";
    }
    return given + " is taken as a key code; the " + given + " key is " +
           std::to_string(static_cast<int>(given[0]));
}

std::string spawnKeyCode(const SettingRule& rule, const std::string& given) {
    if (!conversionError(rule, given).empty()) {
        return unconverted(rule, given);
    }
    const int32_t code = stringToInt(given);
    if (!isKeyCode(code)) {
        const std::string hint = digitKeyHint(given);
        return "key code " + std::to_string(code) + " is not one of the key codes, " +
               keyCodeRange() + ": no key spawns a balloon" + (hint.empty() ? "" : "; " + hint);
    }
    return "";
}

ValueToWrite spawnKey(const SettingRule& rule, const std::string& given) {
    if (isDecimalInteger(given)) {
        const std::string refusal = spawnKeyCode(rule, given);
        if (!refusal.empty()) {
            return refused(refusal);
        }
        return {std::to_string(stringToInt(given)), "", digitKeyHint(given)};
    }
    const int32_t code = keyCodeNamed(given);
    if (code != 0) {
        return {std::to_string(code), "", ""};
    }
    const std::string wanted =
        "a key code from " + keyCodeRange() + " or a key's name such as F6, K, ; or Num 5";
    if (!conversionError(rule, given).empty()) {
        return refused(unconverted(rule, given) + "; nor is it a key's name: write " + wanted);
    }
    return refused(setTo(rule, given) + " reads as " + std::to_string(stringToInt(given)) +
                   ": write " + wanted);
}

// Each name that is a button, by either controller's name, becomes the plug-in's name; the
// plug-in's own reader then says whether the two make a combo.
std::string withPluginNames(std::string_view text) {
    const auto plugInName = [](std::string_view name) {
        const PadButton* button = padButtonNamed(trimmedView(name));
        return button != nullptr ? std::string(button->name) : std::string(name);
    };
    const std::size_t plus = text.find('+');
    if (plus == std::string_view::npos) {
        return std::string(text);
    }
    return plugInName(text.substr(0, plus)) + "+" + plugInName(text.substr(plus + 1));
}

ValueToWrite padCombo(const SettingRule& rule, const std::string& given) {
    if (given.empty()) {
        return {"", "", ""};
    }
    const PadComboReading reading = readPadCombo(withPluginNames(given));
    if (reading.problem == PadComboProblem::unknownName) {
        return refused(setTo(rule, given) + ": the gamepad spawn is " + describePadCombo(reading) +
                       "; or the PlayStation names " + playStationNameList());
    }
    if (reading.problem != PadComboProblem::none) {
        return refused(setTo(rule, given) + ": the gamepad spawn is " + describePadCombo(reading) +
                       "; an empty value turns it off");
    }
    return {std::string(reading.hold->name) + "+" + reading.press->name, "", ""};
}

} // namespace

int32_t keyCodeNamed(std::string_view name) {
    const std::string wanted = comparable(name);
    if (wanted.empty()) {
        return 0;
    }
    for (int32_t code = lowestKeyCode; code <= highestKeyCode; ++code) {
        for (const std::string& known : namesInDescription(describeKeyCode(code))) {
            if (comparable(known) == wanted) {
                return code;
            }
        }
    }
    return 0;
}

const PadButton* padButtonNamed(std::string_view name) {
    const PadButton* button = findPadButton(name);
    if (button != nullptr) {
        return button;
    }
    for (const PlayStationName& other : playStationNames) {
        if (lowerAscii(std::string(name)) == lowerAscii(other.name)) {
            return findPadButton(other.button);
        }
    }
    return nullptr;
}

ValueToWrite valueToWrite(const SettingRule& rule, const std::string& given) {
    const std::string value(trimmedView(given));
    switch (rule.kind) {
    case SettingKind::number:
        return number(rule, value);
    case SettingKind::onOff:
        return onOff(rule, value);
    case SettingKind::keyCode:
        return spawnKey(rule, value);
    case SettingKind::padCombo:
        return padCombo(rule, value);
    }
    return refused(std::string(rule.key) + ": no value of this setting can be set");
}
