/*
 * Checks onLibraryEvent, the entry point the loader calls for process and thread events. A process
 * attach registers scriptMain and then onKeyboardMessage with the host for the given module and
 * claims the sole copy; a detach unregisters both in the same order and gives the claim back. The
 * sim functions record each host call as a trace line and keep what is registered, and the table
 * of two-copies cases drives attaches and detaches for two module pointers to check that only one
 * copy ever registers.
 */
#include "host/Entry.h"
#include "host/HostApi.h"
#include "host/KeyState.h"
#include "host/ScriptMain.h"
#include "tests/support/PluginFixture.h"

#include <optional>

namespace {

using EntryTest = PluginTest;

// The module handle is the address of moduleTag, and registeredModule must give back that same
// pointer.
TEST_F(EntryTest, AttachRegistersScriptThenKeyboardAndDetachUnregistersInTheSameOrder) {
    EXPECT_TRUE(onLibraryEvent(&moduleTag, LibraryEvent::processAttach));
    EXPECT_EQ(sim::registeredModule(), &moduleTag);
    EXPECT_EQ(sim::registeredScript(), &scriptMain);
    EXPECT_EQ(sim::registeredKeyboardHandler(), &onKeyboardMessage);
    EXPECT_TRUE(sim::soleCopyClaimed());

    EXPECT_TRUE(onLibraryEvent(&moduleTag, LibraryEvent::processDetach));
    EXPECT_EQ(sim::registeredScript(), nullptr);
    EXPECT_EQ(sim::registeredKeyboardHandler(), nullptr);
    EXPECT_FALSE(sim::soleCopyClaimed());

    // The trace holds host calls only, in the order they were made.
    const std::vector<std::string> expected = {"scriptRegister", "keyboardHandlerRegister",
                                               "scriptUnregister", "keyboardHandlerUnregister"};
    EXPECT_EQ(sim::traceLines(), expected); // and no native: nothing is deleted on unload
}

// Thread events return true and make no host call and no claim.
TEST_F(EntryTest, ThreadEventsDoNothingAndSucceed) {
    EXPECT_TRUE(onLibraryEvent(&moduleTag, LibraryEvent::threadAttach));
    EXPECT_TRUE(onLibraryEvent(&moduleTag, LibraryEvent::threadDetach));
    EXPECT_TRUE(sim::traceLines().empty());
    EXPECT_FALSE(sim::soleCopyClaimed());
}

// Two copies of the plug-in in one game process. On Linux both are this program's one image of
// the code, entered for two modules; a copy in an image of its own is its claim, made first.
enum class Copy { first, second };

// One library event delivered to one of the two copies.
struct LibraryStep {
    Copy copy;
    LibraryEvent event;
};

struct TwoCopiesCase {
    const char* name;
    // When true, the claim is taken through hostClaimSoleCopy before the steps, as a copy in
    // another image would hold it.
    bool claimedElsewhere; // a copy in another image runs already
    std::vector<LibraryStep> steps;
    std::vector<std::string> trace;
    // Whether the sole-copy claim is held once every step has run.
    bool claimedAfter;
    std::optional<Copy> runningAfter; // whose script and keyboard callback stay registered
};

constexpr LibraryEvent attach = LibraryEvent::processAttach;
constexpr LibraryEvent detach = LibraryEvent::processDetach;

// A second attach while the first copy runs makes no host call, and its detach leaves the first
// copy's registration and claim; once the first has detached, a new attach registers again. With
// the claim held elsewhere, neither attach nor detach touches the host or the claim.
const TwoCopiesCase twoCopiesCases[] = {
    {"the second copy stays idle and its unload leaves the first registered",
     false,
     {{Copy::first, attach}, {Copy::second, attach}, {Copy::second, detach}},
     {"scriptRegister", "keyboardHandlerRegister"},
     true,
     Copy::first},
    {"the first unloads as usual after the idle copy",
     false,
     {{Copy::first, attach}, {Copy::second, attach}, {Copy::second, detach}, {Copy::first, detach}},
     {"scriptRegister", "keyboardHandlerRegister", "scriptUnregister", "keyboardHandlerUnregister"},
     false,
     std::nullopt},
    {"a copy loaded after the first was unloaded registers as usual",
     false,
     {{Copy::first, attach}, {Copy::first, detach}, {Copy::second, attach}},
     {"scriptRegister", "keyboardHandlerRegister", "scriptUnregister", "keyboardHandlerUnregister",
      "scriptRegister", "keyboardHandlerRegister"},
     true,
     Copy::second},
    {"a copy whose claim another image holds does nothing and leaves the claim",
     true,
     {{Copy::first, attach}, {Copy::first, detach}},
     {},
     true,
     std::nullopt},
};

TEST_F(EntryTest, OneCopyRunsPerProcess) {
    for (const TwoCopiesCase& row : twoCopiesCases) {
        SCOPED_TRACE(row.name);
        // Each row's expected trace begins at its first step, so the plugin is reloaded before
        // each row.
        reloadPlugin();
        int secondTag = 0;
        // The two copies are told apart by address: moduleTag for the first, the local secondTag
        // for the second.
        auto module = [&](Copy copy) -> void* {
            return copy == Copy::first ? static_cast<void*>(&moduleTag) : &secondTag;
        };
        if (row.claimedElsewhere) {
            // ASSERT, since the row's premise fails if the claim cannot be taken.
            ASSERT_TRUE(hostClaimSoleCopy());
        }
        for (const LibraryStep& step : row.steps) {
            EXPECT_TRUE(onLibraryEvent(module(step.copy), step.event));
        }
        EXPECT_EQ(sim::traceLines(), row.trace);
        EXPECT_EQ(sim::soleCopyClaimed(), row.claimedAfter);
        const bool running = row.runningAfter.has_value();
        EXPECT_EQ(sim::registeredScript(), running ? &scriptMain : nullptr);
        EXPECT_EQ(sim::registeredKeyboardHandler(), running ? &onKeyboardMessage : nullptr);
        // The module is compared only when something stays registered; otherwise there is none to
        // compare.
        if (running) {
            EXPECT_EQ(sim::registeredModule(), module(*row.runningAfter));
        }
    }
}

} // namespace
