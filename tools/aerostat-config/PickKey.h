#pragma once

// aerostat-config pick-key [FILE]: the spawn key set by pressing it. The key presses come from a
// key source: on Windows the console, in the tests a script of keys.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>

// The next key pressed, as its Windows virtual-key code; 0 when no more key presses can be read.
// Whatever was written to out before the call is on the player's screen by then.
using KeySource = std::function<int32_t()>;

// Asks for a key, names the key pressed and its code, and on Enter writes it as
// "set iSpawnKey CODE" writes it (runSet, with its exit status); another key is taken in its
// place, and Esc cancels (0, the file unchanged). 2 when the key source runs dry before the
// player has decided, the file unchanged.
int runPickKey(const std::filesystem::path& file, const KeySource& nextKey, std::ostream& out,
               std::ostream& err);
