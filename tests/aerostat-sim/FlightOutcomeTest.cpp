// What the plug-in's own code does to the balloon in the simulated world.

#include "tests/aerostat-sim/SimFlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using simtool::FrameSample;
using simtool::Recording;
using simtool::Vec3;

constexpr int climbFrames = 60; // well above the height below which the plug-in does not steer

// Reads the balloon's position in a frame; a frame without one fails the test softly and yields
// the zero vector, so the caller can go on.
Vec3 balloonAt(const Recording& recording, int frame) {
    const FrameSample& sample = frameAt(recording, frame);
    EXPECT_TRUE(sample.balloon.has_value()) << "no balloon in frame " << frame;
    return sample.balloon ? sample.balloon->position : Vec3{};
}

// How far the balloon moved over the ground while Forward was held after the climb.
Vec3 forwardDrift(float heading, float resistance, int forwardFrames) {
    // The settings pair passed to fly is the resistance and then the rotation speed, in the same
    // order the turning test passes it.
    const Recording recording =
        fly(boardedBalloonFacing(heading) + "hold Ascend " + std::to_string(climbFrames) +
                "\nhold Forward " + std::to_string(forwardFrames) + "\n",
            {resistance, 0.45f});
    const int climbed = framesToBoard + climbFrames;
    const Vec3 from = balloonAt(recording, climbed);
    const Vec3 to = balloonAt(recording, climbed + forwardFrames);
    // Height is dropped, so only movement over the ground is compared.
    return {to.x - from.x, to.y - from.y, 0.0f};
}

struct FacingCase {
    float heading;
    Vec3 direction; // heading 0 faces +y; positive headings turn left
};

TEST(SimToolFlight, ForwardPushesTheWayTheCharacterFacesAndResistanceSlowsIt) {
    // Each expected direction is (-sin h, cos h): heading 30 gives (-0.5, 0.86603), and heading 90
    // gives (-1, 0).
    const FacingCase cases[] = {
        {0.0f, {0.0f, 1.0f, 0.0f}},
        {90.0f, {-1.0f, 0.0f, 0.0f}},
        {225.0f, {0.70711f, -0.70711f, 0.0f}},
        {30.0f, {-0.5f, 0.86603f, 0.0f}},
    };
    for (const FacingCase& facing : cases) {
        SCOPED_TRACE("heading " + std::to_string(facing.heading));
        const Vec3 drift = forwardDrift(facing.heading, 65.0f, 150);
        const float length = std::hypot(drift.x, drift.y);
        // At least one unit of drift is required before normalising, so a balloon that barely
        // moved cannot pass on rounding.
        ASSERT_GT(length, 1.0f);
        EXPECT_NEAR(drift.x / length, facing.direction.x, 1e-4f);
        EXPECT_NEAR(drift.y / length, facing.direction.y, 1e-4f);

        // The push per frame is the facing divided by the resistance: twice the resistance,
        // half the push, and (with drag in proportion to speed) half the way.
        const Vec3 slower = forwardDrift(facing.heading, 130.0f, 150);
        EXPECT_NEAR(std::hypot(slower.x, slower.y) / length, 0.5f, 0.01f);
    }
}

TEST(SimToolFlight, WithoutForwardTheBalloonOnlyClimbs) {
    const Recording recording = fly(boardedBalloonFacing(45.0f) + "hold Ascend 90\n");
    const Vec3 start = balloonAt(recording, framesToBoard);
    const Vec3 end = balloonAt(recording, framesToBoard + 90);
    // The comparison is exact: without Forward the test expects no sideways movement at all.
    EXPECT_FLOAT_EQ(end.x, start.x);
    EXPECT_FLOAT_EQ(end.y, start.y);
    EXPECT_GT(end.z, start.z + 1.0f);
}

// One turning case holds the rotation speed setting, the heading at the end of the climb, the
// controls held, and the expected heading after each turning frame.
struct TurnCase {
    float rotationSpeed;
    float startHeading;
    const char* control;
    std::vector<float> headings; // after each frame of turning
};

TEST(SimToolFlight, TurningStepsByTheConfiguredSpeedAndWrapsAtTheHalfTurn) {
    const TurnCase cases[] = {
        {1.0f, 10.0f, "RotateLeft", {11.0f, 12.0f, 13.0f}},
        {1.0f, 10.0f, "RotateRight", {9.0f, 8.0f, 7.0f}},
        {0.45f, 179.0f, "RotateLeft", {179.45f, 179.9f, -179.9f, -179.45f}},
        {2.0f, -177.0f, "RotateRight", {-179.0f, 179.9f, 177.9f}},
        {0.45f, 179.0f, "RotateLeft RotateRight", {179.0f, 179.0f}},
    };
    for (const TurnCase& turn : cases) {
        SCOPED_TRACE(std::string(turn.control) + " from " + std::to_string(turn.startHeading));
        const int frames = static_cast<int>(turn.headings.size());
        const Recording recording = fly(boardedBalloonFacing(turn.startHeading) + "hold Ascend " +
                                            std::to_string(climbFrames) + "\nhold " + turn.control +
                                            " " + std::to_string(frames) + "\n",
                                        {65.0f, turn.rotationSpeed});
        const int climbed = framesToBoard + climbFrames;
        ASSERT_NEAR(frameAt(recording, climbed).balloon->heading, turn.startHeading, 1e-3f);
        for (int i = 0; i < frames; ++i) {
            // Turning frame i + 1 is sampled at climbed + 1 + i, because the hold starts right
            // after the climb's last frame.
            EXPECT_NEAR(frameAt(recording, climbed + 1 + i).balloon->heading, turn.headings[i],
                        1e-3f)
                << "turning frame " << i + 1;
        }
    }
}

