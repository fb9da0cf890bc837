// A game process short of memory while the log makes a line: the log is given up and the pass
// goes on, with the host calls it makes without the log.

#include "host/PluginLog.h"
#include "sim/GameNatives.h"
#include "tests/host/RefusedAllocations.h"
#include "tests/support/FolderGame.h"

#include <string>
#include <vector>

namespace {

// Larger than any request the simulated host makes between two calls of a short native, smaller
// than a spawn's or a clean-up's log line.
constexpr std::size_t largestAllowed = 64;

// Answers as the stand-in game does, and refuses the heap's larger requests from its answer to
// one native until its next answer: the stretch of the plug-in's own code that follows the call.
class RefusingAfter : public sim::World {
  public:
    RefusingAfter(sim::World& game, uint64_t native) : game(game), native(native) {}

    sim::NativeReply answer(const sim::HostEvent& call) override {
        allowEveryAllocation();
        const sim::NativeReply reply = game.answer(call);
        if (call.hash == native) {
            refuseAllocationsAbove(largestAllowed);
        }
        return reply;
    }

  private:
    sim::World& game;
    uint64_t native;
};

struct ShortOfMemoryCase {
    const char* what;
    uint64_t lastCallBeforeTheLine; // of the spawn or of the clean-up
};

class LogAllocationTest : public FolderGameTest {
  protected:
    void TearDown() override {
        allowEveryAllocation();
        FolderGameTest::TearDown();
    }

    // A spawn with the player aboard, then a walk far from the balloon until it is cleaned up,
    // and a second spawn: the host calls of the whole run.
    std::vector<std::string> play(const ShortOfMemoryCase& c, bool writeLog) {
        reloadPlugin();
        game = BalloonGame{};
        RefusingAfter refusing(world, c.lastCallBeforeTheLine);
        startWith("fVelocityResistance=65\nfRotationSpeed=0.45\nbShowControls=false\n"
                  "bSpawnInBalloon=true\niSpawnKey=186\nbWriteLog=" +
                  std::string(writeLog ? "true" : "false") + "\n");
        startTexts = logTexts();
        sim::setWorld(&refusing);
        spawnAndBoard();
        sim::runFrames(2);
        game.playerVehicle = 0;
        game.playerPosition = {400.0f, 200.0f, 10.0f};
        sim::runFrames(3);
        releaseSpawnKey();
        sim::runFrames(game.modelRequestsToLoad + 1);
        allowEveryAllocation();
        sim::setWorld(&world);
        return sim::nativeLines();
    }

    std::vector<std::string> startTexts;
};

TEST_F(LogAllocationTest, ALineThatCannotBeMadeGivesTheLogUpAndThePassGoesOn) {
    const ShortOfMemoryCase cases[] = {
        {"the spawn's line", game::putInVehicle},
        {"the clean-up's line", game::releaseModel},
    };
    for (const ShortOfMemoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Run first without the log, so that the trace already has the room the second run
        // takes: the simulated host's own growth is not refused.
        const std::vector<std::string> withoutLog = play(c, false);
        ASSERT_TRUE(sim::scriptRunning());
        const uint64_t refusedBefore = refusedAllocations();

        const std::vector<std::string> withLog = play(c, true);

        EXPECT_GT(refusedAllocations(), refusedBefore) << "the line met no refusal";
        EXPECT_TRUE(sim::scriptRunning());
        EXPECT_EQ(withLog, withoutLog);
        EXPECT_FALSE(logOpen());
        ASSERT_FALSE(startTexts.empty());
        const std::vector<std::string> texts = logTexts();
        const bool spawnLogged = texts.size() > startTexts.size() &&
                                 texts[startTexts.size()].starts_with("balloon spawned");
        EXPECT_EQ(spawnLogged, c.lastCallBeforeTheLine == game::releaseModel);
        EXPECT_EQ(texts.size(), startTexts.size() + (spawnLogged ? 1 : 0))
            << "nothing after the line that could not be made";
    }
}

} // namespace
