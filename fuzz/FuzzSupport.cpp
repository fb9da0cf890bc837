/*
 * Makes one scratch folder per process under the system temp directory, on first call, and
 * registers its removal at exit; writeFile stores fuzz inputs there, and failFuzz prints to stderr
 * and aborts so libFuzzer records the input as a crash.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path makeScratchFolder() {
    // The process id in the name keeps parallel fuzz processes out of each other's folders.
    const fs::path folder =
        fs::temp_directory_path() / ("aerostat-fuzz-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

void removeScratchFolder() {
    std::error_code ignored;
    // Errors are dropped: the process is already ending.
    fs::remove_all(scratchFolder(), ignored);
}

} // namespace

const fs::path& scratchFolder() {
    static const fs::path folder = makeScratchFolder();
    // Registered after the path is made, so it runs before the path is destroyed at exit.
    static const bool removedAtExit = std::atexit(removeScratchFolder) == 0;
    static_cast<void>(removedAtExit);
    return folder;
}

void writeFile(const fs::path& file, const uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Any failed open or write leaves the stream failed, so one check covers both.
    if (!out) {
        failFuzz("cannot write " + file.string());
    }
}

void failFuzz(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}
