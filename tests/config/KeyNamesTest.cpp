#include "config/KeyNames.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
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
        {'Z' + 1, "LWIN, the left Windows key"},
        {0x5D, "APPS, the Menu key"},
        {0xA0, "LSHIFT, the left Shift key"},
        {0xA3, "RCONTROL, the right Ctrl key"},
        {0xA5, "RMENU, the right Alt key (AltGr)"},
        {0xAF, "VOLUME_UP, the Volume Up key"},
        {0xE2, "OEM_102, the \"<\" key beside the left Shift on European layouts"},
        {0x5E, ""},
        {0x88, ""},
        {255, ""},
        {-1, ""},
    };
    for (const KeyCase& test : cases) {
        EXPECT_EQ(describeKeyCode(test.code), test.description) << test.code;
    }
}

// The codes the key test can match and a key can send: 0 is no key, and the table of key states
// ends at 254.
TEST(KeyNames, KeyCodesRunFromOneTo254) {
    const std::vector<std::pair<int32_t, bool>> cases = {
        {std::numeric_limits<int32_t>::min(), false},
        {-1, false},
        {0, false},
        {1, true},
        {186, true},
        {254, true},
        {255, false},
        {std::numeric_limits<int32_t>::max(), false},
    };
    for (const auto& [code, isKey] : cases) {
        EXPECT_EQ(isKeyCode(code), isKey) << code;
    }
    EXPECT_EQ(keyCodeRange(), "1 to 254");
}

// A spawn key is a named key, a code without a name, or no key at all: 0 and the codes past the
// table are no key, not a key without a name.
TEST(KeyNames, ASpawnKeyIsNamedOrSaidToBeNoKey) {
    const std::string noKey = "no key: the key codes are 1 to 254, so no key spawns a balloon";
    const std::vector<KeyCase> cases = {
        {186, "OEM_1, the \";\" key on a US layout"},
        {75, "K, the K key"},
        {1, "a key code without a name"},
        {254, "a key code without a name"},
        {0, noKey},
        {-1, noKey},
        {255, noKey},
        {std::numeric_limits<int32_t>::max(), noKey},
    };
    for (const KeyCase& test : cases) {
        EXPECT_EQ(describeSpawnKey(test.code), test.description) << test.code;
    }
}

} // namespace
