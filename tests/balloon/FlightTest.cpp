// The balloon frame, call by call against the game's answers. Sections, in order:
// - the fixture: the player aboard a balloon high above the ground or near it;
// - steering: the control queries, the heading and its wrap, the height gate, thrust, descent;
// - values that are not finite are never written;
// - no balloon, the blip upkeep, the prompt flag, the distance clean-up, the thin wrappers.

#include "balloon/Flight.h"
#include "sim/GameNatives.h"
#include "tests/balloon/BalloonTrace.h"

#include <limits>
#include <set>

namespace {

// Distinct handle values, so each argument in a trace line shows which entity or prompt it names.
constexpr int32_t player = 7;
constexpr int32_t balloon = 500;
constexpr int32_t blip = 600;
const PromptHandles prompts = {101, 102, 103, 104, 105};

// Used to feed non-finite settings and game answers into the steering cases.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Each helper below returns one expected trace line, spelled exactly as the frame's call would
// record it.
std::string exists() {
    return nativeLine(game::entityExists, {balloon});
}
std::string aboard() {
    return nativeLine(game::inVehicle, {player, balloon, 0});
}
std::string inBalloonModel() {
    return nativeLine(game::inVehicleOfModel, {player, game::balloonModel});
}
// Rotate Left is asked through the disabled-control query, while every other control goes through
// controlHeldQuery, which the fixture answers from the held bits.
std::string askLeft() {
    return nativeLine(game::disabledControlHeldQuery, {0, game::rotateLeft});
}
std::string ask(uint32_t control) {
    return nativeLine(game::controlHeldQuery, {0, control});
}
std::string height() {
    return nativeLine(game::heightAboveGround, {balloon});
}
std::string rotate(float x, float y, float z) {
    return nativeLine(game::setRotation, {balloon, x, y, z, 2, 0});
}
// Keeps the tilt of the default case rotation, so a case only states its heading.
std::string rotateZ(float z) {
    return rotate(1.5f, -2.5f, z);
}
std::string push(float x, float y, float z) {
    return nativeLine(game::setVelocity, {balloon, x, y, z});
}

// The fixed opening of every aboard pass: the existence and aboard tests, then the reads of
// rotation, velocity and the player's forward vector, all before any control is asked.
Lines aboardStart() {
    return {
        exists(),
        aboard(),
        nativeLine(game::vehicleFrameQuery, {balloon}),
        nativeLine(game::rotation, {balloon, 2}),
        nativeLine(game::velocity, {balloon, -1}),
        nativeLine(game::forwardVector, {player}),
    };
}

// The distance check runs from the session's player position (1, 2, 3) to the balloon's answered
// position (4, 5, 6). The fixture answers 100, at or under the limit the distance test puts at
// 30000, so no clean-up call follows.
Lines cleanupStart() {
    return {
        nativeLine(game::entityPosition, {balloon, 0, 0}),
        nativeLine(game::squaredDistance, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}),
    };
}

// After the steering part come the blip upkeep query, the three tests of the prompt flag
// (existence, model, aboard) and the distance check. With bShowControls off, no prompt call
// follows the flag.
Lines aboardEnd() {
    return Lines{nativeLine(game::blipKeepQuery, {balloon, 0, 0}), exists(), inBalloonModel(),
                 aboard()} +
           cleanupStart();
}

// The controls a case holds down, as bits.
enum Held : unsigned {
    none = 0,
    left = 1,
    right = 2,
    forward = 4,
    descend = 8,
    ascend = 16,
};

// One aboard pass: what the game answers and what the steering part of the trace must be, from
// the first control query to the last write (everything between reading F and the blip upkeep).
struct SteerCase {
    const char* name;
    unsigned held = none;
    Vector3 rotation = {1.5f, -2.5f, 10.0f};
    float rotationSpeed = 0.45f;
    // Far above the 0.125 gate, so every write happens unless a case lowers it.
    float height = 40.0f;
    Vector3 velocity = {0.25f, -0.5f, 3.0f};
    Vector3 facing = {0.8f, -0.8f, 0.9f};
    // Overrides the fixture's 65 in runSteerCases; 10 makes the thrust factor 1 / 10.
    float resistance = 10.0f;
    // Only the lines between aboardStart and aboardEnd; runSteerCases adds both around it.
    Lines steering;
};

