// The aerostat-sim program end to end: its arguments, its outputs and its exit status.

#include "tests/aerostat-sim/SimFlight.h"
#include "tests/aerostat-sim/XmlCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// Runs the program through the shell, which reports its exit status in a file.
ProgramRun runProgram(const std::string& arguments) {
    const fs::path out = testPath("-stdout");
    const fs::path err = testPath("-stderr");
    const fs::path status = testPath("-status");
    const std::string command = std::string("\"") + AEROSTAT_SIM_BINARY + "\" " + arguments +
                                " >\"" + out.string() + "\" 2>\"" + err.string() +
                                "\"; echo $? >\"" + status.string() + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0);
    ProgramRun run{std::stoi(readFile(status)), readFile(out), readFile(err)};
    for (const fs::path& file : {out, err, status}) {
        fs::remove(file);
    }
    return run;
}

std::string example(const char* name) {
    return std::string("\"") + AEROSTAT_EXAMPLES_DIR + "/" + name + "\"";
}

TEST(SimToolProgram, FliesAnExampleAndWritesBothFiles) {
    const TempFile settings("-settings.ini", settingsText({}));
    const fs::path csv = testPath(".csv");
    const fs::path svg = testPath(".svg");
    const ProgramRun run =
        runProgram(example("walk-away.txt") + " --csv " + csv.string() + " --svg " + svg.string() +
                   " --settings " + settings.path().string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("clean-ups:       1"), std::string::npos) << run.out;
    EXPECT_NE(readFile(csv).find("frame,time,"), std::string::npos);
    EXPECT_EQ(xmlProblem(readFile(svg)), "");
    fs::remove(csv);
    fs::remove(svg);
}

struct RefusedRun {
    const char* arguments;
    const char* message; // expected in standard error
};

TEST(SimToolProgram, RefusesBadInputWithStatusTwoBeforeRunningAnything) {
    const TempFile bad("-bad.txt", "wait 5\nhold Forward x\n");
    const fs::path csv = testPath(".csv");
    const std::string writesCsv = " --csv " + csv.string();
    const std::string badScenario = bad.path().string() + writesCsv;
    const std::string missingSettings =
        example("tour.txt") + writesCsv + " --settings /nonexistent/BalloonConfig.ini";
    const RefusedRun cases[] = {
        {badScenario.c_str(), ":2: expected a frame count after the controls of 'hold', got 'x'"},
        {missingSettings.c_str(), "settings file '/nonexistent/BalloonConfig.ini' not found"},
        {"/nonexistent/tour.txt", "/nonexistent/tour.txt: cannot read the scenario file"},
        {"", "no scenario file given"},
        {"tour.txt --fast", "unknown option '--fast'"},
        {"tour.txt --csv", "--csv needs a file name"},
    };
    for (const RefusedRun& refused : cases) {
        SCOPED_TRACE(refused.arguments);
        const ProgramRun run = runProgram(refused.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(refused.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(csv));
    }
}

TEST(SimToolProgram, HelpExplainsTheCommands) {
    const ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* part : {"usage: aerostat-sim SCENARIO", "--settings FILE",
                             "walk DIRECTION SPEED N", "hold CONTROL... N", "exit status"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
}

} // namespace
