/*
 * Tests the spawner: placing a new balloon, replacing an earlier one, the model wait across
 * frames, and how handles go to natives that write back. The fixture rebuilds a fresh scripted
 * world with the player at (10, 20, 5) facing +x and every creation succeeding, so each table case
 * calls `startFresh` again. Expected traces are assembled from `exists`, `newBalloonLines` and the
 * prompt-line builders and compared against `sim::nativeLines()`. Session fields are checked
 * afterwards to show what a spawn keeps or replaces.
 */
#include "balloon/Spawner.h"
#include "sim/GameNatives.h"
#include "tests/balloon/BalloonTrace.h"

#include <cstring>
#include <vector>

namespace {

constexpr int32_t player = 7;
constexpr int32_t newBalloon = 500;
constexpr int32_t newBlip = 600;
// Returned by `hashString` and expected as the first argument of `addBlip`, so the trace shows the
// hash flowing from one call into the next.
constexpr int32_t blipStyle = 0x5A5A;
// Returned by the heading native and expected as `createVehicle`'s heading argument.
constexpr float playerHeading = 90.0f;
const PromptHandles newPrompts = {101, 102, 103, 104, 105};

// The player stands at (10, 20, 5) facing +x; the model is loaded and every creation succeeds,
// with the handles given. Each case of a table starts from this state again.
class SpawnerTest : public PluginTest {
  protected:
    void SetUp() override { startFresh(); }

    // Reruns the base setup and replaces the world, so replies queued by an earlier case cannot be
    // consumed by the next one.
    void startFresh(int32_t vehicle = newBalloon, const PromptHandles& prompts = newPrompts) {
        PluginTest::SetUp();
        world = sim::ScriptedWorld{};
        balloonSession.player = player;
        balloonSession.playerPos = {10.0f, 20.0f, 5.0f};
        world.set(game::forwardVector, sim::replyVector(1.0f, 0.0f, 0.0f));
        world.set(game::heading, sim::replyFloat(playerHeading));
        world.set(game::modelLoaded, sim::replyInt(1));
        world.set(game::createVehicle, sim::replyInt(vehicle));
        world.set(game::hashString, sim::replyInt(blipStyle));
        world.set(game::addBlip, sim::replyInt(newBlip));
        // One `promptBegin` reply per handle, consumed in creation order; with `{}` every reply is
        // 0.
        for (int32_t prompt : prompts) {
            world.queue(game::promptBegin, sim::replyInt(prompt));
        }
    }

    // Each existence test made by the spawner consumes the next answer in this order.
    void answerExistence(const std::vector<int32_t>& answers) {
        for (int32_t answer : answers) {
            world.queue(game::entityExists, sim::replyInt(answer));
        }
    }

