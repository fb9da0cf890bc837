// One setting's value in the checker's words, on its own: why it would not be used as written.

#include "tools/aerostat-config/ValueAccount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// why is the exact text whyNotAsWritten must return for the value, or empty when the value is used
// as written.
struct WhyCase {
    const char* key;
    std::string value;
    std::string why; // empty: used as written
};

// Any boolean value other than lower-case true reads as false. So "no" and "false" are used as
// meant, while "True" and "on", which mean on, are reported. Text after " ; " is ignored. Values
// that are odd but still taken as written, such as -1 or 255, give no reason.
TEST(ValueAccount, SaysWhyAValueWouldNotBeUsedAsWrittenAndNothingWhenItWould) {
    // The number parsers stop at the first character they cannot read. So "0x75" reads as 0 and
    // "0,9" as 0.0, while "F6" and "abc" have no leading digits and throw, with the message quoted
    // here.
    const std::string invalidStoi = " (the plug-in's message: \"invalid stoi argument\")";
    const std::vector<WhyCase> cases = {
        {"fRotationSpeed", "0.9", ""},
        {"fRotationSpeed", "0.9 ; faster", ""},
        {"fRotationSpeed", "-1", ""}, // turns the other way, as written
        {"fVelocityResistance", "0", ""},
        {"fRotationSpeed", "0,9", "fRotationSpeed=\"0,9\" reads as 0.0: use a point: 0.9"},
        {"fRotationSpeed", "abc",
         "fRotationSpeed: \"abc\" is not a number (the plug-in's message: \"invalid stof "
         "argument\")"},
        {"fRotationSpeed", "'0.9'",
         "fRotationSpeed: \"'0.9'\" is not a number (the plug-in's message: \"invalid stof "
         "argument\"); remove the quotes"},
        {"bShowControls", "true", ""},
        {"bShowControls", "false ; no prompts", ""},
        {"bShowControls", "no", ""},
        {"bShowControls", "True",
         "bShowControls=\"True\" reads as false: only true, in lower case, turns it on"},
        {"bWriteLog", "on",
         "bWriteLog=\"on\" reads as false: only true, in lower case, turns it on"},
        {"iSpawnKey", "117", ""},
        {"iSpawnKey", "255", ""}, // no key spawns, as written
        {"iSpawnKey", "F6",
         "iSpawnKey: \"F6\" is not a number" + invalidStoi +
             "; write 117 (F6), or aerostat-config set iSpawnKey F6"},
        {"iSpawnKey", "Caps Lock",
         "iSpawnKey: \"Caps Lock\" is not a number" + invalidStoi +
             "; write 20 (CAPITAL), or aerostat-config set iSpawnKey \"Caps Lock\""},
        {"iSpawnKey", "0x75",
         "iSpawnKey=\"0x75\" reads as 0: hexadecimal is not read; write the decimal code 117"},
        {"sPadSpawnCombo", "", ""},
        {"sPadSpawnCombo", "lb+x ; hold LB", ""},
        {"sPadSpawnCombo", "R1+X",
         "sPadSpawnCombo=\"R1+X\": the gamepad spawn is off: \"R1\" is not a gamepad button; the "
         "names are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, LEFT, RIGHT (R1 is RB; "
         "PlayStation Cross is A: write RB+A)"},
        {"sPadSpawnCombo", "Cross + R2",
         "sPadSpawnCombo=\"Cross + R2\": the gamepad spawn is off: \"Cross\" is not a gamepad "
         "button; the names are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, LEFT, RIGHT "
         "(PlayStation Cross is A; R2 is RT: write A+RT)"},
    };
    for (const WhyCase& test : cases) {
        // ASSERT ends the test on a key with no rule, before the null pointer is dereferenced on
        // the next line.
        const SettingRule* rule = findRule(test.key);
        ASSERT_NE(rule, nullptr) << test.key;
        EXPECT_EQ(whyNotAsWritten(*rule, test.value), test.why) << test.key << "=" << test.value;
    }
}

} // namespace
