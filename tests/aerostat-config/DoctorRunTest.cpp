// The doctor as a command: where it looks and what it refuses, its place in the help and after
// a double-click, the times and sizes of the files it reads.

#include "config/IniReader.h"
#include "tests/aerostat-config/DoctorGame.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/CommandLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A damaged log of one enormous line and a settings file larger than the plug-in reads: the
// report goes on to its result, with the log's line cut where a player can still read it.
TEST(Doctor, FilesOfAnySizeLeaveTheReportWhole) {
    TempDirectory game;
    writeCompleteGame(game);
    const std::string longLine =
        "[12:00:01] INIT: loaded Aerostat.asi " + std::string(100'000, 'x');
    game.write("ScriptHookRDR2.log", longLine + "\r\n[12:00:02] INIT: Aerostat again\r\n");
    game.write("Aerostat.log", "[12:00:01.250] Aerostat 0.9.0 " + std::string(100'000, 'y'));
    const fs::path settings = game.path() / "BalloonConfig.ini";
    fs::resize_file(settings, iniFileSizeLimit + 1); // sparse: it takes no room on the disk
    const CommandResult run = runDoctorOn(game.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    expectInOrder(run.out,
                  {"2 lines mention Aerostat:", longLine.substr(0, 1000) + "...",
                   "[12:00:02] INIT: Aerostat again",
                   "written by Aerostat 0.9.0, but Aerostat.asi is " + version,
                   "Settings: \"" + settings.string() +
                       "\": the file is larger than 1 GiB, which the plug-in does not read: it "
                       "runs with the defaults.",
                   resultLine(2), "- an old copy ran", "- BalloonConfig.ini: "},
                  "files of any size");
    EXPECT_EQ(run.out.find(std::string(1000, 'x')), std::string::npos) << "a line shown whole";
}

// The time a log was last written is the local time, as Explorer shows it.
TEST(Doctor, GivesTheLocalTimeTheHostLogWasWritten) {
    TempDirectory game;
    writeCompleteGame(game);
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 6;
    local.tm_hour = 12;
    local.tm_min = 34;
    local.tm_isdst = -1;
    const auto written = std::chrono::system_clock::from_time_t(std::mktime(&local));
    fs::last_write_time(game.path() / "ScriptHookRDR2.log",
                        std::chrono::file_clock::from_sys(written));
    expectInOrder(runDoctorOn(game.path()).out,
                  {"ScriptHookRDR2.log: last written 2024-05-06 12:34; 1 line mentions Aerostat:"},
                  "the host log's time");
}

// Aerostat in a subfolder of the game: the report says where the game's folder is.
TEST(Doctor, PointsFromASubfolderToTheGamesFolderAbove) {
    TempDirectory game;
    writeCompleteGame(game);
    const CommandResult run = runDoctorOn(game.path() / "scripts");
    EXPECT_EQ(run.status, 1);
    expectInOrder(run.out,
                  {"this is not the game's folder.",
                   "The folder above, " + game.path().string() + ", holds RDR2.exe."},
                  "run in scripts");
}

struct UsageCase {
    std::vector<fs::path> arguments;
    std::string error;
};

TEST(Doctor, RefusesAFolderThatIsNotThereOrNotAFolder) {
    TempDirectory game;
    writeCompleteGame(game);
    const std::string missing = (game.path() / "missing").string();
    const std::string file = (game.path() / "RDR2.exe").string();
    const std::vector<UsageCase> cases = {
        {{"doctor", missing}, "aerostat-config: there is no folder \"" + missing + "\"\n"},
        {{"doctor", file}, "aerostat-config: \"" + file + "\" is not a folder\n"},
        {{"doctor", game.path(), game.path()}, "more than one file given"},
        {{"doctor", "--all"}, "unknown option --all"},
    };
    for (const UsageCase& test : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runCommandLine(test.arguments, out, err), 2) << test.error;
        EXPECT_EQ(out.str(), "") << test.error;
        EXPECT_NE(err.str().find(test.error), std::string::npos) << err.str();
    }
}

TEST(Doctor, IsInTheHelp) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine({"--help"}, out, err), 0);
    expectInOrder(out.str(),
                  {"Usage:", "aerostat-config doctor [FOLDER]\n",
                   "Commands:", "doctor [FOLDER] Checks the install in the game's folder",
                   "Exit status:", "doctor: nothing found keeps Aerostat from loading",
                   "doctor: something does", "or a FOLDER that is not there"},
                  "--help");
}

TEST(Doctor, ChecksTheCurrentFolderWithoutAFolderNamed) {
    TempDirectory game;
    writeCompleteGame(game);
    CurrentDirectory current(game.path());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine({"doctor"}, out, err), 0) << out.str();
    expectInOrder(out.str(), {"Game folder: " + fs::current_path().string() + "\n", resultLine(0)},
                  "doctor without a folder");
}

// A double-click: the settings beside the program are checked, then the install around it; the
// exit status is the worse of the two.
TEST(Doctor, RunsAfterTheSettingsCheckWhenTheProgramIsOpenedAlone) {
    TempDirectory game;
    writeCompleteGame(game);
    TempDirectory downloads;
    downloads.write("Aerostat.asi", aerostatDll());
    // The download's folder: no game, host or loader there.
    const std::vector<std::pair<const TempDirectory*, int>> folders = {{&game, 0}, {&downloads, 3}};
    for (const auto& [folder, problems] : folders) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runOpenedAlone({}, folder->path(), out, err), problems == 0 ? 0 : 1) << out.str();
        expectInOrder(out.str(),
                      {"Settings file: " + (folder->path() / "BalloonConfig.ini").string(),
                       "Game folder: " + folder->path().string() + "\n", resultLine(problems)},
                      "opened alone");
    }
    std::ostringstream out;
    std::ostringstream err;
    runOpenedAlone({game.path() / "BalloonConfig.ini"}, game.path(), out, err);
    EXPECT_EQ(out.str().find("Game folder:"), std::string::npos)
        << "a file dropped on the program is only checked";
}

} // namespace
