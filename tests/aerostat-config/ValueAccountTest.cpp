// One setting's value in the checker's words, on its own: why it would not be used as written,
// and the names players use for keys and PlayStation buttons.

#include "tools/aerostat-config/ValueAccount.h"
#include "config/KeyNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WhyCase {
    const char* key;
    std::string value;
    std::string why; // empty: used as written
};

TEST(ValueAccount, SaysWhyAValueWouldNotBeUsedAsWrittenAndNothingWhenItWould) {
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
        const SettingRule* rule = findRule(test.key);
        ASSERT_NE(rule, nullptr) << test.key;
        EXPECT_EQ(whyNotAsWritten(*rule, test.value), test.why) << test.key << "=" << test.value;
    }
}

TEST(ValueAccount, KnowsEachKeyByTheNamesTheCheckerPrints) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"F6", 117},       {"f6", 117},      {"K", 75},        {"k", 75},
        {";", 186},        {"OEM_1", 186},   {"oem_1", 186},   {"Num 5", 101},
        {"num5", 101},     {"NUM5", 101},    {"NUMPAD5", 101}, {"Num *", 0x6A},
        {"Num -", 0x6D},   {"-", 0xBD},      {"=", 187},       {"Backspace", 8},
        {"Enter", 0x0D},   {"esc", 27},      {"Esc", 27},      {"space", 32},
        {"Page Up", 0x21}, {"pageup", 0x21}, {"Shift", 0x10},  {"left Shift", 0xA0},
        {"Caps Lock", 20}, {"<", 0xE2},      {"F24", 135},     {"0", 48},
        {" F7 ", 118},     {"Start", 0},     {"", 0},          {"the", 0},
        {"F25", 0},        {"Num 10", 0},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(keyCodeOfName(name), code) << '"' << name << '"';
    }
    // Every key the table names is found by the name it begins with, in any letter case.
    int named = 0;
    for (int32_t code = lowestKeyCode; code <= highestKeyCode; ++code) {
        const std::string description = describeKeyCode(code);
        if (!description.empty()) {
            const std::string name = description.substr(0, description.find(','));
            EXPECT_EQ(keyCodeOfName(name), code) << description;
            EXPECT_EQ(keyCodeOfName(lowerAscii(name)), code) << description;
            ++named;
        }
    }
    EXPECT_GT(named, 100);
}

// PlayStation names stand for the plug-in's buttons, one by one and in a combo, and an X beside
// them is Cross; the plug-in's own names stay as they are.
TEST(ValueAccount, TakesPlayStationNamesForThePluginsButtons) {
    struct PlayStationCase {
        std::string written;
        std::string combo;
        std::string names;
    };
    const std::vector<PlayStationCase> cases = {
        {"Cross", "A", "PlayStation Cross is A"},
        {"circle", "B", "PlayStation Circle is B"},
        {"SQUARE", "X", "PlayStation Square is X"},
        {"Triangle", "Y", "PlayStation Triangle is Y"},
        {"L1", "LB", "L1 is LB"},
        {"r1", "RB", "R1 is RB"},
        {"L2", "LT", "L2 is LT"},
        {"R2", "RT", "R2 is RT"},
        {"L3", "LS", "L3 is LS"},
        {"R3", "RS", "R3 is RS"},
        {"R1+Cross", "RB+A", "R1 is RB; PlayStation Cross is A"},
        {"R1+X", "RB+A", "R1 is RB; PlayStation Cross is A"},
        {"triangle + l3", "Y+LS", "PlayStation Triangle is Y; L3 is LS"},
        {"L1+L1", "LB+LB", "L1 is LB"},
        {"R1+R4", "RB+R4", "R1 is RB"},
        {"RB+X", "RB+X", ""},
        {"X", "X", ""},
        {"Start", "Start", ""},
        {"L4", "L4", ""},
        {"", "", ""},
    };
    for (const PlayStationCase& test : cases) {
        const PlayStationCombo meant = fromPlayStationNames(test.written);
        EXPECT_EQ(meant.combo, test.combo) << test.written;
        EXPECT_EQ(meant.names, test.names) << test.written;
    }
    EXPECT_EQ(playStationNameList(), "Cross, Circle, Square, Triangle, L1, R1, L2, R2, L3, R3");
}

} // namespace
