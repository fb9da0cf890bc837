#pragma once

// The gamepad buttons a player may name in sPadSpawnCombo, and how the combo is read. The game
// names each control by the one-at-a-time hash of its lower-cased action name; the table holds
// the hashes themselves.

#include "host/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct PadButton {
    const char* name;   // as players write it, in any letter case
    const char* action; // the game's action behind it
    uint32_t control;   // the hash the game knows the control by
};

extern const std::array<PadButton, 14> padButtons;

// "LB, RB, LT, ...": every name a player may write, in the table's order.
std::string padButtonNames();

// The button of that name, letter case ignored; nullptr when there is none.
const PadButton* findPadButton(std::string_view name);

enum class PadComboProblem { none, empty, notTwoNames, unknownName, sameButtonTwice };

struct PadComboReading {
    PadComboProblem problem = PadComboProblem::empty;
    const PadButton* hold = nullptr; // both set only when there is no problem
    const PadButton* press = nullptr;
    PadCombo combo;               // off unless there is no problem
    std::string_view unknownName; // for unknownName: the first such name, inside the text read
};

// Two button names joined by "+", with or without whitespace around each: "RB+A", "rb + a". A
// comment after them (" ; hold RB, press A") is ignored, as after any other setting's value.
// Anything else turns the gamepad spawn off, and the reading says why.
PadComboReading readPadCombo(std::string_view text);

// "hold RB, then press A", or why the combo is off ("off: ...").
std::string describePadCombo(const PadComboReading& reading);
