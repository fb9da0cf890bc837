#include "tools/aerostat-config/CommandLine.h"

#include <filesystem>
#include <iostream>
#include <vector>

// On Linux the arguments are the file system's own bytes, which the paths keep as they are.
int main(int argc, char** argv) {
    const std::vector<std::filesystem::path> arguments(argv + 1, argv + argc);
    return runCommandLine(arguments, std::cout, std::cerr);
}
