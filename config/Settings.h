#pragma once

// Replaces the five configured settings with those of "BalloonConfig.ini" in the current
// directory, when the file exists. May throw std::invalid_argument or std::out_of_range for a
// value that does not convert; settings assigned before it keep their new values.
void loadSettings();
