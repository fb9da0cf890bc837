#pragma once

// The five on-screen prompts that name the balloon's controls. Nothing here calls the game when
// the controls are turned off in the settings, except the disposal of earlier prompts.

#include "host/GameTypes.h"

#include <cstdint>

// Registers one prompt bound to a control, hidden and disabled, and leaves its handle in field.
// label must outlive the program's use of the prompt (a string literal).
void createControlPrompt(Handle& field, uint32_t controlHash, const char* label);

// Registers all five, Ascend first, into the session's prompt fields.
void createControlPrompts();

// Shows and enables all five, or hides and disables them. Does nothing while the Ascend prompt is
// not valid.
void updateControlPrompts(bool shown);

// Deletes every prompt the session still holds and zeroes its field, whatever the settings say:
// a prompt made under other settings must not outlive its balloon.
void deleteControlPrompts();
