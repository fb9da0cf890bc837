/*
 * Drives the plug-in's script loop on the simulated host and checks, native call by native call,
 * what each pass asks of the game. Each test gives replies to world: fixed with set, queued ahead
 * of those with queue, or computed per call with handle. It then loads and starts the plug-in,
 * runs frames, and compares the traced lines since a recorded event index with lists built from
 * nativeLine and waitLine. balloonSession and balloonSettings are read afterwards to check what
 * the passes kept.
 */
#include "host/NativeCall.h"
#include "host/ScriptMain.h"
#include "sim/GameNatives.h"
#include "tests/support/BalloonGame.h"
#include "tests/support/ConfigTestSupport.h"
#include "tests/support/PluginFixture.h"

namespace {

using ScriptLoopTest = PluginTest;

constexpr uint64_t playerCharacter = 0x096275889B8E0EE0;
constexpr uint64_t entityPosition = 0xA86D5F069399F44D;
constexpr uint64_t entityExists = 0xD42BD6EB2E0F1677;

TEST_F(ScriptLoopTest, EachPassLooksForTheBalloonRefreshesThePlayerThenWaits) {
    world.set(playerCharacter, sim::replyInt(42));
    world.set(entityPosition, sim::replyVector(1.0f, 2.0f, 3.0f));
    loadAndStart();
    // Drops the calls made while loading and starting, so the trace holds just the two passes.
    sim::clearTrace();
    sim::runFrames(2);

    // With no balloon yet, a pass checks handle 0, fetches the player, reads the player's position
    // and ends on the wait.
    const std::vector<std::string> onePass = {
        nativeLine(entityExists, {0}),
        nativeLine(playerCharacter),
        nativeLine(entityPosition, {42, 1, 0}),
        waitLine(),
    };
    // The replies are fixed, so the second pass repeats the first line for line.
    std::vector<std::string> twoPasses = onePass;
    twoPasses.insert(twoPasses.end(), onePass.begin(), onePass.end());
    EXPECT_EQ(sim::nativeLines(), twoPasses);
    EXPECT_EQ(balloonSession.player, 42);
    EXPECT_EQ(balloonSession.playerPos.x, 1.0f);
    EXPECT_EQ(balloonSession.playerPos.y, 2.0f);
    EXPECT_EQ(balloonSession.playerPos.z, 3.0f);
}

// The pass with a balloon spawned in it, with the player (42 at (1, 2, 3)) as the previous pass
// left them. The refresh of that pass then finds the player as 43 at (7, 8, 9).
TEST_F(ScriptLoopTest, ASpawnKeyReleaseSpawnsBeforeTheBalloonFrameWithThePreviousPassPlayer) {
    constexpr uint64_t modelLoaded = 0x1283B8B89DD5D1B6;
    constexpr uint64_t forwardVector = 0x2412D9C05BB09B97;
    constexpr uint64_t heading = 0xC230DD956E2F5507;
    constexpr uint64_t createVehicle = 0xAF35D0D2583051B0;
    constexpr uint64_t vehicleSetupFirst = 0x7263332501E07F52;
    constexpr uint64_t vehicleSetupSecond = 0xFBFC4473F66CE344;
    constexpr uint64_t hashString = 0xFD340785ADF8CFB7;
    constexpr uint64_t addBlip = 0x23F74C2FDA6E7C61;
    constexpr uint64_t inVehicle = 0xA3EE4A07279BB9DB;
    constexpr uint64_t inVehicleOfModel = 0x796D90EFB19AA332;
    constexpr uint64_t squaredDistance = 0xB7A628320EFF8E47;
    constexpr uint32_t balloonModel = 0x5EB0BAE0;
    constexpr int32_t balloon = 500;

    // The queued 42 answers the first playerCharacter call, in the start's pass, and every later
    // call gets 43, so the spawn pass's refresh finds 43.
    world.queue(playerCharacter, sim::replyInt(42));
    world.set(playerCharacter, sim::replyInt(43));
    // The position depends on the handle asked about: 42 is at (1, 2, 3), 43 at (7, 8, 9), and
    // anything else, the balloon here, at (30, 40, 50).
    world.handle(entityPosition, [](const sim::HostEvent& call) {
        switch (call.args.at(0)) {
        case 42:
            return sim::replyVector(1.0f, 2.0f, 3.0f);
        case 43:
            return sim::replyVector(7.0f, 8.0f, 9.0f);
        default:
            return sim::replyVector(30.0f, 40.0f, 50.0f);
        }
    });
    // Only the created balloon exists; handle 0 reports absent, which keeps the first pass free of
    // balloon work.
    world.handle(entityExists, [](const sim::HostEvent& call) {
        return sim::replyInt(call.args.at(0) == balloon ? 1 : 0);
    });
    world.set(modelLoaded, sim::replyInt(1));
    // Player 42 faces along x, so the spawn point moves from (1, 2, 3) to the (4, 2, 3) that
    // createVehicle receives.
    world.handle(forwardVector, [](const sim::HostEvent& call) {
        return call.args.at(0) == 42 ? sim::replyVector(1.0f, 0.0f, 0.0f)
                                     : sim::replyVector(0.0f, 1.0f, 0.0f);
    });
    world.set(heading, sim::replyFloat(90.0f));
    world.set(createVehicle, sim::replyInt(balloon));
    world.set(hashString, sim::replyInt(0x77));
    world.set(addBlip, sim::replyInt(600));
    loadAndStart();
    sim::runFrame();
    balloonSettings.bShowControls = false; // after the start, which loads the settings afresh

    sim::setTick(1000);
    sim::sendKeyUp(186);
    // Events before this index belong to earlier passes, so the comparison covers only the spawn
    // pass.
    size_t start = sim::events().size();
    sim::runFrame();

    // playerPos still holds the spawn point (4, 2, 3) here, so the distance is measured from there
    // to the balloon's (30, 40, 50), with player 42 from the previous pass.
    const std::vector<std::string> balloonFrame = {
        nativeLine(entityExists, {balloon}),
        nativeLine(inVehicle, {42, balloon, 0}),
        nativeLine(entityExists, {balloon}),
        nativeLine(inVehicleOfModel, {42, balloonModel}),
        nativeLine(entityPosition, {balloon, 0, 0}),
        nativeLine(squaredDistance, {4.0f, 2.0f, 3.0f, 30.0f, 40.0f, 50.0f}),
    };
    // Two checks on handle 0 come before any balloon exists; then the model check, the player's
    // facing and heading, creation at (4, 2, 3) facing 90, the two setup calls, and the blip made
    // from the hashed style name.
    std::vector<std::string> spawnPass = {
        nativeLine(entityExists, {0}),
        nativeLine(entityExists, {0}),
        nativeLine(modelLoaded, {balloonModel}),
        nativeLine(forwardVector, {42}),
        nativeLine(heading, {42}),
        nativeLine(createVehicle, {balloonModel, 4.0f, 2.0f, 3.0f, 90.0f, 1, 1, 0, 0}),
        nativeLine(vehicleSetupFirst, {balloon, 1}),
        nativeLine(vehicleSetupSecond, {balloon, 1}),
        nativeLine(hashString, {textArg("BLIP_STYLE_COMPANION")}),
        nativeLine(addBlip, {0x77, balloon}),
    };
    spawnPass.insert(spawnPass.end(), balloonFrame.begin(), balloonFrame.end());
    // The refresh comes after the balloon frame, which is why that frame still used 42.
    spawnPass.push_back(nativeLine(playerCharacter));
    spawnPass.push_back(nativeLine(entityPosition, {43, 1, 0}));
    spawnPass.push_back(waitLine());
    EXPECT_EQ(nativeLinesSince(start), spawnPass);
    EXPECT_EQ(balloonSession.player, 43);
    EXPECT_EQ(balloonSession.playerPos.x, 7.0f); // the spawn point is gone after the refresh
    EXPECT_EQ(balloonSession.playerPos.y, 8.0f);

    // Still inside the key's window: the release was consumed and is not acted on again.
    start = sim::events().size();
    // This pass has no createVehicle, so the release is not acted on twice; the balloon frame now
    // uses 43 and (7, 8, 9).
    sim::runFrame();
    const std::vector<std::string> nextPass = {
        nativeLine(entityExists, {balloon}),
        nativeLine(inVehicle, {43, balloon, 0}),
        nativeLine(entityExists, {balloon}),
        nativeLine(inVehicleOfModel, {43, balloonModel}),
        nativeLine(entityPosition, {balloon, 0, 0}),
        nativeLine(squaredDistance, {7.0f, 8.0f, 9.0f, 30.0f, 40.0f, 50.0f}),
        nativeLine(playerCharacter),
        nativeLine(entityPosition, {43, 1, 0}),
        waitLine(),
    };
    EXPECT_EQ(nativeLinesSince(start), nextPass);
}

// The key's slot is cleared before the spawner runs, so a release that arrives while the spawner
// waits for the model is a new one: it spawns again in the pass after the first spawn.
TEST_F(ScriptLoopTest, AReleaseDuringTheModelWaitSpawnsAgainInTheNextPass) {
    BalloonGame game;
    // The model needs three requests to load, so the spawner waits across passes.
    game.modelRequestsToLoad = 3;
    playBalloonGame(world, game);
    loadAndStart();
    sim::runFrame();
    sim::setTick(1000);
    sim::sendKeyUp(186);
    sim::runFrame(); // the spawner has requested the model and waits
    // So far only the model has been requested; creation waits.
    ASSERT_EQ(callsSince(0, game::createVehicle), 0u);

    // A second full press and release arrives while the spawner sits in its wait.
    sim::sendKeyDown(186);
    sim::sendKeyUp(186);
    std::vector<size_t> createdPerPass;
    for (int pass = 0; pass < 5; ++pass) {
        const size_t start = sim::events().size();
        sim::runFrame();
        createdPerPass.push_back(callsSince(start, game::createVehicle));
    }
    // Two more model requests, the first spawn's end, the second spawn, then nothing.
    EXPECT_EQ(createdPerPass, (std::vector<size_t>{0, 0, 1, 1, 0}));
    // Two creates leave one vehicle in the game, and the session holds that one.
    EXPECT_EQ(game.vehicles.size(), 1u);
    EXPECT_EQ(balloonSession.balloon, game.vehicles.begin()->first);
}

TEST_F(ScriptLoopTest, ASpawnKeyOutsideTheKeyTableNeverSpawns) {
    loadAndStart();
    sim::runFrame();
    // Without a spawn, a pass only checks handle 0 and refreshes the player; the player is 0 here
    // because world gives no reply for it.
    const std::vector<std::string> emptyPass = {
        nativeLine(entityExists, {0}),
        nativeLine(playerCharacter),
        nativeLine(entityPosition, {0, 1, 0}),
        waitLine(),
    };
    // -70 and 442 would land on the default key 186 if the code were cut to a byte.
    for (int32_t key : {-1, 255, 1000, -70, 442}) {
        balloonSettings.iSpawnKey = key;
        sim::setTick(5000);
        // Every code from 0 to 255 is released, so any key inside the table would spawn.
        for (uint32_t code = 0; code < 256; ++code) {
            sim::sendKeyUp(code);
        }
        // The key itself is released too, cast to unsigned, so -1 becomes 4294967295.
        sim::sendKeyUp(static_cast<uint32_t>(key));
        const size_t start = sim::events().size();
        sim::runFrame();
        EXPECT_EQ(nativeLinesSince(start), emptyPass) << key;
    }
}

TEST_F(ScriptLoopTest, TheWorkingValuesFollowTheSettingsBeforeTheFirstPass) {
    TempDirectory directory;
    // The fresh folder becomes the current one so that the loader reads this BalloonConfig.ini.
    const CurrentDirectory inside(directory.path());
    directory.write("BalloonConfig.ini",
                    "[HotAirBalloonSettings]\nfVelocityResistance=12.5\nfRotationSpeed=-2\n");
    loadAndStart();
    sim::runFrame();
    EXPECT_EQ(balloonSettings.velocityResistance, 12.5f);
    EXPECT_EQ(balloonSettings.rotationSpeed, -2.0f);
    // descendStep is absent from the file and keeps 0.015.
    EXPECT_EQ(balloonSettings.descendStep, 0.015f);
}

TEST_F(ScriptLoopTest, ReadPositionCopiesTheVectorOut) {
    // The call is made straight from the test, outside any frame, and the queued vector is the
    // native's reply.
    world.queue(entityPosition, sim::replyVector(-5.0f, 0.5f, 100.0f));
    const Vector3 p = readPosition(Handle{3}, 0);
    EXPECT_EQ(sim::nativeLines(), std::vector<std::string>{nativeLine(entityPosition, {3, 0, 0})});
    EXPECT_EQ(p.x, -5.0f);
    EXPECT_EQ(p.y, 0.5f);
    EXPECT_EQ(p.z, 100.0f);
}

} // namespace
