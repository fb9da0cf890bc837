#pragma once

// The settings' number conversions: what the standard stof and stoi accept in the "C" locale,
// read the same whatever locale the game process runs in. Leading whitespace and one sign are
// skipped, the longest number that follows is converted and the rest of the text is ignored.

#include <cstdint>
#include <string>

// Decimal and hexadecimal ("0x1.8p3") floats, inf, infinity, nan and nan(chars). Throws
// std::invalid_argument("invalid stof argument") when no number begins the text and
// std::out_of_range("stof argument out of range") when it lies beyond the float range or so
// close to zero that only a subnormal or zero is left of it.
float stringToFloat(const std::string& text);

// Base 10 only. Throws std::invalid_argument("invalid stoi argument") without digits and
// std::out_of_range("stoi argument out of range") outside the 32-bit signed range.
int32_t stringToInt(const std::string& text);
