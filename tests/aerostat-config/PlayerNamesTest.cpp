// The names players use for keys and PlayStation buttons, each found in the one table the checker
// and set share.

#include "tools/aerostat-config/PlayerNames.h"
#include "config/KeyNames.h"
#include "config/LetterCase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PlayerNames, KnowEachKeyByTheNamesTheCheckerPrints) {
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
TEST(PlayerNames, TakePlayStationNamesForThePluginsButtons) {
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
