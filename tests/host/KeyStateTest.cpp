/*
 * Checks keyStateTable, which onKeyboardMessage fills and keyJustReleased and resetKeyRecord read.
 * Each message overwrites its key's record whole, stamped with the tick count set through
 * sim::setTick. keyJustReleased fires for a key-up less than 100 ms old, the age taken as an
 * unsigned difference so it holds across the tick count's wrap, and codes outside 0 to 254 are
 * neither written nor read.
 */
#include "host/KeyState.h"
#include "tests/support/PluginFixture.h"

#include <limits>

namespace {

using KeyStateTest = PluginTest;

constexpr int32_t spawnKey = 186;

// Only the key and the up flag vary; every other field is fixed, so two calls differ in direction
// and tick count alone.
void keyMessage(uint32_t key, bool up) {
    onKeyboardMessage(key, 1, 0x27, 0, 0, up ? 1 : 0, up);
}

TEST_F(KeyStateTest, TheCallbackStoresTheWholeMessageWithTheTickCount) {
    sim::setTick(4242);
    onKeyboardMessage(spawnKey, 3, 0x27, 1, 1, 1, 1);
    const KeyRecord& record = keyStateTable[spawnKey];
    EXPECT_EQ(record.timeMs.load(), 4242u);
    EXPECT_EQ(record.altDown.load(), 1u);
    EXPECT_EQ(record.wasDown.load(), 1u);
    EXPECT_EQ(record.keyUp.load(), 1u);

    // Every field of the earlier message is replaced, not merged with the new one.
    onKeyboardMessage(spawnKey, 1, 0x27, 0, 0, 0, 0); // a key-down overwrites the slot whole
    EXPECT_EQ(record.altDown.load(), 0u);
    EXPECT_EQ(record.keyUp.load(), 0u);
}

struct ReleaseCase {
    const char* name;
    uint32_t releasedAt;
    bool keyDownAfter; // a key-down message 10 ms after the release
    uint32_t testedAt;
    bool fires;
};

TEST_F(KeyStateTest, AReleaseFiresOnlyWithinTheWindow) {
    // 99 ms fires and 100 ms does not. Across the wrap 0xFFFFFFF0 to 0x10 is 32 ms and fires, and
    // to 0x60 is 112 ms and does not. A key-down 10 ms after the release replaces it, and a
    // message stamped 10 ms after the reading gives a huge unsigned age and does not fire.
    const ReleaseCase cases[] = {
        {"at once", 1000, false, 1000, true},
        {"99 ms later", 1000, false, 1099, true},
        {"100 ms later", 1000, false, 1100, false},
        {"long after", 1000, false, 60000, false},
        {"pressed again within the window", 1000, true, 1050, false},
        {"just before the tick count wraps", 0xFFFFFFC0u, false, 0xFFFFFFD0u, true},
        {"across the wrap", 0xFFFFFFF0u, false, 0x00000010u, true},
        {"too long across the wrap", 0xFFFFFFF0u, false, 0x00000060u, false},
        {"a message from after the clock reading", 5000, false, 4990, false},
    };
    for (const ReleaseCase& c : cases) {
        // Cleared first, so each case sees only its own messages.
        resetKeyRecord(spawnKey);
        sim::setTick(c.releasedAt);
        keyMessage(spawnKey, true);
        if (c.keyDownAfter) {
            sim::setTick(c.releasedAt + 10);
            keyMessage(spawnKey, false);
        }
        sim::setTick(c.testedAt);
        EXPECT_EQ(keyJustReleased(spawnKey), c.fires) << c.name;
    }
}

// A key-down is never a release, at any age from 0 to 250 ms.
TEST_F(KeyStateTest, AKeyHeldDownNeverFires) {
    sim::setTick(100);
    keyMessage(spawnKey, false);
    for (uint32_t t = 100; t < 400; t += 50) {
        sim::setTick(t);
        EXPECT_FALSE(keyJustReleased(spawnKey)) << t;
    }
}

TEST_F(KeyStateTest, TheResetAfterAHitLeavesAnEmptySlotThatDoesNotFireAgain) {
    sim::setTick(2000);
    keyMessage(spawnKey, true);
    ASSERT_TRUE(keyJustReleased(spawnKey));
    // Clears the slot after a hit: zeroed, it gives no release, and the next key-up at the same
    // tick fires again.
    resetKeyRecord(spawnKey);
    const KeyRecord& record = keyStateTable[spawnKey];
    EXPECT_EQ(record.timeMs.load() | record.altDown.load() | record.wasDown.load() |
                  record.keyUp.load(),
              0u);
    EXPECT_FALSE(keyJustReleased(spawnKey));
    keyMessage(spawnKey, true); // a new release fires again
    EXPECT_TRUE(keyJustReleased(spawnKey));
}

// Writes for 255 and beyond leave every slot untouched; reads and resets with negative or extreme
// codes return false and do nothing; 0 and 254 are the table's two ends and both work.
TEST_F(KeyStateTest, CodesOutsideTheTableAreIgnored) {
    sim::setTick(10);
    for (uint32_t key : {255u, 256u, 0xFFFFFFFFu}) {
        keyMessage(key, true); // must not write past the table
    }
    for (const KeyRecord& record : keyStateTable) {
        EXPECT_EQ(record.keyUp.load(), 0u);
    }
    for (int32_t key : {255, 256, -1, -70, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()}) {
        EXPECT_FALSE(keyJustReleased(key)) << key;
        resetKeyRecord(key); // harmless
    }
    keyMessage(254, true); // the last tracked code
    EXPECT_TRUE(keyJustReleased(254));
    keyMessage(0, true);
    EXPECT_TRUE(keyJustReleased(0));
}

} // namespace
