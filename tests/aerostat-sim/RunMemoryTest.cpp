// A run takes no more memory for a long flight than for a short one: the picture's lines and
// marks stay within their budgets, and the game keeps each text once however often it is asked.

#include "sim/GameNatives.h"
#include "tests/aerostat-sim/SimFlight.h"
#include "tools/aerostat-sim/FlightPicture.h"
#include "tools/aerostat-sim/NativeAnswers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using simtool::FrameSample;

constexpr double pi = 3.14159265358979;

// A frame of a flight that wanders over a square kilometre or so and up and down, never quite
// the same way twice, with the player aboard.
FrameSample wanderingFrame(int frame) {
    const double t = frame / 3000.0;
    const simtool::Vec3 position{
        static_cast<float>(400 * std::sin(t) + 300 * std::sin(2.3 * t)),
        static_cast<float>(500 * std::cos(0.7 * t) + 100 * std::sin(5.1 * t)),
        static_cast<float>(60 + 50 * std::sin(1.7 * t))};
    FrameSample sample = sampleWithBalloon(frame, position, 7);
    sample.playerPosition = position;
    sample.aboard = true;
    return sample;
}

// The player's line and the balloon's two each hold at most a piece and their budget; the heading
// marks are no closer than half their spacing at the view's finest scale.
TEST(SimToolRunMemory, ThePictureHoldsNoMoreForAMillionFramesThanItsBudgets) {
    simtool::PictureBuilder builder("long");
    const size_t lineBudget = simtool::streamedPiecePoints + simtool::streamedLineBudget;
    const size_t markBudget =
        4 * static_cast<size_t>((simtool::fromAboveWidth / simtool::headingMarkSpacing + 2) *
                                (simtool::fromAboveHeight / simtool::headingMarkSpacing + 2));
    size_t mostHeld = 0;
    size_t mostMarks = 0;
    for (int frame = 1; frame <= 1000000; ++frame) {
        builder.onFrame(wanderingFrame(frame));
        if (frame % 1000 == 0) {
            mostHeld = std::max(mostHeld, builder.pointsHeld());
            mostMarks = std::max(mostMarks, builder.picture().headingMarks.size());
        }
    }
    EXPECT_LE(mostHeld, 3 * lineBudget + markBudget);
    EXPECT_LE(mostMarks, markBudget);
    // Without the spacing there would be a mark a second of the flight.
    EXPECT_GT(mostMarks, 50u);
    EXPECT_EQ(builder.picture().balloons.size(), 1u);
    EXPECT_EQ(builder.picture().aboard.size(), 1u);
}

// The prompts' labels are asked for at every spawn; the game hands out the same text each time
// rather than another copy.
TEST(SimToolRunMemory, TheGameKeepsEachTextOnceHoweverOftenItIsAskedFor) {
    simtool::FlightWorld world;
    simtool::NativeAnswers answers(world);
    const auto textFor = [&answers](const char* label) {
        sim::HostEvent call;
        call.hash = game::createTextString;
        call.args = {10, reinterpret_cast<uintptr_t>("LITERAL_STRING"),
                     reinterpret_cast<uintptr_t>(label)};
        return reinterpret_cast<const char*>(answers.answer(call).words[0]);
    };
    const std::string ascend = "Ascend";
    const char* first = textFor(ascend.c_str());
    for (int spawn = 0; spawn < 1000; ++spawn) {
        EXPECT_EQ(textFor(std::string("Ascend").c_str()), first) << "spawn " << spawn;
    }
    const char* other = textFor("Descend");
    EXPECT_NE(other, first);
    EXPECT_STREQ(first, "Ascend");
    EXPECT_STREQ(other, "Descend");
}

} // namespace
