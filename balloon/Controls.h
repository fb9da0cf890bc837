#pragma once

// The game's input controls that steer the balloon. Each one has a prompt bound to it, and the
// flight control asks the game whether it is held.

#include <cstdint>

constexpr uint32_t controlAscend = 0x7232BAB3;
constexpr uint32_t controlDescend = 0x65D24C98;
constexpr uint32_t controlForward = 0xDEBD7EF6;
constexpr uint32_t controlRotateLeft = 0x9DF54706;
constexpr uint32_t controlRotateRight = 0x97A8FD98;