// The player (7) sits in the balloon (500), far above the ground and near it; controls off, so
// the prompt update makes no call unless a test turns them on.
class FlightTest : public PluginTest {
  protected:
    // Every aboard test passes, the blip is kept, the prompts are valid and the balloon is 100
    // squared units away, so a pass runs to its end and a case changes only what it needs.
    void SetUp() override {
        PluginTest::SetUp();
        balloonSession.player = player;
        balloonSession.balloon = balloon;
        balloonSession.blip = blip;
        balloonSession.playerPos = {1.0f, 2.0f, 3.0f};
        setSessionPrompts(prompts);
        balloonSettings.bShowControls = false;
        balloonSettings.rotationSpeed = 0.45f;
        balloonSettings.velocityResistance = 65.0f;
        balloonSettings.descendStep = 0.015f;

        world.set(game::entityExists, sim::replyInt(1));
        world.set(game::inVehicle, sim::replyInt(1));
        world.set(game::inVehicleOfModel, sim::replyInt(1));
        world.set(game::blipKeepQuery, sim::replyInt(1));
        world.set(game::promptIsValid, sim::replyInt(1));
        world.set(game::entityPosition, sim::replyVector(4.0f, 5.0f, 6.0f));
        world.set(game::squaredDistance, sim::replyFloat(100.0f));
        // Both handlers read held at the time of the call, so a case changes the pressed controls
        // just by setting held before its frame.
        world.handle(game::disabledControlHeldQuery, [this](const sim::HostEvent& call) {
            return sim::replyInt(call.args.at(1) == game::rotateLeft && (held & left) ? 1 : 0);
        });
        world.handle(game::controlHeldQuery, [this](const sim::HostEvent& call) {
            // count gives 1 for a held control and 0 otherwise, the int the query answers with.
            return sim::replyInt(heldControls().count(static_cast<uint32_t>(call.args.at(1))));
        });
    }

    // Maps each held bit except left to its control, for the controlHeldQuery handler.
    std::set<uint32_t> heldControls() const {
        std::set<uint32_t> controls;
        const std::pair<Held, uint32_t> bits[] = {{right, game::rotateRight},
                                                  {forward, game::forward},
                                                  {descend, game::descend},
                                                  {ascend, game::ascend}};
        for (const auto& [bit, control] : bits) {
            if (held & bit) {
                controls.insert(control);
            }
        }
        return controls; // Rotate Left answers only through its own query
    }

    // Each case overwrites every value a SteerCase holds before its frame, so the cases do not
    // depend on their order. The name tags a failing comparison.
    void runSteerCases(const std::vector<SteerCase>& cases) {
        for (const SteerCase& c : cases) {
            held = c.held;
            balloonSettings.rotationSpeed = c.rotationSpeed;
            balloonSettings.velocityResistance = c.resistance;
            const Vector3& r = c.rotation;
            const Vector3& v = c.velocity;
            const Vector3& f = c.facing;
            world.set(game::rotation, sim::replyVector(r.x, r.y, r.z));
            world.set(game::velocity, sim::replyVector(v.x, v.y, v.z));
            world.set(game::forwardVector, sim::replyVector(f.x, f.y, f.z));
            world.set(game::heightAboveGround, sim::replyFloat(c.height));
            sim::clearTrace();

            balloonFrame();

            EXPECT_EQ(sim::nativeLines(), aboardStart() + c.steering + aboardEnd()) << c.name;
        }
    }

    unsigned held = none;
};

