/*
 * Builds the expected trace lines that the balloon tests share, one nativeLine per game call in
 * the order the plugin makes them. It also copies the five prompt handles between a PromptHandles
 * array and the shared balloonSession.
 */
#include "tests/balloon/BalloonTrace.h"

#include "sim/GameNatives.h"

// Takes the left side by value and appends to that copy, so a + b + c chains without changing any
// named list.
Lines operator+(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Lines promptCreationLines(int32_t prompt, uint32_t control, const char* label,
                          const char* gameText) {
    // The label is passed twice: first to createTextString as a literal string, then to
    // promptSetText as gameText when given, else as the label again. Each prompt ends up hidden
    // and disabled.
    return {
        nativeLine(game::promptBegin),
        nativeLine(game::promptSetControl, {prompt, control}),
        nativeLine(game::createTextString, {10, textArg("LITERAL_STRING"), textArg(label)}),
        nativeLine(game::promptSetText, {prompt, textArg(gameText ? gameText : label)}),
        nativeLine(game::promptSetupFirst, {prompt, 1}),
        nativeLine(game::promptSetupSecond, {prompt, 0}),
        nativeLine(game::promptSetupThird, {prompt}),
        nativeLine(game::promptSetOption, {prompt, 14, 1}),
        nativeLine(game::promptSetOption, {prompt, 34, 1}),
        nativeLine(game::promptFinish, {prompt}),
        nativeLine(game::promptSetVisible, {prompt, 0}),
        nativeLine(game::promptSetEnabled, {prompt, 0}),
    };
}

Lines allPromptsCreationLines(const PromptHandles& prompts) {
    return promptCreationLines(prompts[0], game::ascend, "Ascend") +
           promptCreationLines(prompts[1], game::descend, "Descend") +
           promptCreationLines(prompts[2], game::forward, "Forward") +
           promptCreationLines(prompts[3], game::rotateLeft, "Rotate Left") +
           promptCreationLines(prompts[4], game::rotateRight, "Rotate Right");
}

Lines promptUpdateLines(const PromptHandles& prompts, bool valid, bool shown) {
    // Only the Ascend prompt's validity is asked. An invalid answer ends the list there; otherwise
    // every prompt gets a visible line and then an enabled line with the same flag, ten lines
    // after the query.
    Lines lines = {nativeLine(game::promptIsValid, {prompts[0]})};
    if (!valid) {
        return lines;
    }
    const int32_t flag = shown ? 1 : 0;
    for (int32_t prompt : prompts) {
        lines.push_back(nativeLine(game::promptSetVisible, {prompt, flag}));
        lines.push_back(nativeLine(game::promptSetEnabled, {prompt, flag}));
    }
    return lines;
}

bool containsNative(const Lines& lines, uint64_t hash) {
    // The hash as the trace writes it, all sixteen digits, up to the opening parenthesis.
    std::string start = sim::formatNative(hash, {});
    start.pop_back();
    for (const std::string& line : lines) {
        // A prefix match, so a call is found whatever its arguments.
        if (line.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

PromptHandles sessionPrompts() {
    return {balloonSession.promptAscend, balloonSession.promptDescend, balloonSession.promptForward,
            balloonSession.promptRotateLeft, balloonSession.promptRotateRight};
}

void setSessionPrompts(const PromptHandles& prompts) {
    balloonSession.promptAscend = prompts[0];
    balloonSession.promptDescend = prompts[1];
    balloonSession.promptForward = prompts[2];
    balloonSession.promptRotateLeft = prompts[3];
    balloonSession.promptRotateRight = prompts[4];
}
