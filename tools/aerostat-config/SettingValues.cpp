#include "tools/aerostat-config/SettingValues.h"

#include "config/IniMap.h"
#include "config/KeyNames.h"
#include "config/LetterCase.h"
#include "config/NumberConversion.h"
#include "config/PadButtons.h"
#include "tools/aerostat-config/PlayerNames.h"
#include "tools/aerostat-config/ValueAccount.h"

#include <array>
#include <initializer_list>

namespace {

// The player's value in the plug-in's spelling, as the checker is to judge it.
struct Spelling {
    std::string value; // in the plug-in's spelling; the value as given when set does not take it
    bool taken;        // a spelling set takes
    std::string note;  // how set read it, where that may surprise: "R1 is RB; ..."
};

struct OnOffWords {
    const char* on;
    const char* off;
};

const std::array<OnOffWords, 4> onOffWords = {
    {{"true", "false"}, {"on", "off"}, {"yes", "no"}, {"1", "0"}}};

Spelling onOff(const std::string& value) {
    const std::string word = lowerAscii(value);
    for (const OnOffWords& words : onOffWords) {
        if (word == words.on || word == words.off) {
            return {word == words.on ? "true" : "false", true, ""};
        }
    }
    return {value, false, ""};
}

// A lone digit is a key code, as in the file; the digit's own key has another code.
std::string digitKeyHint(const std::string& value) {
    if (value.size() != 1 || value[0] < '0' || value[0] > '9') {
        return "";
    }
    return value + " is taken as a key code; the " + value + " key is " +
           std::to_string(static_cast<int>(value[0]));
}

// A value the plug-in converts is a key code, judged as written; any other may be a key's name.
Spelling spawnKey(const SettingRule& rule, const std::string& value) {
    if (conversionError(rule, value).empty()) {
        return {value, true, digitKeyHint(value)};
    }
    const int32_t code = keyCodeOfName(value);
    return code != 0 ? Spelling{std::to_string(code), true, ""} : Spelling{value, false, ""};
}

Spelling padCombo(const std::string& value) {
    const PlayStationCombo meant = fromPlayStationNames(value);
    const PadComboReading reading = readPadCombo(meant.combo);
    if (reading.problem == PadComboProblem::empty) {
        return {"", true, ""};
    }
    if (reading.problem != PadComboProblem::none) {
        return {meant.combo, false, meant.names};
    }
    return {std::string(reading.hold->name) + "+" + reading.press->name, true, meant.names};
}

Spelling spellingOf(const SettingRule& rule, const std::string& value) {
    switch (rule.kind) {
    case SettingKind::number:
        return {value, true, ""};
    case SettingKind::onOff:
        return onOff(value);
    case SettingKind::keyCode:
        return spawnKey(rule, value);
    case SettingKind::padCombo:
        return padCombo(value);
    }
    return {value, false, ""};
}

// For a spelling set does not take: what it does take.
std::string whatSetTakes(const SettingRule& rule, const std::string& value) {
    switch (rule.kind) {
    case SettingKind::number:
        return "";
    case SettingKind::onOff:
        return "set takes true or false, on or off, yes or no, 1 or 0";
    case SettingKind::keyCode:
        return "set takes a key code from " + keyCodeRange() +
               " or a key's name such as F6, K, ; or Num 5";
    case SettingKind::padCombo:
        return readPadCombo(value).problem == PadComboProblem::unknownName
                   ? "set takes the PlayStation names too: " + playStationNameList()
                   : "an empty value turns it off";
    }
    return "";
}

std::string joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!part.empty()) {
            text += (text.empty() ? "" : "; ") + part;
        }
    }
    return text;
}

} // namespace

ValueToWrite valueToWrite(const SettingRule& rule, const std::string& given) {
    const std::string value(trimmedView(given));
    const Spelling spelled = spellingOf(rule, value);
    std::string refusal = whyNotAsWritten(rule, spelled.value);
    const std::string notes = notesOnValue(rule, spelled.value);
    // The checker notes a spawn key only when no key sends it, which set does not write.
    if (refusal.empty() && (!spelled.taken || rule.kind == SettingKind::keyCode)) {
        refusal = notes;
    }
    if (!refusal.empty() || !spelled.taken) {
        const std::string takes = spelled.taken ? "" : whatSetTakes(rule, spelled.value);
        if (refusal.empty()) {
            return {"", settingInQuotes(rule, value) + ": " + takes, ""};
        }
        return {"", joined({refusal, spelled.note, takes}), ""};
    }
    const std::string written = rule.kind == SettingKind::keyCode
                                    ? std::to_string(stringToInt(spelled.value))
                                    : spelled.value;
    return {written, "", joined({spelled.note, notes})};
}
