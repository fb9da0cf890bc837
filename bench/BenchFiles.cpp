/*
 * Generates and caches the benchmark input files inside one scratch folder per process, made on
 * first use and removed with everything in it at exit. writeGeneratedIniFile lays down whole
 * sections until the next one would overrun the requested size, then pads the rest with filler
 * comment lines so the byte count is exact. generatedIniFile writes each size only once per run,
 * bringIntoMemory reads a file through untimed, and shippedSettingsFolder copies the shipped
 * settings into the scratch folder once.
 */
#include "bench/BenchFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const lineEnds[] = {"\n", "\r\n"};

// Values of the lengths settings files have: numbers, words, paths, lists.
std::string valueFor(std::size_t section, int key) {
    // The key's remainder mod 5 picks the kind: in section 2, key 7 gives a path ending file7.dat
    // and key 10 gives the number 110. Kind 1 covers keys 1, 6, 11 and so on, so the odd ones give
    // false and the even ones true.
    switch (key % 5) {
    case 0:
        return std::to_string(section * 50 + static_cast<std::size_t>(key));
    case 1:
        return key % 2 == 0 ? "true" : "false";
    case 2:
        return "C:\\Games\\Red Dead Redemption 2\\mods\\file" + std::to_string(key) + ".dat";
    case 3:
        return std::to_string(key) + ".25, " + std::to_string(section % 97) + ".5, -1.0";
    default:
        return "a short phrase of words";
    }
}

// Comment lines end in LF and the header in CR LF; keys alternate line ends by (number + key) % 2,
// so section 0 starts with LF and section 1 with CR LF. A blank line comes before every tenth
// key's comment, and another ends the section.
std::string section(std::size_t number) {
    std::string text = "; Settings group " + std::to_string(number) + ", written by hand\n";
    text += "[Section" + std::to_string(number) + "]\r\n";
    for (int key = 0; key < 50; ++key) {
        if (key % 10 == 0) {
            text += "\n; keys " + std::to_string(key) + " and on\r\n";
        }
        text += "key" + std::to_string(key) + " = " + valueFor(number, key);
        text += lineEnds[(number + static_cast<std::size_t>(key)) % 2];
    }
    return text + "\n";
}

fs::path makeScratchFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("aerostat-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

void removeScratchFolder();

const fs::path& scratchFolder() {
    static const fs::path folder = makeScratchFolder();
    // Registered after the path is made, so it runs before the path is destroyed at exit.
    static const bool removedAtExit = std::atexit(removeScratchFolder) == 0;
    static_cast<void>(removedAtExit);
    return folder;
}

void removeScratchFolder() {
    std::error_code ignored;
    // Errors are ignored so that a folder already gone does not fail the exit.
    fs::remove_all(scratchFolder(), ignored);
}

// Comment lines of exactly size bytes in all, none longer than any reader takes, and bare line
// ends where there is room for nothing else: the file ends on whole lines every reader accepts.
std::string fillerLines(std::size_t size) {
    std::string text;
    while (size > 0) {
        // Each pass takes up to 64 bytes: two or more become ';', dashes and LF, while a lone byte
        // becomes a bare LF. Example: size 130 gives two 64-byte lines and then ';' with LF.
        const std::size_t length = std::min<std::size_t>(size, 64);
        if (length >= 2) {
            text.push_back(';');
            text.append(length - 2, '-');
        }
        text.push_back('\n');
        size -= length;
    }
    return text;
}

} // namespace

void writeGeneratedIniFile(const fs::path& path, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::size_t written = 0;
    for (std::size_t number = 0; written < size; ++number) {
        std::string text = section(number);
        // Once a whole section no longer fits, the remainder is filled, written reaches size and
        // the loop ends; a size of 0 leaves an empty file.
        if (text.size() > size - written) {
            text = fillerLines(size - written);
        }
        out << text;
        written += text.size();
    }
}

const fs::path& generatedIniFile(std::size_t size) {
    static std::map<std::size_t, fs::path> files;
    // std::map keeps element addresses fixed, so the returned reference stays valid as more sizes
    // are added.
    auto found = files.find(size);
    if (found == files.end()) {
        const fs::path path = scratchFolder() / ("generated-" + std::to_string(size) + ".ini");
        writeGeneratedIniFile(path, size);
        found = files.emplace(size, path).first;
    }
    return found->second;
}

void bringIntoMemory(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string block(std::size_t{1} << 16, '\0');
    // Reads 64 KiB at a time and discards the bytes; the short last block sets failure but leaves
    // gcount above zero, so the loop runs once more and stops on the next read.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    }
}

const fs::path& shippedSettingsFolder() {
    // Made and copied once, on the first call; overwrite_existing lets the copy replace a file
    // already there.
    static const fs::path folder = [] {
        fs::path made = scratchFolder() / "game";
        fs::create_directories(made);
        fs::copy_file(AEROSTAT_SHIPPED_SETTINGS, made / "BalloonConfig.ini",
                      fs::copy_options::overwrite_existing);
        return made;
    }();
    return folder;
}