    // `spawnBalloon` leaves the point it used in `playerPos`, so the spawn point is read from
    // there.
    void expectSpawnPoint(float x, float y, float z) {
        EXPECT_EQ(balloonSession.playerPos.x, x);
        EXPECT_EQ(balloonSession.playerPos.y, y);
        EXPECT_EQ(balloonSession.playerPos.z, z);
    }
};

// Native line for an existence test on the given handle; the first two lines of every spawn trace.
std::string exists(int32_t balloon) {
    return nativeLine(game::entityExists, {balloon});
}

// From the model test to the blip, for a balloon created at the point given.
Lines newBalloonLines(float x, float y, float z, bool placedAhead, int32_t vehicle = newBalloon) {
    Lines lines = {nativeLine(game::modelLoaded, {game::balloonModel})};
    // The forward vector is only queried when the balloon is placed ahead of the player, not when
    // the player is seated in it.
    if (placedAhead) {
        lines.push_back(nativeLine(game::forwardVector, {player}));
    }
    // After the heading come the creation with flags 1, 1, 0, 0, two setup calls on the new
    // vehicle, the hashed blip style and the blip on that vehicle.
    return lines + Lines{
                       nativeLine(game::heading, {player}),
                       nativeLine(game::createVehicle,
                                  {game::balloonModel, x, y, z, playerHeading, 1, 1, 0, 0}),
                       nativeLine(game::vehicleSetupFirst, {vehicle, 1}),
                       nativeLine(game::vehicleSetupSecond, {vehicle, 1}),
                       nativeLine(game::hashString, {textArg("BLIP_STYLE_COMPANION")}),
                       nativeLine(game::addBlip, {blipStyle, vehicle}),
                   };
}

struct PlacementCase {
    const char* name;
    bool spawnInBalloon;
    Vector3 forward;
    Vector3 expectedPoint;
    int32_t vehicle = newBalloon; // the handles the game gives
    PromptHandles prompts = newPrompts;
};

// The game's handles are used as it gives them, 0 included: nothing after the create call or a
// prompt's registration tests them.
TEST_F(SpawnerTest, AFirstSpawnPlacesTheBalloonAheadOfOrUnderThePlayer) {
    // The point ahead is the player position plus three times the forward vector's x and y, with
    // the player's z kept. Facing +x gives (10+3, 20, 5) = (13, 20, 5). The vector (0.5, -0.25,
    // 0.9) gives (11.5, 19.25, 5), so its 0.9 is ignored. Spawning aboard uses the player's own
    // point.
    const PlacementCase cases[] = {
        {"facing +x", false, {1.0f, 0.0f, 0.0f}, {13.0f, 20.0f, 5.0f}},
        {"facing -y", false, {0.0f, -1.0f, 0.0f}, {10.0f, 17.0f, 5.0f}},
        {"the forward vector's z is not used", false, {0.5f, -0.25f, 0.9f}, {11.5f, 19.25f, 5.0f}},
        {"spawned aboard", true, {1.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 5.0f}},
        {"vehicle 0", false, {1.0f, 0.0f, 0.0f}, {13.0f, 20.0f, 5.0f}, 0},
        {"vehicle 0, spawned aboard", true, {1.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 5.0f}, 0},
        {"every prompt 0", false, {1.0f, 0.0f, 0.0f}, {13.0f, 20.0f, 5.0f}, newBalloon, {}},
        {"vehicle and Ascend prompt 0, aboard",
         true,
         {1.0f, 0.0f, 0.0f},
         {10.0f, 20.0f, 5.0f},
         0,
         {0, 102, 103, 104, 105}},
    };
    for (const PlacementCase& c : cases) {
        startFresh(c.vehicle, c.prompts);
        balloonSettings.bSpawnInBalloon = c.spawnInBalloon;
        // Overrides the forward reply that `startFresh` just set.
        world.set(game::forwardVector, sim::replyVector(c.forward.x, c.forward.y, c.forward.z));

        spawnBalloon();

        const Vector3& at = c.expectedPoint;
        Lines seating;
        if (c.spawnInBalloon) {
            // Seating comes after the blip and before any prompt is created, with -1 as the seat
            // argument.
            seating = {nativeLine(game::putInVehicle, {player, c.vehicle, -1})};
        }
        // With no earlier balloon, handle 0 is still tested twice before the model step.
        const Lines expected = Lines{exists(0), exists(0)} +
                               newBalloonLines(at.x, at.y, at.z, !c.spawnInBalloon, c.vehicle) +
                               seating + allPromptsCreationLines(c.prompts);
        EXPECT_EQ(sim::nativeLines(), expected) << c.name;
        expectSpawnPoint(at.x, at.y, at.z);
        EXPECT_EQ(balloonSession.balloon, c.vehicle) << c.name;
        EXPECT_EQ(balloonSession.blip, newBlip) << c.name;
        EXPECT_EQ(sessionPrompts(), c.prompts) << c.name;
    }
}

struct EarlierBalloonCase {
    const char* name;
    std::vector<int32_t> existence;
    Lines start;
    bool proceeds;
};

TEST_F(SpawnerTest, AnEarlierBalloonIsDeletedOnlyWhenItExistsTwiceAndMustBeGoneAfterwards) {
    const std::string test = exists(50);
    const std::string remove = nativeLine(game::deleteEntity, {handleRefArg(50)});
    // A delete happens only when the first two tests both answer yes, and the spawn then goes on
    // only if the test after the delete answers no. Answers 0 then 1 stop the spawn without a
    // delete. Answers 1, 0, 0 give three tests and no delete, and the spawn goes on.
    const EarlierBalloonCase cases[] = {
        {"no earlier balloon", {0, 0}, {test, test}, true},
        {"gone before the second test", {1, 0, 0}, {test, test, test}, true},
        {"deleted", {1, 1, 0}, {test, test, remove, test}, true},
        {"survives its delete", {1, 1, 1}, {test, test, remove, test}, false},
        {"appears at the last test", {0, 1}, {test, test}, false},
    };
    const PromptHandles earlierPrompts = {61, 62, 63, 64, 65};
    for (const EarlierBalloonCase& c : cases) {
        startFresh();
        balloonSession.balloon = 50;
        balloonSession.blip = 60;
        setSessionPrompts(earlierPrompts);
        answerExistence(c.existence);

        EXPECT_EQ(spawnBalloon(), c.proceeds) << c.name << ": whether a balloon was made";

        const Lines lines = sim::nativeLines();
        // A refused spawn makes no call after the tests and leaves the old handles, prompts and
        // spawn point as they were.
        if (!c.proceeds) {
            EXPECT_EQ(lines, c.start) << c.name;
            EXPECT_EQ(balloonSession.balloon, 50) << c.name;
            EXPECT_EQ(balloonSession.blip, 60) << c.name;
            EXPECT_EQ(sessionPrompts(), earlierPrompts) << c.name;
            expectSpawnPoint(10.0f, 20.0f, 5.0f);
            continue;
        }
        // Only the opening lines are compared here; later lines are covered by the placement test.
        ASSERT_GT(lines.size(), c.start.size()) << c.name;
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + c.start.size()), c.start) << c.name;
        EXPECT_EQ(balloonSession.balloon, newBalloon) << c.name;
    }
}

