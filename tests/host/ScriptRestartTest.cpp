// The host starts the script's entry again, on a new fiber, when the game loads another session;
// the first run is abandoned where it stood and the library stays loaded. The second start must
// begin as the first did.

#include "config/SettingsText.h"
#include "host/Records.h"
#include "sim/GameNatives.h"
#include "tests/support/FolderGame.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The arguments of a traced native, as the trace renders them.
std::vector<std::string> argumentsOf(const std::string& line) {
    std::vector<std::string> arguments;
    const std::size_t open = line.find('(');
    std::string rest = line.substr(open + 1, line.size() - open - 2);
    for (std::size_t comma; (comma = rest.find(", ")) != std::string::npos;) {
        arguments.push_back(rest.substr(0, comma));
        rest.erase(0, comma + 2);
    }
    if (!rest.empty()) {
        arguments.push_back(rest);
    }
    return arguments;
}

// The calls from event firstEvent on that pass one of the handles, by value or by address.
std::vector<std::string> callsNaming(const std::set<int32_t>& handles, std::size_t firstEvent) {
    std::vector<std::string> calls;
    for (const std::string& line : nativeLinesSince(firstEvent)) {
        for (const std::string& argument : argumentsOf(line)) {
            for (int32_t handle : handles) {
                if (argument == sim::formatWord(static_cast<uint32_t>(handle)) ||
                    argument == sim::formatHandleRef(handle)) {
                    calls.push_back(line);
                }
            }
        }
    }
    return calls;
}

std::set<int32_t> sessionHandles() {
    const BalloonSession& s = balloonSession;
    return {s.balloon,          s.blip,          s.promptAscend,
            s.promptDescend,    s.promptForward, s.promptRotateLeft,
            s.promptRotateRight};
}

struct Snapshot {
    SettingTexts texts;
    float velocityResistance;
    float rotationSpeed;
    PadCombo padSpawnCombo;
    bool operator==(const Snapshot&) const = default;
};

Snapshot settingsSnapshot() {
    return {settingTexts(balloonSettings), balloonSettings.velocityResistance,
            balloonSettings.rotationSpeed, balloonSettings.padSpawnCombo};
}

class ScriptRestartTest : public FolderGameTest {};

const std::string firstFile = "fVelocityResistance=20\nfRotationSpeed=1\nbShowControls=true\n"
                              "bSpawnInBalloon=true\niSpawnKey=186\nsPadSpawnCombo=RB+A\n";
// Its second value is refused: what follows it must be the defaults, not the first start's.
const std::string secondFile = "fVelocityResistance=30\nfRotationSpeed=fast\nbShowControls=true\n"
                               "bSpawnInBalloon=true\niSpawnKey=75\n";
const std::string plainFile = "fVelocityResistance=20\nfRotationSpeed=1\niSpawnKey=186\n";

TEST_F(ScriptRestartTest, ASecondStartForgetsTheEarlierBalloonAndLoadsAsAFirstStartWould) {
    writeSettings(firstFile);
    loadAndStart();
    sim::runFrame();
    spawnAndBoard();
    sim::runFrame();
    const std::set<int32_t> earlier = sessionHandles();
    ASSERT_EQ(earlier.size(), 7u);
    ASSERT_EQ(earlier.count(0), 0u);
    const std::size_t vehiclesBefore = game.vehicles.size();

    rewriteSettings(secondFile, 2);
    const std::size_t restart = sim::events().size();
    sim::startScript(); // a new fiber; the first run is never resumed
    sim::runFrame();

    EXPECT_EQ(nativeLinesSince(restart),
              (std::vector<std::string>{
                  nativeLine(game::entityExists, {0}), nativeLine(game::playerCharacter),
                  nativeLine(game::entityPosition, {game.player, 1, 0}), waitLine()}));
    EXPECT_EQ(balloonSession.balloon, 0);
    EXPECT_EQ(balloonSession.blip, 0);
    EXPECT_EQ(sessionHandles(), std::set<int32_t>{0});
    const Snapshot second = settingsSnapshot();
    EXPECT_EQ(balloonSettings.rotationSpeed, 0.45f);
    EXPECT_EQ(balloonSettings.padSpawnCombo, PadCombo{});

    // The next spawn leaves the earlier balloon, its blip and prompts alone: the game may have
    // handed those handles to other objects by now.
    releaseSpawnKey(); // 186 again: the loader stopped before the file's 75
    sim::runFrame();
    EXPECT_NE(balloonSession.balloon, 0);
    EXPECT_EQ(callsNaming(earlier, restart), std::vector<std::string>{});
    EXPECT_EQ(game.vehicles.size(), vehiclesBefore + 1);

    // The same file at a first start, in a freshly loaded plug-in.
    reloadPlugin();
    loadAndStart();
    sim::runFrame();
    EXPECT_EQ(settingsSnapshot(), second);
}

TEST_F(ScriptRestartTest, AStartAbandonedInTheModelWaitLeavesNothingBehind) {
    writeSettings(plainFile);
    loadAndStart();
    sim::runFrame();
    releaseSpawnKey();
    sim::runFrame(); // the spawn now waits for the model, inside the pass
    ASSERT_TRUE(game.vehicles.empty());

    const std::size_t restart = sim::events().size();
    sim::startScript();
    sim::runFrames(3);
    EXPECT_TRUE(game.vehicles.empty());
    std::vector<std::string> passes;
    for (int pass = 0; pass < 3; ++pass) {
        passes.insert(passes.end(),
                      {nativeLine(game::entityExists, {0}), nativeLine(game::playerCharacter),
                       nativeLine(game::entityPosition, {game.player, 1, 0}), waitLine()});
    }
    EXPECT_EQ(nativeLinesSince(restart), passes);
}

} // namespace