// The rotate queries: Rotate Left, then Rotate Right, is all that is asked both when neither is
// held and when only Rotate Left is.
const Lines leftThenRight = {askLeft(), ask(game::rotateRight)};
// With Rotate Right held, Rotate Left is asked once more after it.
const Lines rightOnly = {askLeft(), ask(game::rotateRight), askLeft()};
// With both held, Rotate Right is asked twice and Rotate Left last, and the heading is written
// back unchanged.
const Lines bothRotate = {askLeft(), ask(game::rotateRight), ask(game::rotateRight), askLeft()};
// Ascend is asked only after a held descend, so it does not appear here.
const Lines noForwardNoDescend = {ask(game::forward), ask(game::descend)};

// Thrust with the default case values: k = 1 / 10 formed first, then k * F + V. Dividing F by
// the resistance instead would give 0.329999983 for x.
const std::string thrust = push(0.330000013f, -0.579999983f, 3.0f);
// Descent lowers the vertical velocity by descendStep 0.015, to 2.985, and keeps x and y as the
// game gave them. After a thrust in the same pass it therefore still writes 0.25, -0.5, not the
// thrust's values.
const std::string descent = push(0.25f, -0.5f, 3.0f - 0.015f);

// The heading moves by rotationSpeed: 10 + 0.5 = 10.5 turning left, 9.5 turning right. Past 180 it
// is set to -179.9 rather than reduced by 360, so 179.8 + 0.45 = 180.25 becomes -179.9, not
// -179.75, and -180.25 becomes 179.9; exactly 180 or -180 is kept. The height is asked before each
// write, and writing needs more than 0.125: at 0.125 all three writes are dropped while the
// queries stay, and at 0.125000015 all are written.
TEST_F(FlightTest, SteeringFollowsTheControlsHeadingAndHeight) {
    runSteerCases({
        {.name = "no control: the rotation is written back",
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f)} + noForwardNoDescend},
        {.name = "rotate left turns up",
         .held = left,
         .rotationSpeed = 0.5f,
         .steering = leftThenRight + Lines{height(), rotateZ(10.5f)} + noForwardNoDescend},
        {.name = "rotate right turns down",
         .held = right,
         .rotationSpeed = 0.5f,
         .steering = rightOnly + Lines{height(), rotateZ(9.5f)} + noForwardNoDescend},
        {.name = "left past 180 wraps to -179.9",
         .held = left,
         .rotation = {1.5f, -2.5f, 179.8f},
         .steering = leftThenRight + Lines{height(), rotateZ(-179.9f)} + noForwardNoDescend},
        {.name = "right past -180 wraps to 179.9",
         .held = right,
         .rotation = {1.5f, -2.5f, -179.8f},
         .steering = rightOnly + Lines{height(), rotateZ(179.9f)} + noForwardNoDescend},
        {.name = "left reaching exactly 180 stays",
         .held = left,
         .rotation = {1.5f, -2.5f, 179.5f},
         .rotationSpeed = 0.5f,
         .steering = leftThenRight + Lines{height(), rotateZ(180.0f)} + noForwardNoDescend},
        {.name = "right reaching exactly -180 stays",
         .held = right,
         .rotation = {1.5f, -2.5f, -179.5f},
         .rotationSpeed = 0.5f,
         .steering = rightOnly + Lines{height(), rotateZ(-180.0f)} + noForwardNoDescend},
        {.name = "both rotate controls: the rotation is written back",
         .held = left | right,
         .steering = bothRotate + Lines{height(), rotateZ(10.0f)} + noForwardNoDescend},
        {.name = "forward pushes along the character's facing",
         .held = forward,
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), height(),
                                           thrust, ask(game::descend)}},
        {.name = "descend sinks",
         .held = descend,
         .steering =
             leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), ask(game::descend),
                                   ask(game::ascend), height(), descent}},
        {.name = "forward and descend: thrust, then descent from the same velocity",
         .held = forward | descend,
         .steering =
             leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), height(), thrust,
                                   ask(game::descend), ask(game::ascend), height(), descent}},
        {.name = "ascend vetoes descend",
         .held = descend | ascend,
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward),
                                           ask(game::descend), ask(game::ascend)}},
        {.name = "ascend alone does nothing",
         .held = ascend,
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f)} + noForwardNoDescend},
        {.name = "exactly at the height gate nothing is written",
         .held = left | forward | descend,
         .height = 0.125f,
         .steering = leftThenRight + Lines{height(), ask(game::forward), height(),
                                           ask(game::descend), ask(game::ascend), height()}},
        {.name = "just above the height gate everything is written",
         .held = left | forward | descend,
         .rotationSpeed = 0.5f,
         .height = 0.125000015f,
         .steering =
             leftThenRight + Lines{height(), rotateZ(10.5f), ask(game::forward), height(), thrust,
                                   ask(game::descend), ask(game::ascend), height(), descent}},
    });
}

