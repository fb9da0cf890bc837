#pragma once

// Expected trace segments that several balloon tests share.

#include "tests/support/PluginFixture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// The five prompt handles in the order Ascend, Descend, Forward, Rotate Left, Rotate Right.
using PromptHandles = std::array<int32_t, 5>;

Lines operator+(Lines first, const Lines& second);

// One prompt's registration. gameText is the string the game makes of the label; the scripted
// world hands back a copy of the label itself.
Lines promptCreationLines(int32_t prompt, uint32_t control, const char* label,
                          const char* gameText = nullptr);

// All five, in the order of the prompt set.
Lines allPromptsCreationLines(const PromptHandles& prompts);

// The validity test of the Ascend prompt and, when it passes, the ten toggles.
Lines promptUpdateLines(const PromptHandles& prompts, bool valid, bool shown);

// Whether any of the lines is a call of the native.
bool containsNative(const Lines& lines, uint64_t hash);

// The session's five prompt fields, in the same order.
PromptHandles sessionPrompts();
void setSessionPrompts(const PromptHandles& prompts);
