#include "tools/aerostat-config/PlayerNames.h"

#include "config/IniMap.h"
#include "config/KeyNames.h"
#include "config/LetterCase.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// ---- Keys ----

// A name as compared: lower case, without spaces, so "Num 5" is "num5".
std::string nameKey(std::string_view name) {
    std::string key;
    for (const char byte : name) {
        if (byte != ' ') {
            key += byte;
        }
    }
    return lowerAscii(key);
}

std::string withoutQuotes(std::string_view label) {
    if (label.size() >= 3 && label.front() == '"' && label.back() == '"') {
        label = label.substr(1, label.size() - 2);
    }
    return std::string(label);
}

// The names the key table gives a key, "NAME, words": the name, and the label the words give
// it: "F6" in "F6, the F6 key", "OEM_1" and ";" in "OEM_1, the \";\" key on a US layout", "SHIFT"
// and "Shift" in "SHIFT, either Shift key", "NUMPAD5" and "Num 5" in "NUMPAD5, 5 on the number
// pad", "MULTIPLY" and "Num *" in "MULTIPLY, \"*\" on the number pad".
std::vector<std::string> namesOfKey(int32_t code) {
    const std::string description = describeKeyCode(code);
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
    const std::size_t keyWord = words.find(" key");
    for (const std::string_view start : {"the ", "either "}) {
        if (words.starts_with(start) && keyWord != std::string_view::npos) {
            names.push_back(withoutQuotes(words.substr(start.size(), keyWord - start.size())));
        }
    }
    return names;
}

// ---- PlayStation buttons ----

struct PlayStationName {
    const char* name;
    const char* button; // the plug-in's name for it
    bool faceButton;    // named by its shape, as "PlayStation Cross"
};

constexpr std::array<PlayStationName, 10> playStationNames = {{
    {"Cross", "A", true},
    {"Circle", "B", true},
    {"Square", "X", true},
    {"Triangle", "Y", true},
    {"L1", "LB", false},
    {"R1", "RB", false},
    {"L2", "LT", false},
    {"R2", "RT", false},
    {"L3", "LS", false},
    {"R3", "RS", false},
}};

const PlayStationName* findPlayStationName(std::string_view name) {
    for (const PlayStationName& entry : playStationNames) {
        if (nameKey(name) == nameKey(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// The names between the "+" signs, trimmed.
std::vector<std::string_view> comboParts(std::string_view combo) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t plus = combo.find('+', start);
        parts.push_back(trimmedView(combo.substr(start, plus - start)));
        if (plus == std::string_view::npos) {
            return parts;
        }
        start = plus + 1;
    }
}

} // namespace

int32_t keyCodeOfName(std::string_view name) {
    const std::string wanted = nameKey(trimmedView(name));
    if (wanted.empty()) {
        return 0;
    }
    for (int32_t code = lowestKeyCode; code <= highestKeyCode; ++code) {
        for (const std::string& known : namesOfKey(code)) {
            if (nameKey(known) == wanted) {
                return code;
            }
        }
    }
    return 0;
}

// An X beside PlayStation names is taken for Cross, as PlayStation players call it.
PlayStationCombo fromPlayStationNames(std::string_view combo) {
    const std::vector<std::string_view> parts = comboParts(combo);
    if (std::none_of(parts.begin(), parts.end(),
                     [](std::string_view part) { return findPlayStationName(part) != nullptr; })) {
        return {std::string(combo), ""};
    }
    PlayStationCombo meant;
    for (const std::string_view part : parts) {
        const PlayStationName* entry = findPlayStationName(part);
        if (entry == nullptr && nameKey(part) == "x") {
            entry = &playStationNames.front();
        }
        if (entry != nullptr) {
            const std::string phrase = std::string(entry->faceButton ? "PlayStation " : "") +
                                       entry->name + " is " + entry->button;
            if (meant.names.find(phrase) == std::string::npos) {
                meant.names += meant.names.empty() ? "" : "; ";
                meant.names += phrase;
            }
        }
        meant.combo += meant.combo.empty() ? "" : "+";
        meant.combo += entry != nullptr ? std::string_view(entry->button) : part;
    }
    return meant;
}

std::string playStationNameList() {
    std::string list;
    for (const PlayStationName& entry : playStationNames) {
        list += list.empty() ? "" : ", ";
        list += entry.name;
    }
    return list;
}
