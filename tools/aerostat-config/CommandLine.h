#pragma once

// aerostat-config's commands: check, write-default, doctor, set, pick-key, --help (or /?),
// --version. The report goes to out, errors to err; the result is the exit status (0 every setting
// used as the file means it, or written; 1 something in the file not used as written, or a value
// refused; 2 a usage error or a file that cannot be read or written).

#include "tools/aerostat-config/PickKey.h"

#include <filesystem>
#include <ostream>
#include <vector>

// The arguments as the system gives them, each as a path: a file's name opens that very file
// in any script, and commands and options are read from their UTF-8 text. Without a file named,
// the commands use BalloonConfig.ini in the current folder. pick-key reads its key presses from
// keys; without one it says that it needs the Windows console.
int runCommandLine(const std::vector<std::filesystem::path>& arguments, std::ostream& out,
                   std::ostream& err, const KeySource& keys = nullptr);

// The same for a program started on a console of its own, as a double-click in Explorer starts
// it: no arguments check BalloonConfig.ini in programFolder and then run the doctor on that
// folder, and files dropped on the program are checked one after the other, the worst exit status
// the result; other arguments run as on a command line.
int runOpenedAlone(const std::vector<std::filesystem::path>& arguments,
                   const std::filesystem::path& programFolder, std::ostream& out, std::ostream& err,
                   const KeySource& keys = nullptr);
