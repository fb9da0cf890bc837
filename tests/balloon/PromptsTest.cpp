/*
 * Tests for creating and updating the five control prompts. Each test scripts the world's replies
 * with `set` or `queue`, calls the prompt functions, then compares `sim::nativeLines()` against an
 * expected list of native calls. Some expected lists are written out in full, and those anchor the
 * builders `promptCreationLines`, `allPromptsCreationLines` and `promptUpdateLines` that the other
 * tests rely on.
 */
#include "balloon/Prompts.h"
#include "sim/GameNatives.h"
#include "tests/balloon/BalloonTrace.h"

namespace {

using PromptsTest = PluginTest;

// Five nonzero handles put into the session before a call, so a test can show that they come back
// unchanged.
const PromptHandles existingPrompts = {11, 12, 13, 14, 15};

TEST_F(PromptsTest, ControlsTurnedOffMakeNoPromptCallAtAll) {
    balloonSettings.bShowControls = false;
    // Both replies are nonzero, so the empty trace below shows the functions return before calling
    // any native, not that the game refused.
    world.set(game::promptIsValid, sim::replyInt(1));
    world.set(game::promptBegin, sim::replyInt(99));
    setSessionPrompts(existingPrompts);

    Handle field = 0;
    createControlPrompt(field, game::ascend, "Ascend");
    createControlPrompts();
    updateControlPrompts(true);
    updateControlPrompts(false);

    EXPECT_TRUE(sim::nativeLines().empty());
    // The reference parameter stays untouched, so the handle it names keeps 0.
    EXPECT_EQ(field, 0);
    EXPECT_EQ(sessionPrompts(), existingPrompts);
}

TEST_F(PromptsTest, CreationRegistersTheLabelThroughAGameStringAndLeavesThePromptHidden) {
    // A distinct static buffer, so the check on `promptSetText` can tell the address returned by
    // `createTextString` apart from the literal "Forward".
    static const char gameOwned[] = "the game's own copy";
    world.set(game::promptBegin, sim::replyInt(77));
    world.set(game::createTextString, sim::replyAddress(gameOwned));

    // The new handle is written through the reference, so the session field itself ends as 77.
    createControlPrompt(balloonSession.promptForward, game::forward, "Forward");

    const Lines expected = {
        nativeLine(game::promptBegin),
        nativeLine(game::promptSetControl, {77, game::forward}),
        nativeLine(game::createTextString, {10, textArg("LITERAL_STRING"), textArg("Forward")}),
        nativeLine(game::promptSetText, {77, textArg(gameOwned)}),
        nativeLine(game::promptSetupFirst, {77, 1}),
        nativeLine(game::promptSetupSecond, {77, 0}),
        nativeLine(game::promptSetupThird, {77}),
        nativeLine(game::promptSetOption, {77, 14, 1}),
        nativeLine(game::promptSetOption, {77, 34, 1}),
        nativeLine(game::promptFinish, {77}),
        nativeLine(game::promptSetVisible, {77, 0}),
        nativeLine(game::promptSetEnabled, {77, 0}),
    };
    EXPECT_EQ(sim::nativeLines(), expected);
    EXPECT_EQ(balloonSession.promptForward, 77);
    // Ties the builder to the list above, so every test that uses `promptCreationLines` rests on
    // this explicit sequence.
    EXPECT_EQ(expected, promptCreationLines(77, game::forward, "Forward", gameOwned));
}

TEST_F(PromptsTest, TheFiveAreCreatedInOrderWithTheirControlsAndLabels) {
    const PromptHandles made = {101, 102, 103, 104, 105};
    for (int32_t prompt : made) {
        // Queued replies are used in call order, so the first prompt created gets 101, the second
        // 102, and so on.
        world.queue(game::promptBegin, sim::replyInt(prompt));
    }
    createControlPrompts();
    EXPECT_EQ(sim::nativeLines(), allPromptsCreationLines(made));
    EXPECT_EQ(sessionPrompts(), made);
}

struct UpdateCase {
    const char* name;
    bool shown;
    int32_t ascendValid;
    // Defaults to the session handles used elsewhere; only the zero-handle cases override it.
    PromptHandles prompts = existingPrompts;
};

// Only the first handle is asked about with `promptIsValid`. The cases cover both show and hide,
// the reply -7 (any nonzero counts as valid), a 0 reply, and handles of 0 that are still queried.
TEST_F(PromptsTest, AnUpdateTestsTheAscendPromptThenTogglesAllFive) {
    const UpdateCase cases[] = {
        {"show", true, 1},
        {"hide", false, 1},
        {"any non-zero answer is valid", true, -7},
        {"invalid Ascend prompt, show", true, 0},
        {"invalid Ascend prompt, hide", false, 0},
        {"handles of 0 that the game calls valid", true, 1, {0, 0, 0, 0, 0}},
        {"an Ascend handle of 0 that the game calls invalid", true, 0, {0, 12, 13, 14, 15}},
    };
    for (const UpdateCase& c : cases) {
        setSessionPrompts(c.prompts);
        // Cleared after the handles are set, so each case compares only the calls made by its own
        // update.
        sim::clearTrace();
        world.set(game::promptIsValid, sim::replyInt(c.ascendValid));
        updateControlPrompts(c.shown);
        EXPECT_EQ(sim::nativeLines(), promptUpdateLines(c.prompts, c.ascendValid != 0, c.shown))
            << c.name;
    }
}

TEST_F(PromptsTest, AShownUpdateIsVisibilityThenEnabledWithOnesForEachPromptInOrder) {
    setSessionPrompts(existingPrompts);
    world.set(game::promptIsValid, sim::replyInt(1));
    updateControlPrompts(true);
    // Written out in full: one validity query on 11, then for each handle in order its visibility
    // and then its enabled state, each set to 1.
    const Lines expected = {
        nativeLine(game::promptIsValid, {11}),       nativeLine(game::promptSetVisible, {11, 1}),
        nativeLine(game::promptSetEnabled, {11, 1}), nativeLine(game::promptSetVisible, {12, 1}),
        nativeLine(game::promptSetEnabled, {12, 1}), nativeLine(game::promptSetVisible, {13, 1}),
        nativeLine(game::promptSetEnabled, {13, 1}), nativeLine(game::promptSetVisible, {14, 1}),
        nativeLine(game::promptSetEnabled, {14, 1}), nativeLine(game::promptSetVisible, {15, 1}),
        nativeLine(game::promptSetEnabled, {15, 1}),
    };
    EXPECT_EQ(sim::nativeLines(), expected);
}

} // namespace
