#include "sim/GameNatives.h"
#include "tests/support/BalloonGame.h"
#include "tests/support/ConfigTestSupport.h"
#include "tests/support/PluginFixture.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint32_t spawnKey = 186;

class SessionScenarioTest : public PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        playBalloonGame(world, game);
    }

    void releaseSpawnKey() {
        sim::advanceTick(1000);
        sim::sendKeyDown(spawnKey);
        sim::sendKeyUp(spawnKey);
    }

    // A spawn that has to load the model takes one frame per request, then ends its pass.
    void spawnLoadingTheModel() {
        releaseSpawnKey();
        sim::runFrames(game.modelRequestsToLoad + 1);
    }

    void board(int32_t balloon) {
        game.playerVehicle = balloon;
        game.vehicles.at(balloon).height = 40.0f; // it rises as the player fires the burner
    }

    const GameVehicle& vehicle(int32_t handle) const { return game.vehicles.at(handle); }

    std::vector<std::string> promptLabels() const {
        std::vector<std::string> labels;
        for (const auto& [handle, prompt] : game.prompts) {
            labels.push_back(prompt.label);
        }
        return labels;
    }

    void expectPromptsShown(bool shown, const char* when) const {
        EXPECT_EQ(game.prompts.size(), 5u) << when;
        for (const auto& [handle, prompt] : game.prompts) {
            EXPECT_EQ(prompt.visible, shown) << when << ", " << prompt.label;
            EXPECT_EQ(prompt.enabled, shown) << when << ", " << prompt.label;
        }
    }

    BalloonGame game;
};

const std::vector<std::string> labelsInOrder = {"Ascend", "Descend", "Forward", "Rotate Left",
                                                "Rotate Right"};

TEST_F(SessionScenarioTest, SpawnBoardFlyWalkAwayAndSpawnAgain) {
    loadAndStart();
    sim::runFrame();
    EXPECT_TRUE(game.vehicles.empty());

    spawnLoadingTheModel();
    ASSERT_EQ(game.vehicles.size(), 1u);
    const int32_t first = game.vehicles.begin()->first;
    EXPECT_EQ(balloonSession.balloon, first);
    EXPECT_EQ(vehicle(first).model, game::balloonModel);
    EXPECT_EQ(vehicle(first).position.x, 103.0f); // three units ahead, facing +x
    EXPECT_EQ(vehicle(first).position.y, 200.0f);
    EXPECT_EQ(vehicle(first).rotation.z, 90.0f);
    EXPECT_EQ(game.modelRequests, 2);
    ASSERT_EQ(game.blips.size(), 1u);
    EXPECT_EQ(game.blips.begin()->second, first);
    EXPECT_EQ(promptLabels(), labelsInOrder);
    expectPromptsShown(false, "just spawned");
    EXPECT_EQ(game.playerVehicle, 0);

    board(first);
    sim::runFrame();
    expectPromptsShown(true, "aboard");
    EXPECT_EQ(vehicle(first).rotation.z, 90.0f); // written back unchanged

    game.heldControls = {game::rotateLeft};
    sim::runFrames(2);
    EXPECT_NEAR(vehicle(first).rotation.z, 90.9f, 1e-4f);
    game.heldControls = {game::rotateRight};
    sim::runFrame();
    EXPECT_NEAR(vehicle(first).rotation.z, 90.45f, 1e-4f);

    game.heldControls = {game::forward};
    sim::runFrames(2);
    EXPECT_NEAR(vehicle(first).velocity.x, 2.0f / 65.0f, 1e-6f);
    EXPECT_EQ(vehicle(first).velocity.y, 0.0f);

    game.heldControls = {game::descend};
    sim::runFrame();
    EXPECT_NEAR(vehicle(first).velocity.z, -0.015f, 1e-6f);
    game.heldControls = {game::descend, game::ascend};
    sim::runFrame();
    EXPECT_NEAR(vehicle(first).velocity.z, -0.015f, 1e-6f);

    // Both act, but the descent is written last and from the velocity read before the push.
    game.heldControls = {game::forward, game::descend};
    sim::runFrame();
    EXPECT_NEAR(vehicle(first).velocity.x, 2.0f / 65.0f, 1e-6f);
    EXPECT_NEAR(vehicle(first).velocity.z, -0.03f, 1e-6f);

    // The player steps off and walks away; the distance is measured from the last pass's
    // position, so the balloon goes one pass later.
    game.heldControls.clear();
    game.playerVehicle = 0;
    game.playerPosition = {400.0f, 200.0f, 10.0f};
    sim::runFrame();
    expectPromptsShown(false, "stepped off");
    EXPECT_EQ(game.vehicles.size(), 1u);
    sim::runFrame();
    EXPECT_TRUE(game.vehicles.empty());
    EXPECT_EQ(balloonSession.balloon, 0);
    EXPECT_EQ(game.modelReleases, 1);
    EXPECT_EQ(game.blips.size(), 1u); // the clean-up leaves the blip
    expectPromptsShown(false, "after the clean-up");

    const std::map<int32_t, GamePrompt> firstPrompts = game.prompts;
    spawnLoadingTheModel();
    ASSERT_EQ(game.vehicles.size(), 1u);
    const int32_t second = game.vehicles.begin()->first;
    EXPECT_EQ(vehicle(second).position.x, 403.0f);
    ASSERT_EQ(game.blips.size(), 1u); // the old blip is gone with the respawn
    EXPECT_EQ(game.blips.begin()->second, second);
    EXPECT_EQ(promptLabels(), labelsInOrder);
    for (const auto& [handle, prompt] : firstPrompts) {
        EXPECT_EQ(game.prompts.count(handle), 0u) << prompt.label;
    }
    expectPromptsShown(false, "respawned");

    // Spawning again from the basket: no prompt of the old balloon stays on screen.
    board(second);
    sim::runFrame();
    expectPromptsShown(true, "aboard the second");
    releaseSpawnKey();
    sim::runFrame();
    ASSERT_EQ(game.vehicles.size(), 1u);
    EXPECT_EQ(game.vehicles.count(second), 0u);
    EXPECT_EQ(game.blips.size(), 1u);
    expectPromptsShown(false, "respawned from the basket");
}