// Resistance inf gives k = 0, so the push equals the velocity read. Resistance -10 gives k = -0.1,
// so x = -0.08 + 0.25 = 0.17 and y = 0.08 - 0.5 = -0.42, and speed -0.5 turns left to 9.5. A NaN
// speed matters only while turning. Turning left, +inf passes 180 and is written as -179.9, while
// -inf stays non-finite and no rotation is written. Resistance 0 and NaN skip the thrust but still
// ask the height.
TEST_F(FlightTest, NoNonFiniteValueIsEverWrittenAndTheQueriesStayTheSame) {
    runSteerCases({
        {.name = "resistance 0: no thrust, the descent still acts",
         .held = forward | descend,
         .resistance = 0.0f,
         .steering =
             leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), height(),
                                   ask(game::descend), ask(game::ascend), height(), descent}},
        {.name = "resistance nan: no thrust",
         .held = forward,
         .resistance = nan,
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), height(),
                                           ask(game::descend)}},
        {.name = "resistance inf: a zero push leaves the velocity as it is",
         .held = forward,
         .resistance = inf,
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), height(),
                                           push(0.25f, -0.5f, 3.0f), ask(game::descend)}},
        {.name = "negative finite resistance and speed are used as given",
         .held = left | forward,
         .rotationSpeed = -0.5f,
         .resistance = -10.0f,
         .steering =
             leftThenRight + Lines{height(), rotateZ(9.5f), ask(game::forward), height(),
                                   push(0.169999987f, -0.419999987f, 3.0f), ask(game::descend)}},
        {.name = "zero speed: the heading stays",
         .held = left,
         .rotationSpeed = 0.0f,
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f)} + noForwardNoDescend},
        {.name = "rotation speed nan while turning: no rotation write",
         .held = left,
         .rotationSpeed = nan,
         .steering = leftThenRight + Lines{height()} + noForwardNoDescend},
        {.name = "rotation speed nan without turning: written back",
         .rotationSpeed = nan,
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f)} + noForwardNoDescend},
        {.name = "rotation speed -inf turning left: no rotation write",
         .held = left,
         .rotationSpeed = -inf,
         .steering = leftThenRight + Lines{height()} + noForwardNoDescend},
        {.name = "rotation speed inf turning left wraps to a finite heading",
         .held = left,
         .rotationSpeed = inf,
         .steering = leftThenRight + Lines{height(), rotateZ(-179.9f)} + noForwardNoDescend},
        {.name = "a NaN tilt from the game: no rotation write, thrust still",
         .held = forward,
         .rotation = {nan, -2.5f, 10.0f},
         .steering = leftThenRight +
                     Lines{height(), ask(game::forward), height(), thrust, ask(game::descend)}},
        {.name = "a NaN heading from the game: no rotation write",
         .rotation = {1.5f, -2.5f, nan},
         .steering = leftThenRight + Lines{height()} + noForwardNoDescend},
        {.name = "an infinite velocity from the game: no velocity write",
         .held = forward | descend,
         .velocity = {0.25f, inf, 3.0f},
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), height(),
                                           ask(game::descend), ask(game::ascend), height()}},
        {.name = "a NaN vertical velocity from the game: no velocity write",
         .held = forward | descend,
         .velocity = {0.25f, -0.5f, nan},
         .steering = leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), height(),
                                           ask(game::descend), ask(game::ascend), height()}},
        {.name = "a NaN facing from the game: no thrust, the descent still acts",
         .held = forward | descend,
         .facing = {nan, -0.8f, 0.9f},
         .steering =
             leftThenRight + Lines{height(), rotateZ(10.0f), ask(game::forward), height(),
                                   ask(game::descend), ask(game::ascend), height(), descent}},
    });
}

