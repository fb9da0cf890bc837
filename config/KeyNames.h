#pragma once

// The spawn key's name as players know it, one table for the plug-in's log and the settings
// checker.

#include <cstdint>
#include <string>

// A Windows virtual-key code as a player knows the key: "OEM_1, the \";\" key on a US layout",
// "K, the K key", "F6, the F6 key". Empty for a code the table does not name.
std::string describeKeyCode(int32_t code);