// Answers as the world it wraps, with the upper half of every result word filled: a game whose
// natives leave junk above their 32-bit answers. The text native answers with an address, which
// is left whole. It notes which natives answered no.
class UpperHalfJunk : public sim::World {
  public:
    UpperHalfJunk(sim::World& game, uint64_t junk) : game(game), junk(junk) {}

    sim::NativeReply answer(const sim::HostEvent& call) override {
        sim::NativeReply reply = game.answer(call);
        if (static_cast<uint32_t>(reply.words[0]) == 0) {
            answeredNo.insert(call.hash);
        }
        if (call.hash != game::createTextString) {
            for (uint64_t& word : reply.words) {
                word |= junk;
            }
        }
        return reply;
    }

    std::set<uint64_t> answeredNo;

  private:
    sim::World& game;
    uint64_t junk;
};

struct SessionRun {
    std::vector<std::string> trace;
    std::set<uint64_t> answeredNo;
};

// A session that meets a no from each yes/no query the plug-in branches on: no balloon yet, the
// model not loaded, the player not aboard, prompts the game no longer knows.
class JunkAnswersTest : public PluginTest {
  protected:
    SessionRun fly(uint64_t junk) {
        PluginTest::SetUp();
        world = sim::ScriptedWorld{};
        BalloonGame game;
        playBalloonGame(world, game);
        UpperHalfJunk answers(world, junk);
        sim::setWorld(&answers);

        loadAndStart();
        sim::runFrame();
        sim::advanceTick(1000);
        sim::sendKeyUp(spawnKey);
        sim::runFrames(game.modelRequestsToLoad + 1);
        sim::runFrame();
        board(game);
        game.heldControls = {game::rotateLeft, game::forward};
        sim::runFrames(2);
        game.prompts.clear(); // the game has dropped them
        sim::runFrame();
        game.playerVehicle = 0;
        game.playerPosition = {400.0f, 200.0f, 10.0f};
        sim::runFrames(2);
        sim::stopScript();

        SessionRun run{sim::traceLines(), answers.answeredNo};
        sim::setWorld(&world);
        return run;
    }

    static void board(BalloonGame& game) {
        ASSERT_EQ(game.vehicles.size(), 1u);
        game.playerVehicle = game.vehicles.begin()->first;
        game.vehicles.begin()->second.height = 40.0f;
    }
};

// "" for equal traces; otherwise the first line that differs, from both.
std::string firstDifference(const std::vector<std::string>& actual,
                            const std::vector<std::string>& expected) {
    const size_t common = std::min(actual.size(), expected.size());
    size_t line = 0;
    while (line < common && actual[line] == expected[line]) {
        ++line;
    }
    if (line == common && actual.size() == expected.size()) {
        return "";
    }
    const auto at = [line](const std::vector<std::string>& trace) {
        return line < trace.size() ? trace[line] : "(the end)";
    };
    return "line " + std::to_string(line + 1) + ": " + at(actual) + ", not " + at(expected);
}

TEST_F(JunkAnswersTest, JunkAboveEachAnswerChangesNothing) {
    const SessionRun clean = fly(0);
    for (uint64_t check : {game::entityExists, game::modelLoaded, game::inVehicle,
                           game::inVehicleOfModel, game::promptIsValid}) {
        EXPECT_EQ(clean.answeredNo.count(check), 1u) << sim::formatWord(check);
    }
    for (uint64_t junk : {0xFFFFFFFF'00000000ull, 0x00000001'00000000ull}) {
        EXPECT_EQ(firstDifference(fly(junk).trace, clean.trace), "") << sim::formatWord(junk);
    }
}

// The shipped file holds every setting at its default, the three opt-in ones off: a whole session
// makes exactly the host calls it makes without any file.
TEST_F(SessionScenarioTest, TheShippedSettingsFileChangesNoHostCall) {
    const auto playSession = [this] {
        loadAndStart();
        sim::runFrame();
        spawnLoadingTheModel();
        board(balloonSession.balloon);
        game.heldControls = {game::rotateLeft, game::forward, game::descend};
        sim::runFrames(3);
        game.heldControls.clear();
        game.playerVehicle = 0;
        game.playerPosition = {400.0f, 200.0f, 10.0f};
        sim::runFrames(3);
        spawnLoadingTheModel();
        return sim::traceLines();
    };
    const std::vector<std::string> withoutFile = playSession();
    ASSERT_GT(withoutFile.size(), 100u);

    TempDirectory directory;
    std::filesystem::copy_file(SHIPPED_SETTINGS_FILE, directory.path() / "BalloonConfig.ini");
    const CurrentDirectory inside(directory.path());
    reloadPlugin();
    game = BalloonGame{};
    EXPECT_EQ(playSession(), withoutFile);
    EXPECT_EQ(std::filesystem::directory_iterator(directory.path())->path().filename(),
              "BalloonConfig.ini");
    EXPECT_TRUE(std::next(std::filesystem::directory_iterator(directory.path())) ==
                std::filesystem::directory_iterator())
        << "nothing written beside it";
}

} // namespace
