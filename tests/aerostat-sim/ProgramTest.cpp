// The aerostat-sim program end to end: its arguments, its outputs and its exit status.

#include "config/IniReader.h"
#include "config/PadButtons.h"
#include "tests/aerostat-sim/SimFlight.h"
#include "tests/aerostat-sim/XmlCheck.h"
#include "tests/support/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// Runs the program through the shell, in the folder given or in this one, which reports its exit
// status in a file.
ProgramRun runProgram(const std::string& arguments, const fs::path& folder = {}) {
    const fs::path out = testPath("-stdout");
    const fs::path err = testPath("-stderr");
    const fs::path status = testPath("-status");
    const std::string into = folder.empty() ? "" : "cd \"" + folder.string() + "\" && ";
    const std::string command = into + "\"" + AEROSTAT_SIM_BINARY + "\" " + arguments + " >\"" +
                                out.string() + "\" 2>\"" + err.string() + "\"; echo $? >\"" +
                                status.string() + "\"";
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

// Every refusal comes before the run: no summary, and no output file left behind.
TEST(SimToolProgram, RefusesBadInputWithStatusTwoBeforeRunningAnything) {
    const TempFile bad("-bad.txt", "wait 5\nhold Forward x\n");
    const TempFile scenario("-scenario.txt", "wait 1000000\n");
    const TempFile settings("-settings.ini", settingsText({}));
    const std::string folder = fs::temp_directory_path().string();
    const fs::path csv = testPath(".csv");
    const std::string writesCsv = " --csv " + csv.string();
    const std::string longRun = scenario.path().string() + writesCsv;
    const std::string withSettings = longRun + " --settings " + settings.path().string();
    const std::string cases[][2] = {
        {bad.path().string() + writesCsv,
         ":2: expected a frame count after the controls of 'hold', got 'x'"},
        {longRun + " --settings /nonexistent/BalloonConfig.ini",
         "cannot read the settings file '/nonexistent/BalloonConfig.ini': there is no such file"},
        {longRun + " --settings " + folder,
         "cannot read the settings file '" + folder + "': it is a folder, not a file"},
        {"/nonexistent/tour.txt",
         "/nonexistent/tour.txt: cannot read the scenario file: there is no such file"},
        {folder + writesCsv,
         folder + ": cannot read the scenario file: it is a folder, not a file"},
        {longRun + " --svg " + folder, "cannot write '" + folder + "': it is a folder"},
        {longRun + " --svg /nonexistent/flight.svg",
         "cannot write '/nonexistent/flight.svg': there is no folder '/nonexistent'"},
        {withSettings + " --svg " + scenario.path().string(), "it is the scenario file"},
        {withSettings + " --svg " + settings.path().string(), "it is the settings file"},
        {"", "no scenario file given"},
        {"tour.txt --fast", "unknown option '--fast'"},
        {"tour.txt --csv", "--csv needs a file name"},
        {"tour.txt --log", "--log needs a file name"},
        {longRun + " --log /nonexistent/flight.log",
         "cannot write '/nonexistent/flight.log': there is no folder '/nonexistent'"},
        {withSettings + " --log " + scenario.path().string(), "it is the scenario file"},
        {withSettings + " --log " + settings.path().string(), "it is the settings file"},
        {longRun + " --log " + csv.string(), "it would be the CSV file too"},
        // The log goes beside the CSV unless told: a CSV named as the log would be overwritten.
        {scenario.path().string() + " --csv " +
             (fs::temp_directory_path() / "Aerostat.log").string(),
         "it would be the CSV file too"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(csv));
    }
    EXPECT_EQ(readFile(scenario.path()), "wait 1000000\n");
    EXPECT_EQ(readFile(settings.path()), settingsText({}));
}

// Without --settings the plug-in reads BalloonConfig.ini in the folder the program runs in: no
// output may land on it, by any name for it, and with no such file yet, an output of that name
// would be read as the settings.
TEST(SimToolProgram, RefusesToWriteOverTheSettingsFileOfTheCurrentFolder) {
    const TempDirectory withFile, withoutFile;
    const std::string settings = settingsText({});
    const fs::path file = withFile.write("BalloonConfig.ini", settings);
    const std::string options[] = {"--csv BalloonConfig.ini", "--svg ./BalloonConfig.ini",
                                   "--log BalloonConfig.ini", "--log \"" + file.string() + "\""};
    for (const TempDirectory* folder : {&withFile, &withoutFile}) {
        folder->write("flight.txt", "wait 3\n");
        for (const std::string& option : options) {
            SCOPED_TRACE(folder->path().string() + ": " + option);
            const std::string named =
                folder == &withFile ? option : option.substr(0, 5) + " BalloonConfig.ini";
            const ProgramRun run = runProgram("flight.txt " + named, folder->path());
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find("it is the settings file"), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "");
        }
    }
    EXPECT_EQ(readFile(file), settings);
    EXPECT_FALSE(fs::exists(withoutFile.path() / "BalloonConfig.ini"));
}

