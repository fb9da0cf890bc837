// The benchmark programs' main: Google Benchmark's own console and JSON output, with two things
// set right.
// - A counter that is 0 in every repetition (the heap allocations per pass) has no coefficient of
//   variation: 0 / 0. Its "_cv" row leaves it out instead of showing "-nan%".
// - Debian builds the library optimised but without NDEBUG (its assertions are on), so the
//   library calls itself a DEBUG build in its header. The timed loops are inline, compiled in
//   this program's own Release build; only the library's bookkeeping between timed batches is
//   built that way. The header says so in one line instead of the library's warning.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Runs = std::vector<benchmark::BenchmarkReporter::Run>;

Runs withoutUndefinedVariation(const Runs& runs) {
    Runs kept = runs;
    for (benchmark::BenchmarkReporter::Run& run : kept) {
        if (run.aggregate_unit != benchmark::kPercentage) {
            continue;
        }
        for (auto counter = run.counters.begin(); counter != run.counters.end();) {
            counter = std::isnan(counter->second.value) ? run.counters.erase(counter) : ++counter;
        }
    }
    return kept;
}

constexpr const char* libraryDebugWarning = "***WARNING*** Library was built as DEBUG";
constexpr const char* libraryBuildNote =
    "Note: Debian's libbenchmark is built with its assertions on, so it calls itself a DEBUG "
    "build; the timed loops are compiled here, in Release.";

class ConsoleOutput : public benchmark::ConsoleReporter {
  public:
    explicit ConsoleOutput(OutputOptions options) : ConsoleReporter(options) {}

    bool ReportContext(const Context& context) override {
        std::ostream& out = GetErrorStream();
        std::ostringstream header;
        SetErrorStream(&header);
        const bool go = ConsoleReporter::ReportContext(context);
        SetErrorStream(&out);
        std::istringstream lines(header.str());
        for (std::string line; std::getline(lines, line);) {
            out << (line.rfind(libraryDebugWarning, 0) == 0 ? libraryBuildNote : line) << '\n';
        }
        return go;
    }

    void ReportRuns(const Runs& runs) override {
        ConsoleReporter::ReportRuns(withoutUndefinedVariation(runs));
    }
};

class JsonOutput : public benchmark::JSONReporter {
  public:
    void ReportRuns(const Runs& runs) override {
        JSONReporter::ReportRuns(withoutUndefinedVariation(runs));
    }
};

bool writesAFile(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_out=", 16) == 0) {
            return true;
        }
    }
    return false;
}

bool jsonFile(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_out_format=", 23) == 0 &&
            std::strcmp(argv[i] + 23, "json") != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool file = writesAFile(argc, argv) && jsonFile(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ConsoleOutput console(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                : benchmark::ConsoleReporter::OO_None);
    JsonOutput json;
    benchmark::RunSpecifiedBenchmarks(&console, file ? &json : nullptr);
    benchmark::Shutdown();
    return 0;
}
