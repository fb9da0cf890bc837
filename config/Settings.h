#pragma once

#include <string>

// Replaces the five configured settings with those of "BalloonConfig.ini" in the current
// directory, when the file exists. May throw std::invalid_argument or std::out_of_range for a
// value that does not convert; settings assigned before it keep their new values.
void loadSettings();

// How an on/off setting reads its value: on exactly when the value begins with the four bytes
// "true", whatever follows them.
bool readsAsTrue(const std::string& value);
