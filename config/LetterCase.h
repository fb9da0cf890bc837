#pragma once

// Letter case as names are compared where it does not count: gamepad buttons, setting keys and
// file names. Only the ASCII letters have a case here; every other byte, UTF-8 ones included,
// stays as it is.

#include <string>
#include <string_view>

std::string lowerAscii(std::string text);

// The two texts are the same but for the letter case of ASCII letters.
bool sameIgnoringCase(std::string_view a, std::string_view b);
