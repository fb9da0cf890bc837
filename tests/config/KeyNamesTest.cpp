#include "config/KeyNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeyCase {
    int32_t code;
    std::string description;
};

// The ends of each run of codes, the default key, and codes the table leaves unnamed.
TEST(KeyNames, NamesTheKeysPlayersPickAndNothingElse) {
    const std::vector<KeyCase> cases = {
        {186, "OEM_1, the \";\" key on a US layout"},
        {222, "OEM_7, the \"'\" key on a US layout"},
        {'A', "A, the A key"},
        {'Z', "Z, the Z key"},
        {'0', "0, the 0 key"},
        {'9', "9, the 9 key"},
        {0x60, "NUMPAD0, 0 on the number pad"},
        {0x69, "NUMPAD9, 9 on the number pad"},
        {0x6B, "ADD, \"+\" on the number pad"},
        {0x70, "F1, the F1 key"},
        {0x75, "F6, the F6 key"},
        {0x87, "F24, the F24 key"},
        {0x20, "SPACE, the space bar"},
        {0, ""},
        {'A' - 1, ""},
        {'Z' + 1, ""},
        {0x88, ""},
        {255, ""},
        {-1, ""},
    };
    for (const KeyCase& test : cases) {
        EXPECT_EQ(describeKeyCode(test.code), test.description) << test.code;
    }
}

} // namespace