TEST_F(FlightTest, NoBalloonEndsThePassAfterTheExistenceQuery) {
    world.set(game::entityExists, sim::replyInt(0));
    // Controls are on, so the trace shows that even the prompt update is skipped when the balloon
    // is gone.
    balloonSettings.bShowControls = true;
    balloonFrame();
    EXPECT_EQ(sim::nativeLines(), Lines{exists()});
}

TEST_F(FlightTest, ABlipQueryAnsweringZeroRemovesTheBlipInEveryAboardPass) {
    // Height 0 keeps the steering writes out of the trace. The session still holds the blip after
    // the removal, so the second pass asks again and removes again.
    world.set(game::blipKeepQuery, sim::replyInt(0));
    world.set(game::heightAboveGround, sim::replyFloat(0.0f));
    for (int pass = 0; pass < 2; ++pass) {
        sim::clearTrace();
        balloonFrame();
        const Lines expected = aboardStart() + leftThenRight + Lines{height()} +
                               noForwardNoDescend +
                               Lines{nativeLine(game::blipKeepQuery, {balloon, 0, 0}),
                                     nativeLine(game::removeBlip, {handleRefArg(blip)}), exists(),
                                     inBalloonModel(), aboard()} +
                               cleanupStart();
        EXPECT_EQ(sim::nativeLines(), expected) << pass;
    }
    EXPECT_EQ(balloonSession.blip, blip); // whatever the game leaves there
}

// One prompt-flag case. Answers are queued per call in the order the frame asks, and flagLines is
// what the flag's tests ask before the prompt update.
struct FlagCase {
    const char* name;
    std::vector<int32_t> aboardAnswers; // step 2, then the prompt flag
    std::vector<int32_t> existsAnswers; // first test, then the prompt flag
    int32_t inBalloonModel;
    Lines flagLines;
    bool shown;
};

TEST_F(FlightTest, ThePromptsAreShownOnlyWhenAllThreeAboardTestsPass) {
    // The flag's tests stop at the first failing one. A balloon gone at the flag ends it after the
    // existence test, and a wrong model skips the aboard test, so only one inVehicle answer is
    // queued. The prompt update always runs with validity answered 1 and writes the shown flag, 0
    // included.
    const FlagCase cases[] = {
        {"aboard the balloon", {1, 1}, {1, 1}, 1, {exists(), inBalloonModel(), aboard()}, true},
        {"in another balloon of the same model",
         {0, 0},
         {1, 1},
         1,
         {exists(), inBalloonModel(), aboard()},
         false},
        {"not in a balloon at all", {0}, {1, 1}, 0, {exists(), inBalloonModel()}, false},
        {"the balloon gone by the prompt flag", {1}, {1, 0}, 1, {exists()}, false},
        {"left the balloon by the last test",
         {1, 0},
         {1, 1},
         1,
         {exists(), inBalloonModel(), aboard()},
         false},
    };
    balloonSettings.bShowControls = true;
    // Height 0 keeps the steering writes out, so only the flag lines and the tail differ between
    // cases.
    world.set(game::heightAboveGround, sim::replyFloat(0.0f));
    for (const FlagCase& c : cases) {
        for (int32_t answer : c.aboardAnswers) {
            world.queue(game::inVehicle, sim::replyInt(answer));
        }
        for (int32_t answer : c.existsAnswers) {
            world.queue(game::entityExists, sim::replyInt(answer));
        }
        world.set(game::inVehicleOfModel, sim::replyInt(c.inBalloonModel));
        sim::clearTrace();

        balloonFrame();

        const Lines tail = c.flagLines + promptUpdateLines(prompts, true, c.shown) + cleanupStart();
        const Lines lines = sim::nativeLines();
        ASSERT_GE(lines.size(), tail.size()) << c.name;
        // Only the tail is compared, since the steering part differs by case. The steering reads
        // and the blip upkeep appear exactly when the first aboard answer is nonzero.
        EXPECT_EQ(Lines(lines.end() - tail.size(), lines.end()), tail) << c.name;
        EXPECT_EQ(containsNative(lines, game::vehicleFrameQuery), c.aboardAnswers[0] != 0)
            << c.name;
        EXPECT_EQ(containsNative(lines, game::blipKeepQuery), c.aboardAnswers[0] != 0) << c.name;
    }
}

