#pragma once

// A value a player gives a setting by name, as the settings file is to hold it: read with the
// plug-in's own conversions, and refused, in the checker's words, where the plug-in would not
// read it as the player means it.

#include "config/PadButtons.h"
#include "tools/aerostat-config/SettingRules.h"

#include <cstdint>
#include <string>
#include <string_view>

struct ValueToWrite {
    std::string written; // the text for the file, when the value is taken
    std::string refusal; // why the value is not taken; empty when it is
    std::string note;    // something the player may not expect of a value taken, or ""
};

// Surrounding whitespace is dropped, as the plug-in's reader drops it. On/off settings take
// true, false, on, off, yes, no, 1 and 0 in any letter case and write true or false; the spawn
// key takes a key code from 1 to 254 or a key's name and writes the code; the gamepad combo
// takes two buttons by the plug-in's names or the PlayStation ones and writes the plug-in's
// names; a number is taken when the plug-in's conversion reads all of it, and written as given.
ValueToWrite valueToWrite(const SettingRule& rule, const std::string& given);

// The code of the key with that name as the checker names keys ("F6", "K", "OEM_1", "NUMPAD5")
// or by their labels (";", "Enter", "Page Up", "Num 5"), letter case and spaces aside; 0 when no
// key has that name.
int32_t keyCodeNamed(std::string_view name);

// The gamepad button by the plug-in's name or its PlayStation name ("Cross", "R1"), letter case
// aside; nullptr when there is none.
const PadButton* padButtonNamed(std::string_view name);
