#include "host/NativeCall.h"
#include "host/ScriptMain.h"
#include "tests/support/PluginFixture.h"

namespace {

using ScriptLoopTest = PluginTest;

constexpr uint64_t playerCharacter = 0x096275889B8E0EE0;
constexpr uint64_t entityPosition = 0xA86D5F069399F44D;

TEST_F(ScriptLoopTest, EachPassRefreshesThePlayerThenWaits) {
    world.set(playerCharacter, sim::replyInt(42));
    world.set(entityPosition, sim::replyVector(1.0f, 2.0f, 3.0f));
    loadAndStart();
    sim::clearTrace();
    sim::runFrames(2);

    const std::vector<std::string> onePass = {
        nativeLine(playerCharacter),
        nativeLine(entityPosition, {42, 1, 0}),
        waitLine(),
    };
    std::vector<std::string> twoPasses = onePass;
    twoPasses.insert(twoPasses.end(), onePass.begin(), onePass.end());
    EXPECT_EQ(sim::nativeLines(), twoPasses);
    EXPECT_EQ(balloonSession.player, 42);
    EXPECT_EQ(balloonSession.playerPos.x, 1.0f);
    EXPECT_EQ(balloonSession.playerPos.y, 2.0f);
    EXPECT_EQ(balloonSession.playerPos.z, 3.0f);
}

TEST_F(ScriptLoopTest, TheWorkingValuesFollowTheSettingsBeforeTheFirstPass) {
    balloonSettings.fVelocityResistance = 12.5f;
    balloonSettings.fRotationSpeed = -2.0f;
    loadAndStart();
    sim::runFrame();
    EXPECT_EQ(balloonSettings.velocityResistance, 12.5f);
    EXPECT_EQ(balloonSettings.rotationSpeed, -2.0f);
    EXPECT_EQ(balloonSettings.descendStep, 0.015f);
}

TEST_F(ScriptLoopTest, ReadPositionCopiesTheVectorOut) {
    world.queue(entityPosition, sim::replyVector(-5.0f, 0.5f, 100.0f));
    const Vector3 p = readPosition(Handle{3}, 0);
    EXPECT_EQ(sim::nativeLines(), std::vector<std::string>{nativeLine(entityPosition, {3, 0, 0})});
    EXPECT_EQ(p.x, -5.0f);
    EXPECT_EQ(p.y, 0.5f);
    EXPECT_EQ(p.z, 100.0f);
}

} // namespace
