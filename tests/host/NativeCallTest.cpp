/*
 * Checks how the host's native-call layer turns arguments into 64-bit words and reads results
 * back. Each argument becomes one zero-filled word. A call is traced as one event that holds its
 * hash and the pushed words in argument order. Results are checked by queueing a made-up reply on
 * the simulated world for a hash and then calling that native, so each queue must come before its
 * call.
 */
#include "host/NativeCall.h"
#include "tests/support/PluginFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using NativeCallTest = PluginTest;

// One argument and the exact 64-bit word it must become; name labels the failing case.
struct EncodingCase {
    const char* name;
    NativeArg arg;
    uint64_t word;
};

TEST_F(NativeCallTest, ArgumentsAreEncodedIntoZeroedWords) {
    // Signed ints fill only the low 32 bits, so -1 becomes 0xFFFFFFFF rather than all ones. Floats
    // are stored as their raw bit pattern, so -0.0 keeps its sign bit and NaN its quiet bit,
    // neither of which a numeric comparison could tell apart.
    const EncodingCase cases[] = {
        {"zero", NativeArg(0), 0},
        {"minus one keeps the high half zero", NativeArg(-1), 0x00000000FFFFFFFFull},
        {"most negative int", NativeArg(std::numeric_limits<int32_t>::min()), 0x80000000ull},
        {"handle", NativeArg(Handle{123456}), 123456},
        {"unsigned hash", NativeArg(0xDEBD7EF6u), 0xDEBD7EF6ull},
        {"true", NativeArg(true), 1},
        {"false", NativeArg(false), 0},
        {"float 3.0", NativeArg(3.0f), 0x40400000ull},
        {"negative zero", NativeArg(-0.0f), 0x80000000ull},
        {"negative float", NativeArg(-179.9f), 0xC333E666ull},
        {"quiet NaN", NativeArg(std::numeric_limits<float>::quiet_NaN()), 0x7FC00000ull},
        {"infinity", NativeArg(std::numeric_limits<float>::infinity()), 0x7F800000ull},
    };
    for (const EncodingCase& c : cases) {
        EXPECT_EQ(c.arg.word, c.word) << c.name;
    }
}

TEST_F(NativeCallTest, AddressesArePassedAsTheyAre) {
    static const char text[] = "LITERAL_STRING";
    uint64_t slot = 5;
    // A pointer argument carries its address value unchanged, so the native reads the caller's own
    // memory.
    EXPECT_EQ(NativeArg(text).word, reinterpret_cast<uintptr_t>(text));
    EXPECT_EQ(NativeArg(&slot).word, reinterpret_cast<uintptr_t>(&slot));
}

TEST_F(NativeCallTest, ACallIsInitThenOnePushPerArgumentInOrder) {
    // Handle 9, -1 and 2.5f must come out as three words in argument order, each encoded as the
    // first test requires.
    callNative(NativeHash::entityPosition, {Handle{9}, -1, 2.5f});
    const auto& events = sim::events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].hash, 0xA86D5F069399F44Dull);
    const std::vector<uint64_t> pushed = {9, 0xFFFFFFFFull, 0x40200000ull};
    EXPECT_EQ(events[0].args, pushed);
}

TEST_F(NativeCallTest, ResultsAreDecodedFromTheStorage) {
    const uint64_t hash = static_cast<uint64_t>(NativeHash::entityPosition);
    // The high half of a word is not part of a 32-bit result.
    sim::NativeReply dirty;
    // The low half, 0xFFFFFFFE, read as int32 is -2; the junk in the upper half must not reach the
    // result.
    dirty.words[0] = 0xDEADBEEF'FFFFFFFEull;
    world.queue(hash, dirty);
    EXPECT_EQ(callNative(NativeHash::entityPosition).asInt(), -2);

    world.queue(hash, sim::replyFloat(-0.0f));
    const float negativeZero = callNative(NativeHash::entityPosition).asFloat();
    // Comparing with 0.0f alone cannot tell -0.0 from +0.0, so the sign bit is checked as well.
    EXPECT_TRUE(negativeZero == 0.0f && std::signbit(negativeZero));
    world.queue(hash, sim::replyFloat(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(callNative(NativeHash::entityPosition).asFloat()));

    // A vector is three floats, each in the low half of its own 64-bit word.
    sim::NativeReply padded = sim::replyVector(1.5f, -2.25f, 1e30f);
    // Setting junk in every word's upper half shows that each float is read from its own word's
    // low 32 bits only.
    for (uint64_t& word : padded.words) {
        word |= 0xAAAAAAAA00000000ull;
    }
    world.queue(hash, padded);
    const Vector3 v = callNative(NativeHash::entityPosition).asVector();
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.25f);
    EXPECT_EQ(v.z, 1e30f);

    static const char gameText[] = "game-owned";
    world.queue(hash, sim::replyAddress(gameText));
    EXPECT_EQ(callNative(NativeHash::entityPosition).asText(), gameText);
}

struct TruthCase {
    const char* name;
    uint64_t word;
    bool truth;
};

// The game answers yes or no in the low 32 bits; what its native leaves above them is not part
// of the answer.
TEST_F(NativeCallTest, AYesOrNoIsReadFromTheLow32BitsOnly) {
    // The cases with bit 31 set show that any nonzero low half is yes, even when it is negative as
    // an int. The 0x80000000'00000000 case shows that bit 63 alone still reads as no.
    const TruthCase cases[] = {
        {"zero", 0, false},
        {"one", 1, true},
        {"minus seven", 0xFFFFFFF9ull, true},
        {"only the low word's top bit", 0x80000000ull, true},
        {"no, with junk in the upper half", 0xDEADBEEF'00000000ull, false},
        {"no, with only the word's top bit", 0x80000000'00000000ull, false},
        {"yes, with junk in the upper half", 0xDEADBEEF'00000001ull, true},
    };
    const uint64_t hash = static_cast<uint64_t>(NativeHash::entityExists);
    for (const TruthCase& c : cases) {
        sim::NativeReply reply;
        reply.words[0] = c.word;
        world.queue(hash, reply);
        EXPECT_EQ(callNative(NativeHash::entityExists).asBool(), c.truth) << c.name;
    }
}

} // namespace
