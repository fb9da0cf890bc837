#pragma once

// Files a player saved under almost the settings file's name: Notepad's "BalloonConfig.ini.txt",
// a copy "BalloonConfig (1).ini", another letter case, a slip of the keyboard. The plug-in reads
// none of them.

#include <filesystem>
#include <string>
#include <vector>

// The regular files beside a missing file whose names come close to its name, by name.
std::vector<std::filesystem::path> nearMissesOf(const std::filesystem::path& missing);

// What to do about one of them: "the folder holds \"BalloonConfig.ini.txt\", which the plug-in
// does not read: rename it to BalloonConfig.ini", with a word on hidden extensions or letter case.
std::string renameAdvice(const std::filesystem::path& nearMiss,
                         const std::filesystem::path& missing);
