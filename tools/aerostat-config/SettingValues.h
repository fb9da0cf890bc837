#pragma once

// A value a player gives a setting by name, as the settings file is to hold it: the player's
// spelling turned into the plug-in's, then judged by the checker's own account of the value, and
// refused in the checker's words where the plug-in would not read it as the player means it.

#include "tools/aerostat-config/SettingRules.h"

#include <string>

struct ValueToWrite {
    std::string written; // the text for the file, when the value is taken
    std::string refusal; // why the value is not taken; empty when it is
    std::string note;    // something the player may not expect of a value taken, or ""
};

// Surrounding whitespace is dropped, as the plug-in's reader drops it. On/off settings take
// true, false, on, off, yes, no, 1 and 0 in any letter case and write true or false; the spawn
// key takes a key code from 1 to 254 or a key's name (keyCodeOfName) and writes the code; the
// gamepad combo takes two buttons by the plug-in's names or the PlayStation ones and writes the
// plug-in's names; a number is written as given. Whatever whyNotAsWritten finds in the value to
// be written refuses it, and so does a spawn key no key sends.
ValueToWrite valueToWrite(const SettingRule& rule, const std::string& given);
