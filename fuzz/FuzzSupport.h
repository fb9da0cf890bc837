#pragma once

// What the fuzz targets share: a scratch folder for the files they read, and a way to fail that
// libFuzzer records as a crash with the input that caused it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// A folder of the process's own, made on first use and removed when the process ends.
const std::filesystem::path& scratchFolder();

// Writes the bytes as they are into the file, replacing it.
void writeFile(const std::filesystem::path& file, const uint8_t* data, std::size_t size);

// Prints what did not hold and aborts.
[[noreturn]] void failFuzz(const std::string& what);