TEST(SimToolFlight, OnTheGroundTheBalloonIsNotSteered) {
    // No Ascend is held, so the balloon stays at height zero while RotateLeft and Forward are held
    // for 30 frames.
    const Recording recording = fly(boardedBalloonFacing(10.0f) + "hold RotateLeft Forward 30\n");
    const FrameSample& last = frameAt(recording, framesToBoard + 30);
    EXPECT_FLOAT_EQ(last.balloon->heading, 10.0f);
    EXPECT_FLOAT_EQ(last.balloon->heightAboveGround, 0.0f);
    EXPECT_FLOAT_EQ(last.balloon->position.x, balloonAt(recording, framesToBoard).x);
}

TEST(SimToolFlight, DescendSinksFasterThanDrifting) {
    const std::string climbed = boardedBalloonFacing(0.0f) + "hold Ascend 200\n";
    const Recording drifting = fly(climbed + "wait 180\n");
    const Recording descending = fly(climbed + "hold Descend 180\n");
    // Holding Ascend together with Descend must not sink: this run has to end above the one that
    // only drifts.
    const Recording vetoed = fly(climbed + "hold Descend Ascend 180\n");
    const int end = framesToBoard + 200 + 180;
    // Descending for 180 frames must end more than 5 units below plain drifting from the same
    // climb.
    EXPECT_LT(balloonAt(descending, end).z, balloonAt(drifting, end).z - 5.0f);
    EXPECT_GT(balloonAt(vetoed, end).z, balloonAt(drifting, end).z);
}

struct WalkAwayCase {
    int walkFrames;
    bool deleted;
};

// Spawned at (0, 3) ahead of the player, who walks south at 6 units a second (0.2 a frame).
TEST(SimToolFlight, WalkingAboutOneHundredSeventyFourUnitsAwayDeletesTheBalloon) {
    // At 0.2 a frame with the balloon 3 ahead, 830 frames put about 166 + 3 = 169 units between
    // them, below sqrt(30000) ≈ 173.2, and 880 frames about 179, above it.
    const WalkAwayCase cases[] = {{830, false}, {880, true}};
    for (const WalkAwayCase& walk : cases) {
        SCOPED_TRACE(std::to_string(walk.walkFrames) + " frames of walking");
        const Recording recording =
            fly("player 0 0 0 heading 0\nwait 1\npress 186\nwait 10\nwalk 180 6 " +
                std::to_string(walk.walkFrames) + "\nwait 5\n");
        ASSERT_EQ(simtool::summarize(recording).spawns, 1);
        EXPECT_EQ(simtool::summarize(recording).cleanUps, walk.deleted ? 1 : 0);
        EXPECT_EQ(recording.frames.back().balloon.has_value(), !walk.deleted);
        if (walk.deleted) {
            // The clean-up is taken to be the run's last event.
            const simtool::WorldEvent& cleanUp = recording.events.back();
            const Vec3 player = frameAt(recording, cleanUp.frame).playerPosition;
            const float distance = simtool::distanceBetween(player, cleanUp.position);
            // The plug-in measures from where the player stood two frames before the sample.
            EXPECT_GT(distance, std::sqrt(30000.0f));
            // The upper bound allows 0.8 units past the threshold, which is four frames of walking
            // at 0.2 a frame.
            EXPECT_LT(distance, std::sqrt(30000.0f) + 4 * 0.2f);
            EXPECT_FALSE(frameAt(recording, cleanUp.frame).balloon.has_value());
            // The balloon is gone in the clean-up's frame and present one frame earlier, so the
            // event falls in the first frame without it.
            EXPECT_TRUE(frameAt(recording, cleanUp.frame - 1).balloon.has_value());
        }
    }
}

TEST(SimToolFlight, PromptsShowOnlyWhileAboardAndTheBalloonKeepsItsBlip) {
    const Recording recording =
        fly("player 0 0 0 heading 0\nwait 1\npress 186\nwait 10\nboard\nwait 3\nleave\nwait 3\n");
    // The three samples are read at framesToBoard and at three and six frames on, matching the two
    // waits of three after board and after leave.
    const FrameSample& beforeBoarding = frameAt(recording, framesToBoard);
    const FrameSample& aboard = frameAt(recording, framesToBoard + 3);
    const FrameSample& afterLeaving = frameAt(recording, framesToBoard + 6);
    EXPECT_EQ(beforeBoarding.promptsShown, 0);
    // Five prompts show while aboard, and none before boarding or after leaving.
    EXPECT_EQ(aboard.promptsShown, 5);
    EXPECT_TRUE(aboard.aboard);
    EXPECT_EQ(afterLeaving.promptsShown, 0);
    EXPECT_FALSE(afterLeaving.aboard);
    EXPECT_TRUE(beforeBoarding.balloon->blip);
    EXPECT_TRUE(afterLeaving.balloon->blip);
}

} // namespace