struct DisposalCase {
    const char* name;
    int32_t earlierBlip;
    PromptHandles earlierPrompts;
    bool showControls;
};

TEST_F(SpawnerTest, TheReplacedBalloonsBlipAndPromptsAreDisposedOfBeforeTheModelStep) {
    // The blip is removed only when its handle is nonzero, and each nonzero prompt is deleted in
    // order whatever `bShowControls` now says. New prompts are made only when controls are shown;
    // otherwise the session ends with all prompt handles 0.
    const DisposalCase cases[] = {
        {"blip and five prompts", 60, {61, 62, 63, 64, 65}, true},
        {"controls turned off since", 60, {61, 62, 63, 64, 65}, false},
        {"blip already gone", 0, {61, 62, 63, 64, 65}, true},
        {"prompts never made", 60, {0, 0, 0, 0, 0}, true},
        {"some prompts", 0, {0, 62, 0, 0, 65}, false},
    };
    for (const DisposalCase& c : cases) {
        startFresh();
        balloonSettings.bShowControls = c.showControls;
        balloonSession.balloon = 50;
        balloonSession.blip = c.earlierBlip;
        setSessionPrompts(c.earlierPrompts);
        // Yes, yes, then no: the earlier balloon is deleted and gone on the recheck.
        answerExistence({1, 1, 0});

        spawnBalloon();

        Lines disposal;
        if (c.earlierBlip != 0) {
            disposal.push_back(nativeLine(game::removeBlip, {handleRefArg(c.earlierBlip)}));
        }
        for (int32_t prompt : c.earlierPrompts) {
            if (prompt != 0) {
                disposal.push_back(nativeLine(game::promptDelete, {prompt}));
            }
        }
        // Disposal comes after the delete and recheck and before the model test; the new balloon
        // is placed ahead at (13, 20, 5).
        const Lines expected =
            Lines{exists(50), exists(50), nativeLine(game::deleteEntity, {handleRefArg(50)}),
                  exists(50)} +
            disposal + newBalloonLines(13.0f, 20.0f, 5.0f, true) +
            (c.showControls ? allPromptsCreationLines(newPrompts) : Lines{});
        EXPECT_EQ(sim::nativeLines(), expected) << c.name;
        EXPECT_EQ(balloonSession.blip, newBlip) << c.name;
        EXPECT_EQ(sessionPrompts(), c.showControls ? newPrompts : PromptHandles{}) << c.name;
    }
}

struct ModelWaitCase {
    int requestsNeeded;
    Lines modelLines;
};

// The model wait yields real frames, so it runs inside the script, started by a key release.
TEST_F(SpawnerTest, TheModelIsRequestedOncePerFrameUntilItIsLoaded) {
    const std::string test = nativeLine(game::modelLoaded, {game::balloonModel});
    const std::string request = nativeLine(game::requestModel, {game::balloonModel, 0});
    // There is one model test before any request, then test, request, wait for each frame needed.
    // With three requests that makes five tests, the last one loaded.
    const ModelWaitCase cases[] = {
        {0, {test}},
        {1, {test, test, request, waitLine(), test}},
        {3,
         {test, test, request, waitLine(), test, request, waitLine(), test, request, waitLine(),
          test}},
    };
    for (const ModelWaitCase& c : cases) {
        startFresh();
        // Lets the pass inside the script find the player and its position from the game.
        world.set(game::playerCharacter, sim::replyInt(player));
        world.set(game::entityPosition, sim::replyVector(10.0f, 20.0f, 5.0f));
        if (c.requestsNeeded > 0) {
            // One more "not loaded" reply than requests, because the first test also consumes one;
            // for 1 that queues two zeros, and the third test falls back to the set reply of 1.
            for (int i = 0; i <= c.requestsNeeded; ++i) {
                world.queue(game::modelLoaded, sim::replyInt(0));
            }
        }
        loadAndStart();
        sim::runFrame();
        sim::setTick(1000);
        sim::sendKeyUp(186);
        // Marks where this pass begins, so that lines from loading and starting are left out.
        const size_t start = sim::events().size();

        sim::runFrames(c.requestsNeeded);
        // Each wait yields a frame, so after `requestsNeeded` frames the vehicle must not exist
        // yet.
        EXPECT_FALSE(containsNative(nativeLinesSince(start), game::createVehicle))
            << c.requestsNeeded;
        sim::runFrame();

        const Lines pass = nativeLinesSince(start);
        // The forward-vector query right after the model lines shows that placement starts only
        // once the model is loaded.
        const Lines expectedStart = Lines{exists(0), exists(0)} + c.modelLines +
                                    Lines{nativeLine(game::forwardVector, {player})};
        ASSERT_GE(pass.size(), expectedStart.size()) << c.requestsNeeded;
        EXPECT_EQ(Lines(pass.begin(), pass.begin() + expectedStart.size()), expectedStart)
            << c.requestsNeeded;
        // The pass ends with a wait line.
        EXPECT_EQ(pass.back(), waitLine()) << c.requestsNeeded;
        EXPECT_EQ(balloonSession.balloon, newBalloon) << c.requestsNeeded;
    }
}

