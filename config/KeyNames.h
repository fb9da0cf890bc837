#pragma once

// The spawn key as players know it: which codes can be a key, and the names of the keys. One
// table for the plug-in's log and the settings checker.

#include "host/KeyState.h"

#include <cstdint>
#include <string>

// Key codes a player can set: the key test takes codes below keyCodeCount, and no key sends 0.
constexpr int32_t lowestKeyCode = 1;
constexpr int32_t highestKeyCode = static_cast<int32_t>(keyCodeCount) - 1;

bool isKeyCode(int32_t code);

// The range as players read it: "1 to 254".
std::string keyCodeRange();

// A Windows virtual-key code as a player knows the key: "OEM_1, the \";\" key on a US layout",
// "K, the K key", "F6, the F6 key". Empty for a code the table does not name.
std::string describeKeyCode(int32_t code);

// What iSpawnKey set to code means to a player, in the words of both the plug-in's log and the
// settings checker: the key's name, "a key code without a name", or "no key: ..." for a code
// outside keyCodeRange().
std::string describeSpawnKey(int32_t code);
