#pragma once

// aerostat-config's commands run in-process, as the program runs them, with what they print, and
// the files they leave.

#include "tools/aerostat-config/PickKey.h"

#include <filesystem>
#include <string>
#include <vector>

struct CommandResult {
    int status;
    std::string out;
    std::string err;
};

using Arguments = std::vector<std::filesystem::path>;

// From a command line; pick-key reads its key presses from keys.
CommandResult run(const Arguments& arguments, const KeySource& keys = nullptr);

// As Explorer starts the program: on a console of its own, from the folder given.
CommandResult runAlone(const Arguments& arguments, const std::filesystem::path& programFolder);

// "aerostat-config ARGUMENT...", for messages.
std::string describe(const Arguments& arguments);

// What a command is expected to answer.
struct CommandCase {
    Arguments arguments;
    int status;
    std::string out; // a part of standard output; empty: nothing is printed there
    std::string err; // a part of standard error; empty: nothing is printed there
};

void expectResult(const CommandResult& result, const CommandCase& test, const std::string& what);

std::string readBytes(const std::filesystem::path& path);

// The names of the files and folders in the folder, in no particular order.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