// A scenario that edits a settings file larger than the plug-in reads: refused by the name the
// player gave, not by the private copy's.
TEST(SimToolProgram, RefusesToEditASettingsFileLargerThanThePluginReads) {
    const TempDirectory folder;
    folder.write("flight.txt", "set bWriteLog true\nwait 3\n");
    fs::resize_file(folder.write("huge.ini", ""), iniFileSizeLimit + 1); // sparse
    const ProgramRun run = runProgram("flight.txt --settings huge.ini", folder.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(std::string(iniFileTooLargeMessage) + ": File too large [huge.ini]"),
              std::string::npos)
        << run.err;
}

// What a scenario holds is echoed escaped, so that no byte of it reaches the terminal raw.
TEST(SimToolProgram, EchoesBinaryJunkEscaped) {
    const TempFile junk("-junk.txt", "\x1B]0;title\x07\x9B\0 junk\n"s);
    const ProgramRun run = runProgram(junk.path().string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(":1: unknown command '\\x1B]0;title\\x07\\x9B\\x00'"), std::string::npos)
        << run.err;
    for (const char raw : {'\x1B', '\x07', '\x9B', '\0'}) {
        EXPECT_EQ(run.err.find(raw), std::string::npos) << static_cast<int>(raw);
    }
}

struct LogCase {
    const char* what;
    std::string options; // with OUT for a folder of outputs, LOGS for another
    std::string logFile; // where the log goes, the same way; "" for the folder the program runs in
};

std::string withFolders(std::string text, const fs::path& outputs, const fs::path& logs) {
    for (const auto& [name, folder] : {std::pair{"OUT", outputs}, std::pair{"LOGS", logs}}) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
            text.replace(at, std::string(name).size(), folder.string());
        }
    }
    return text;
}

// The plug-in's log goes where --log says, or beside the other outputs, or into the folder the
// program runs in; never beside the settings file for nothing, and the summary says where it
// went.
TEST(SimToolProgram, TheLogGoesBesideTheOutputsOrWhereToldAndTheSummaryNamesIt) {
    const LogCase cases[] = {
        {"beside the CSV", "--csv OUT/f.csv --svg LOGS/f.svg", "OUT/Aerostat.log"},
        {"beside the picture", "--svg OUT/f.svg", "OUT/Aerostat.log"},
        {"where told", "--csv OUT/f.csv --log LOGS/mine.log", "LOGS/mine.log"},
        {"in the folder the program runs in", "", ""},
    };
    const std::string scenario = "set bWriteLog true\nplayer 0 0 0\nwait 1\npress 186\nwait 10\n";
    for (const LogCase& test : cases) {
        SCOPED_TRACE(test.what);
        const TempDirectory game, outputs, logs, running;
        const fs::path settings = game.write("BalloonConfig.ini", settingsText({}));
        const fs::path scenarioFile = game.write("flight.txt", scenario);
        const ProgramRun run =
            runProgram("\"" + scenarioFile.string() + "\" --settings \"" + settings.string() +
                           "\" " + withFolders(test.options, outputs.path(), logs.path()),
                       running.path());
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string expected = test.logFile.empty()
                                         ? "Aerostat.log"
                                         : withFolders(test.logFile, outputs.path(), logs.path());
        EXPECT_NE(run.out.find("  log:             " + expected + "\n"), std::string::npos)
            << run.out;
        const fs::path written = running.path() / expected; // an absolute path stays as it is
        EXPECT_NE(readFile(written).find("balloon spawned by the spawn key"), std::string::npos);
        EXPECT_FALSE(fs::exists(game.path() / "Aerostat.log"));
    }
}

TEST(SimToolProgram, WithTheLogOffTheSummarySaysSoAndNoLogIsWritten) {
    const TempDirectory game, outputs;
    const fs::path settings = game.write("BalloonConfig.ini", settingsText({}));
    const ProgramRun run = runProgram(example("tour.txt") + " --settings \"" + settings.string() +
                                      "\" --csv \"" + (outputs.path() / "f.csv").string() + "\"");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  log:             none (bWriteLog is off)\n"), std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(outputs.path() / "Aerostat.log"));
    EXPECT_FALSE(fs::exists(game.path() / "Aerostat.log"));
}

TEST(SimToolProgram, HelpExplainsTheCommands) {
    const ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.status, 0);
    for (const std::string& part :
         {"usage: aerostat-sim SCENARIO"s, "--settings FILE"s, "walk DIRECTION SPEED N"s,
          "hold CONTROL... N"s, "pad HOLD+PRESS"s, "set KEY [VALUE]"s, padButtonNames() + "\n",
          "--log FILE"s, "in any letter case"s, "never changes a settings file"s, "exit status"s}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
}

} // namespace
