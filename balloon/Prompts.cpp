/*
 * Makes, shows and deletes the five on-screen prompts for the balloon's controls, all driven from
 * one table that pairs each session handle field with its control hash and label.
 * createControlPrompts fills the fields, each prompt starting hidden and disabled;
 * updateControlPrompts then toggles all five together, and deleteControlPrompts releases whatever
 * handles remain and zeroes the fields, so it has to run before fresh prompts overwrite them.
 */
#include "balloon/Prompts.h"

#include "balloon/Controls.h"
#include "host/NativeCall.h"
#include "host/Records.h"

namespace {

// field points at the balloonSession member that holds the prompt's handle, so the table writes
// straight into the session.
struct ControlPrompt {
    Handle* field;
    uint32_t control;
    const char* label;
};

// Creation order, which is also the order of every update.
constexpr ControlPrompt controlPrompts[] = {
    {&balloonSession.promptAscend, controlAscend, "Ascend"},
    {&balloonSession.promptDescend, controlDescend, "Descend"},
    {&balloonSession.promptForward, controlForward, "Forward"},
    {&balloonSession.promptRotateLeft, controlRotateLeft, "Rotate Left"},
    {&balloonSession.promptRotateRight, controlRotateRight, "Rotate Right"},
};

// Visibility and the enabled state are always set to the same value.
void setPromptShown(Handle prompt, bool shown) {
    callNative(NativeHash::promptSetVisible, {prompt, shown});
    callNative(NativeHash::promptSetEnabled, {prompt, shown});
}

void setPromptOption(Handle prompt, int32_t option) {
    callNative(NativeHash::promptSetOption, {prompt, option, 1});
}

// The game shows only its own strings; this turns a literal label into one.
const char* gameText(const char* label) {
    return callNative(NativeHash::createTextString, {10, "LITERAL_STRING", label}).asText();
}

} // namespace

// With controls off the field is not touched and keeps its earlier value, which after
// deleteControlPrompts is 0. Every setup call goes to the handle just made, ending with
// promptFinish, and the prompt then stays hidden until updateControlPrompts shows it.
void createControlPrompt(Handle& field, uint32_t controlHash, const char* label) {
    if (!balloonSettings.bShowControls) {
        return;
    }
    field = callNative(NativeHash::promptBegin).asInt();
    callNative(NativeHash::promptSetControl, {field, controlHash});
    callNative(NativeHash::promptSetText, {field, gameText(label)});
    callNative(NativeHash::promptSetupFirst, {field, 1});
    callNative(NativeHash::promptSetupSecond, {field, 0});
    callNative(NativeHash::promptSetupThird, {field});
    setPromptOption(field, 14);
    setPromptOption(field, 34);
    callNative(NativeHash::promptFinish, {field});
    setPromptShown(field, false);
}

void createControlPrompts() {
    for (const ControlPrompt& prompt : controlPrompts) {
        createControlPrompt(*prompt.field, prompt.control, prompt.label);
    }
}

void updateControlPrompts(bool shown) {
    if (!balloonSettings.bShowControls) {
        return;
    }
    // The five are made together, so the first one stands for all.
    if (!callNative(NativeHash::promptIsValid, {balloonSession.promptAscend}).asBool()) {
        return;
    }
    for (const ControlPrompt& prompt : controlPrompts) {
        setPromptShown(*prompt.field, shown);
    }
}

void deleteControlPrompts() {
    for (const ControlPrompt& prompt : controlPrompts) {
        // A zero field is skipped, but every field is zeroed afterwards, so a second call in a row
        // deletes nothing.
        if (*prompt.field != 0) {
            callNative(NativeHash::promptDelete, {*prompt.field});
        }
        *prompt.field = 0;
    }
}