struct DistanceCase {
    const char* name;
    float squaredDistance;
    std::vector<int32_t> existsAnswers; // first test, prompt flag, then the clean-up's, if asked
    Lines cleanup;
};

TEST_F(FlightTest, ABalloonFartherThanTheLimitIsDeletedAndItsModelReleased) {
    // The player is neither aboard nor in the model, so the pass goes from the flag's first two
    // tests straight to the distance check. Deletion needs a squared distance strictly above
    // 30000: 30000 itself makes no call, and 30000.002 asks existence, deletes and releases the
    // model. A balloon already gone stops after that existence test.
    const DistanceCase cases[] = {
        {"exactly at the limit", 30000.0f, {1, 1}, {}},
        {"just above the limit",
         30000.002f,
         {1, 1, 1},
         {exists(), nativeLine(game::deleteEntity, {handleRefArg(balloon)}),
          nativeLine(game::releaseModel, {game::balloonModel})}},
        {"far away but already gone", 90000.0f, {1, 1, 0}, {exists()}},
    };
    world.set(game::inVehicle, sim::replyInt(0));
    world.set(game::inVehicleOfModel, sim::replyInt(0));
    for (const DistanceCase& c : cases) {
        world.set(game::squaredDistance, sim::replyFloat(c.squaredDistance));
        for (int32_t answer : c.existsAnswers) {
            world.queue(game::entityExists, sim::replyInt(answer));
        }
        sim::clearTrace();

        balloonFrame();

        const Lines expected =
            Lines{exists(), aboard(), exists(), inBalloonModel()} + cleanupStart() + c.cleanup;
        EXPECT_EQ(sim::nativeLines(), expected) << c.name;
        EXPECT_EQ(balloonSession.balloon, balloon) << c.name; // whatever the game leaves there
        EXPECT_EQ(balloonSession.blip, blip) << c.name;
    }
}

// squaredDistance returns the game's answer, and applyRotation adds the fixed 2, 0 after the
// angles.
TEST_F(FlightTest, TheWrappersPushTheirArgumentsInOrder) {
    world.set(game::squaredDistance, sim::replyFloat(12.5f));
    EXPECT_EQ(squaredDistance(1.0f, 2.0f, 3.0f, -4.0f, -5.0f, -6.0f), 12.5f);
    applyVelocity(9, 0.5f, -0.5f, 2.0f);
    applyRotation(9, 10.0f, 20.0f, 30.0f);
    const Lines expected = {
        nativeLine(game::squaredDistance, {1.0f, 2.0f, 3.0f, -4.0f, -5.0f, -6.0f}),
        nativeLine(game::setVelocity, {9, 0.5f, -0.5f, 2.0f}),
        nativeLine(game::setRotation, {9, 10.0f, 20.0f, 30.0f, 2, 0}),
    };
    EXPECT_EQ(sim::nativeLines(), expected);
}

} // namespace
