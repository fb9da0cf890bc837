#pragma once

// What the plug-in makes of one setting's value, in the checker's words: whether it converts,
// what it gives, whether it is read whole and as meant, and what to write instead. The checker's
// report and any command that writes a value use these words.

#include "tools/aerostat-config/SettingRules.h"

#include <string>
#include <vector>

struct ValueRemark {
    std::string text;   // whole, with the setting: "fRotationSpeed=\"0,9\" reads as 0.0: use a ..."
    bool problem;       // the value is not used as written; otherwise a note
    std::string advice; // for a problem, what to write instead: "use a point: 0.9"
};

struct ValueAccount {
    // Why the loader's conversion fails on the value, with the plug-in's message and what to
    // write instead: "\"F6\" is not a number (the plug-in's message: \"invalid stoi argument\");
    // write 117 (F6), ...". Empty when the value converts.
    std::string failure;
    // What the plug-in makes of a value that converts, as the report shows it: "0.0", "false",
    // "117 (F6, the F6 key)", "hold RB, then press A".
    std::string reading;
    std::vector<ValueRemark> remarks; // in the order the report lists them
};

// The account of a value of the setting, its key standing in the settings section.
ValueAccount accountOfValue(const SettingRule& rule, const std::string& value);

// Why the value would not be used as written, in the checker's words ("fRotationSpeed: \"abc\" is
// not a number (the plug-in's message: ...)", "fRotationSpeed=\"0,9\" reads as 0.0: use a point:
// 0.9"); "" when it would.
std::string whyNotAsWritten(const SettingRule& rule, const std::string& value);

// What the checker notes of a value, beside its problems, joined by "; " ("fRotationSpeed=
// \"-1\": Rotate Left turns the balloon right ...", "key code 255 is not one of the key codes,
// ..."); "" for none.
std::string notesOnValue(const SettingRule& rule, const std::string& value);