struct RewrittenHandleCase {
    const char* name;
    void (*call)();
    uint64_t native;
    Handle BalloonSession::*field;
    // Checked to show that a write-back through the slot never spills into the next field.
    Handle BalloonSession::*neighbour; // the field stored right after it
    Handle before;
    uint64_t written; // what the game writes back, all 64 bits of it
    Handle after;
};

// The game is handed the address of a 64-bit slot holding the handle, upper half zero; whatever
// it writes there, and however wide, only the handle's own field takes the low half.
TEST_F(SpawnerTest, AHandleTheGameWritesBackGoesThroughASlotOfItsOwn) {
    constexpr Handle BalloonSession::*balloon = &BalloonSession::balloon;
    constexpr Handle BalloonSession::*blip = &BalloonSession::blip;
    constexpr Handle BalloonSession::*ascend = &BalloonSession::promptAscend;
    // Only the low 32 bits are kept. 0xFFFFFFFF'0000002A gives 42, 0x80000000'FFFFFFFF gives -1,
    // and writing 50 back keeps 50.
    const RewrittenHandleCase cases[] = {
        {"delete, 0 written", deleteBalloon, game::deleteEntity, balloon, blip, 50, 0, 0},
        {"delete, junk above", deleteBalloon, game::deleteEntity, balloon, blip, 50,
         0xFFFFFFFF'0000002Aull, 42},
        {"delete, nothing written", deleteBalloon, game::deleteEntity, balloon, blip, 50, 50, 50},
        {"delete, a negative handle", deleteBalloon, game::deleteEntity, balloon, blip, -5, 0, 0},
        {"blip, 0 written", removeBalloonBlip, game::removeBlip, blip, ascend, 60, 0, 0},
        {"blip, junk above", removeBalloonBlip, game::removeBlip, blip, ascend, 60,
         0x80000000'FFFFFFFFull, -1},
    };
    for (const RewrittenHandleCase& c : cases) {
        startFresh();
        balloonSession.balloon = 50;
        balloonSession.blip = 60;
        balloonSession.promptAscend = 61;
        balloonSession.*c.field = c.before;
        const Handle neighbour = balloonSession.*c.neighbour;
        uint64_t handedOver = 0;
        // Reads the 64-bit slot the native was handed, then overwrites all of it with the case's
        // value, as a game writing back would.
        world.handle(c.native, [&c, &handedOver](const sim::HostEvent& call) {
            auto* slot = reinterpret_cast<unsigned char*>(sim::handleArg(call, 0));
            std::memcpy(&handedOver, slot, sizeof handedOver);
            std::memcpy(slot, &c.written, sizeof c.written);
            return sim::NativeReply{};
        });

        c.call();

        // The slot held the handle zero-extended: -5 arrives as 0x00000000FFFFFFFB, not
        // sign-extended.
        EXPECT_EQ(handedOver, static_cast<uint32_t>(c.before)) << c.name;
        EXPECT_EQ(sim::nativeLines(), Lines{nativeLine(c.native, {handleRefArg(c.before)})})
            << c.name;
        EXPECT_EQ(balloonSession.*c.field, c.after) << c.name;
        // The neighbouring field keeps its value, so the write stayed within the handle's own
        // slot.
        EXPECT_EQ(balloonSession.*c.neighbour, neighbour) << c.name;
    }
}

TEST_F(SpawnerTest, CreateBalloonVehiclePassesTheModelPointHeadingAndFlags) {
    world.set(game::createVehicle, sim::replyInt(-3));
    // The game's handle, here -3, is returned unchanged, and the arguments go in the order model,
    // x, y, z, heading, then the flags.
    EXPECT_EQ(createBalloonVehicle(-1.5f, 2.25f, 300.0f, -45.0f), -3);
    EXPECT_EQ(sim::nativeLines(),
              Lines{nativeLine(game::createVehicle,
                               {game::balloonModel, -1.5f, 2.25f, 300.0f, -45.0f, 1, 1, 0, 0})});
}

} // namespace
