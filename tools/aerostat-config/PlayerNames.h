#pragma once

// The names players use for what the plug-in knows by its own names: keys by the names and labels
// the checker prints, gamepad buttons by their PlayStation names. One table of each, for the
// checker's advice and for what set takes.

#include <cstdint>
#include <string>
#include <string_view>

// The key code of a key named as the checker names keys ("F6", "K", "OEM_1", ";", "Backspace",
// "Num 5"), letter case and spaces aside; 0 for a name no key has.
int32_t keyCodeOfName(std::string_view name);

// A gamepad combo written with PlayStation names, in the plug-in's names: "R1+Cross" is "RB+A",
// and so is "R1+X", an X beside PlayStation names being Cross. Other names stay as written.
struct PlayStationCombo {
    // The names joined by "+"; the text as given when it holds no PlayStation name.
    std::string combo;
    // What stands for what: "R1 is RB; PlayStation Cross is A"; "" for none.
    std::string names;
};
PlayStationCombo fromPlayStationNames(std::string_view combo);

// "Cross, Circle, Square, Triangle, L1, R1, L2, R2, L3, R3".
std::string playStationNameList();
