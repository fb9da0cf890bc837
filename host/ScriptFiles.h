#pragma once

// The files of a start of the script. In the game they are the settings file in the game's folder,
// which the log names as it is, and Aerostat.log beside it. A program that runs the script on a
// copy of a player's file tells it the player's file to name and where its log goes.

#include <filesystem>

struct ScriptFiles {
    std::filesystem::path settings;     // read at the start, watched when bReloadOnChange is on
    std::filesystem::path settingsName; // the settings file as the log names it
    std::filesystem::path log;          // where Aerostat.log goes when bWriteLog is on
};
