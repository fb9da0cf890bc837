#pragma once

// Text from files and arguments made safe to echo in a message: a scenario can hold anything, and
// its bytes must not reach the terminal as control sequences. Also where such a text may be cut
// short, for a message or for the picture, without splitting a character.

#include <string>
#include <string_view>

namespace simtool {

// The text with every byte that is not printable ASCII or part of well-formed, printable UTF-8
// written as \xNN.
std::string printable(std::string_view text);

// The text in single quotes, printable: a file name in a message.
std::string quotedName(std::string_view text);

// Where a text may be cut at or before byte at (below its size) without splitting a UTF-8
// character: at itself, or the start of the character it falls in, but never before lowest.
size_t characterStart(std::string_view text, size_t at, size_t lowest = 0);

// A word from a file in single quotes, printable, and cut short after a few dozen bytes with its
// full length said.
std::string quotedWord(std::string_view word);

} // namespace simtool
