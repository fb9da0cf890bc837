#pragma once

// The files the benchmarks read, made once per run in a scratch folder removed at exit.

#include <cstddef>
#include <filesystem>

// An INI file of exactly size bytes: sections of 50 keys with comments and blank lines between
// them, LF and CR LF line ends mixed.
const std::filesystem::path& generatedIniFile(std::size_t size);

// Reads the file's bytes once, so that the system holds them in memory for the readers timed next.
void bringIntoMemory(const std::filesystem::path& path);

// A folder holding the shipped BalloonConfig.ini.
const std::filesystem::path& shippedSettingsFolder();

// Writes the generated file of size bytes to path (for measuring a reader's peak memory).
void writeGeneratedIniFile(const std::filesystem::path& path, std::size_t size);
