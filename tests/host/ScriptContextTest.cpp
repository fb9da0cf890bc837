// How the simulated host runs a script beside the test, as the host runs it beside the game: one
// side at a time, each start on a context of its own, earlier starts left where they stand until
// the host stops, and then unwound. The scripts here are small ones of the test's own that record
// what they do, so that the order of both sides can be read back.

#include "host/HostApi.h"
#include "sim/SimHost.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the scripts and the test did, in order.
std::vector<std::string> happenings;

void note(const std::string& what) {
    happenings.push_back(what);
}

// Notes when the frame that holds it is unwound.
struct Unwound {
    std::string name;
    ~Unwound() { note(name + " unwound"); }
};

void countPasses(const std::string& name) {
    const Unwound frame{name};
    for (int pass = 1;; ++pass) {
        note(name + " " + std::to_string(pass));
        hostScriptWait(0);
    }
}

void firstScript() {
    countPasses("first");
}
void secondScript() {
    countPasses("second");
}
void thirdScript() {
    countPasses("third");
}

// Each level holds a frame of its own, a little heap memory and a good part of a page of stack.
void nest(int level) {
    const Unwound frame{"level " + std::to_string(level)};
    volatile char stackUse[2048];
    stackUse[level % sizeof stackUse] = 1;
    if (level < 1000) {
        nest(level + 1);
    } else {
        note("deepest");
        for (int frame = 0; frame < 1000000; ++frame) {
            hostScriptWait(0);
        }
    }
    stackUse[0] = stackUse[level % sizeof stackUse];
}

void deepScript() {
    nest(1);
}

std::string whatIsInFlight() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Waits inside a handler: the exception it handles is its own after the wait, whatever the test
// caught meanwhile.
void waitsWhileHandling() {
    try {
        throw std::runtime_error("the script's");
    } catch (const std::exception&) {
        hostScriptWait(0);
        note("handling " + whatIsInFlight());
    }
    // An exception thrown and caught across a wait, on the script's own stack.
    try {
        hostScriptWait(0);
        throw std::runtime_error("thrown after a wait");
    } catch (const std::exception& error) {
        note(std::string("caught ") + error.what());
    }
    for (;;) {
        hostScriptWait(0);
    }
}

void returns() {
    note("ran once");
}

class ScriptContextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::reset();
        happenings.clear();
    }
    void TearDown() override {
        sim::reset();
        happenings.clear();
    }

    static void start(ScriptEntry entry) {
        sim::onScriptRegister(nullptr, entry);
        sim::startScript();
    }
};

using Lines = std::vector<std::string>;

TEST_F(ScriptContextTest, TheScriptRunsOnlyInsideAFrameAndStopsAtEachWait) {
    start(firstScript);
    EXPECT_TRUE(sim::scriptRunning());
    EXPECT_EQ(happenings, Lines{}) << "a start only prepares the script";
    sim::runFrame();
    note("test");
    sim::runFrames(2);
    EXPECT_EQ(happenings, (Lines{"first 1", "test", "first 2", "first 3"}));
    EXPECT_EQ(sim::framesRun(), 3);
    EXPECT_EQ(sim::waitCount().total, 3u);
}

TEST_F(ScriptContextTest, ANewStartLeavesTheEarlierScriptWhereItStandsUntilTheStop) {
    start(firstScript);
    sim::runFrames(2);
    start(secondScript);
    sim::runFrames(2);
    start(thirdScript); // never run
    EXPECT_EQ(happenings, (Lines{"first 1", "first 2", "second 1", "second 2"}))
        << "nothing of an earlier script runs, nor unwinds, after a new start";

    happenings.clear();
    sim::stopScript();
    EXPECT_EQ(happenings, (Lines{"second unwound", "first unwound"}));
    EXPECT_FALSE(sim::scriptRunning());
    sim::runFrame();
    EXPECT_EQ(happenings.size(), 2u) << "a stopped script never runs again";
    EXPECT_EQ(sim::framesRun(), 4);
}

TEST_F(ScriptContextTest, AStopUnwindsEveryFrameOfAScriptOnItsOwnStack) {
    start(deepScript);
    sim::runFrames(3);
    ASSERT_EQ(happenings, Lines{"deepest"});
    happenings.clear();
    sim::stopScript();
    ASSERT_EQ(happenings.size(), 1000u);
    EXPECT_EQ(happenings.front(), "level 1000 unwound");
    EXPECT_EQ(happenings.back(), "level 1 unwound");
}

TEST_F(ScriptContextTest, AScriptCanStartAgainAfterAStopAndAResetStopsIt) {
    for (int round = 0; round < 3; ++round) {
        start(firstScript);
        sim::runFrame();
        sim::stopScript();
    }
    EXPECT_EQ(happenings, (Lines{"first 1", "first unwound", "first 1", "first unwound", "first 1",
                                 "first unwound"}));
    sim::stopScript(); // nothing left to stop
    start(secondScript);
    sim::runFrame();
    sim::reset();
    EXPECT_EQ(happenings.back(), "second unwound");
    EXPECT_FALSE(sim::scriptRunning());
}

// The exceptions being handled belong to the side that handles them, as they would on threads of
// their own.
TEST_F(ScriptContextTest, EachSideHandlesItsOwnExceptionsAcrossTheSwitches) {
    start(waitsWhileHandling);
    sim::runFrame(); // the script now waits inside its handler
    EXPECT_EQ(std::current_exception(), nullptr) << "the test handles nothing";
    EXPECT_EQ(std::uncaught_exceptions(), 0);
    try {
        throw std::runtime_error("the test's");
    } catch (const std::exception&) {
        sim::runFrame(); // the script's handler goes on while the test's is open
        EXPECT_EQ(whatIsInFlight(), "the test's");
    }
    sim::runFrames(2);
    EXPECT_EQ(happenings, (Lines{"handling the script's", "caught thrown after a wait"}));
    EXPECT_EQ(std::current_exception(), nullptr);
}

// A host stopping its scripts while an error leaves the test: the scripts unwind all the same, and
// the error goes on to its handler.
TEST_F(ScriptContextTest, AStopWhileAnErrorIsThrownUnwindsTheScriptsAndLetsTheErrorGoOn) {
    struct StopsTheScripts {
        ~StopsTheScripts() { sim::stopScript(); }
    };
    start(firstScript);
    sim::runFrame();
    try {
        const StopsTheScripts stopper;
        throw std::runtime_error("the test's");
    } catch (const std::exception& error) {
        note(error.what());
    }
    EXPECT_EQ(happenings, (Lines{"first 1", "first unwound", "the test's"}));
}

// Tests call the plug-in's pass straight from the test at times; a wait inside it returns.
TEST_F(ScriptContextTest, AWaitMadeOutsideAnyScriptReturnsAtOnce) {
    start(firstScript);
    hostScriptWait(0);
    note("test");
    sim::runFrame();
    EXPECT_EQ(happenings, (Lines{"test", "first 1"}));
    EXPECT_EQ(sim::waitCount().total, 2u);
}

TEST_F(ScriptContextTest, AScriptThatReturnsIsNotRunAgain) {
    start(returns);
    sim::runFrames(3);
    EXPECT_EQ(happenings, Lines{"ran once"});
    EXPECT_TRUE(sim::scriptRunning()) << "started, though it has ended";
}

} // namespace
