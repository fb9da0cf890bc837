#pragma once

// Aerostat.log read back: the text of each line, its time stamp checked and taken off, so that
// the lines compare across runs and between Linux and Wine. Plain C++: the replay program uses it
// too.

#include <filesystem>
#include <string>
#include <vector>

// One entry per line. A line whose stamp is not "[HH:MM:SS.mmm] " with a valid time, or that does
// not end in CR LF, comes back whole behind "BAD LINE: ". No file gives no lines.
std::vector<std::string> logTexts(const std::filesystem::path& file);
