// Reading INI files: the plug-in's reader beside two peers on the same generated file, with the
// floor of merely splitting lines, and the settings loader on the shipped settings file.

#include "bench/BenchFiles.h"
#include "config/IniReader.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"

// SimpleIni as a byte-string reader, like the plug-in's: its ASCII/ANSI mode converts nothing.
// Debian ships the class's code compiled in libsimpleini with generic case folding, which is
// what SI_NO_CONVERSION selects (the UTF-8 converter header of the default is not shipped).
#define SI_NO_CONVERSION
#include <INIReader.h>
#include <SimpleIni.h>
#include <benchmark/benchmark.h>
#include <ini.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

constexpr int64_t mebibyte = int64_t{1} << 20;

// Reads the generated file of state.range(0) bytes once per iteration and reports MB/s. The
// file's pages are read once first, untimed, so that every reader finds them in memory.
template <typename Read> void measureReads(benchmark::State& state, Read read) {
    const std::filesystem::path& file = generatedIniFile(static_cast<std::size_t>(state.range(0)));
    bringIntoMemory(file);
    for (auto _ : state) {
        read(file.string());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_readIniFile(benchmark::State& state) {
    measureReads(state, [](const std::string& path) {
        IniDocument document;
        benchmark::DoNotOptimize(readIniFile(path, document));
        benchmark::DoNotOptimize(document.entries.data());
    });
}

void BM_inihINIReader(benchmark::State& state) {
    measureReads(state, [](const std::string& path) {
        INIReader reader(path);
        benchmark::DoNotOptimize(reader.ParseError());
    });
}

void BM_SimpleIni(benchmark::State& state) {
    measureReads(state, [](const std::string& path) {
        CSimpleIniA ini;
        benchmark::DoNotOptimize(ini.LoadFile(path.c_str()));
    });
}

int ignoreEntry(void*, const char*, const char*, const char*) {
    return 1;
}

void BM_inihNullHandler(benchmark::State& state) {
    measureReads(state, [](const std::string& path) {
        benchmark::DoNotOptimize(ini_parse(path.c_str(), ignoreEntry, nullptr));
    });
}

void bothSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(mebibyte)->Arg(64 * mebibyte)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_readIniFile)->Apply(bothSizes);
BENCHMARK(BM_inihINIReader)->Apply(bothSizes);
BENCHMARK(BM_SimpleIni)->Apply(bothSizes);
BENCHMARK(BM_inihNullHandler)->Apply(bothSizes);

void BM_loadSettings(benchmark::State& state) {
    const std::filesystem::path file = shippedSettingsFolder() / settingsFileName;
    for (auto _ : state) {
        loadSettingsFrom(file);
    }
}
BENCHMARK(BM_loadSettings)->Unit(benchmark::kMicrosecond);

} // namespace
