#include "config/IniReader.h"
#include "config/PadButtons.h"
#include "tests/aerostat-config/ToolRun.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/DefaultSettings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test runs in a scratch current folder, where the commands look for BalloonConfig.ini.
class CommandLineTest : public ::testing::Test {
  protected:
    TempDirectory directory;
    CurrentDirectory current{directory.path()};
};

const std::string cyrillicFolder = "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"; // "Папка"

TEST_F(CommandLineTest, EachCommandAnswersWithItsExitStatusOnTheRightStream) {
    std::filesystem::create_directory(directory.path() / "folder");
    std::filesystem::create_directory(directory.path() / cyrillicFolder);
    directory.write("broken.ini", "[HotAirBalloonSettings]\nfVelocityResistance=fast\n");
    directory.write(cyrillicFolder + "/BalloonConfig.ini", std::string(defaultSettingsText()));
    // Sparse: it takes no room on the disk.
    std::filesystem::resize_file(directory.write("huge.ini", ""), iniFileSizeLimit + 1);
    const std::vector<CommandCase> cases = {
        {{}, 2, "", "no command given"},
        {{}, 2, "", "Usage: aerostat-config check [FILE]"},
        {{},
         2,
         "",
         "Opened with a double-click, aerostat-config checks the BalloonConfig.ini in\nits own "
         "folder and the install there, or the files dropped on it, and waits\nfor Enter.\n"},
        {{"--help"}, 0, "Exit status:", ""},
        {{"/?"},
         0,
         "Exit status:\n  0  check: the plug-in runs with every setting as the file",
         ""},
        {{"check", "/?"}, 0, "Commands:\n  check [FILE]", ""},
        {{"--help"}, 0, "RB+A, from:\n                     " + padButtonNames() + "\n", ""},
        {{"--help"}, 0, "       aerostat-config set KEY VALUE [FILE]\n", ""},
        {{"--help"}, 0, "       aerostat-config pick-key [FILE]\n", ""},
        {{"--help"}, 0, "(F6, K, ;,\n                     Num 5)", ""},
        {{"--version"}, 0, std::string("aerostat-config ") + EXPECTED_VERSION + "\n", ""},
        {{"convert"}, 2, "", "unknown command convert"},
        {{"check", "a.ini", "b.ini"}, 2, "", "more than one file given"},
        {{"check", "--force"}, 2, "", "unknown option --force"},
        {{"write-default", "--quiet"}, 2, "", "unknown option --quiet"},
        {{"check"}, 0, "Result: no file, so the plug-in runs with the defaults.", ""},
        {{"check", "folder"}, 2, "", "\"folder\" is a folder, not a settings file"},
        {{"check", "missing.ini"}, 2, "", "there is no file \"missing.ini\"\n"},
        {{"check", "huge.ini"},
         2,
         "",
         "aerostat-config: \"huge.ini\": the file is larger than 1 GiB, which the plug-in does "
         "not read: it runs with the defaults\n"},
        {{"check", "broken.ini"},
         1,
         "fVelocityResistance: \"fast\" is not a number (the plug-in's message: \"invalid stof "
         "argument\")",
         ""},
        {{"check", cyrillicFolder + "/BalloonConfig.ini"},
         0,
         "Settings file: " + cyrillicFolder + "/BalloonConfig.ini\n",
         ""},
    };
    for (const CommandCase& test : cases) {
        expectResult(run(test.arguments), test, describe(test.arguments));
    }
}

// The help is read on a console 80 columns wide, where a longer line breaks mid-word and a line
// that fills it is followed by an empty one.
TEST_F(CommandLineTest, TheHelpFitsInAConsole) {
    const CommandResult help = run({"--help"});
    std::istringstream lines(help.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), 78u) << line;
    }
    EXPECT_GT(count, 50);
}

// Without a file named, the checker looks for the settings file; a near miss of its name is
// what a player most often has, and the only way to learn that the game does not read it.
TEST_F(CommandLineTest, ANearMissOfTheFileNameIsNamedWithWhatToRenameIt) {
    directory.write("BalloonConfig.ini.txt", std::string(defaultSettingsText()));
    const std::string advice = "the folder holds \"BalloonConfig.ini.txt\", which the plug-in does "
                               "not read: rename it to BalloonConfig.ini";
    const std::vector<CommandCase> cases = {
        {{"check"}, 1, advice, ""},
        {{"check", "BalloonConfig.ini"}, 2, "", advice},
    };
    for (const CommandCase& test : cases) {
        expectResult(run(test.arguments), test, describe(test.arguments));
    }
}

// A double-click starts the program without arguments, and dropping a file on it names that
// file; the current folder is then anywhere, so the file beside the program is the one meant.
TEST_F(CommandLineTest, OpenedAloneItChecksTheFileBesideTheProgramOrTheFileDroppedOnIt) {
    const std::filesystem::path program = directory.path() / "game";
    std::filesystem::create_directory(program);
    const std::string besideProgram = (program / "BalloonConfig.ini").string();
    directory.write("dropped.ini", "[HotAirBalloonSettings]\nfVelocityResistance=fast\n");
    // Without arguments the doctor follows the check, and this folder holds no game: exit 1.
    const std::vector<CommandCase> cases = {
        {{}, 1, "Result: no file, so the plug-in runs with the defaults.", ""},
        {{"dropped.ini"}, 1, "Settings file: dropped.ini\n", ""},
        {{"--version"}, 0, "aerostat-config ", ""},
        {{"check", "missing.ini"}, 2, "", "there is no file \"missing.ini\""},
    };
    for (const CommandCase& test : cases) {
        expectResult(runAlone(test.arguments, program), test,
                     "opened alone: " + describe(test.arguments));
    }
    directory.write("game/BalloonConfig.ini", std::string(defaultSettingsText()));
    expectResult(runAlone({}, program),
                 {{}, 1, "Settings file: " + besideProgram + "\n\nThe plug-in would run with", ""},
                 "opened alone beside a settings file");
}

// Several files dropped on the program at once: each is checked, in the order given, and the
// worst outcome is the exit status.
TEST_F(CommandLineTest, OpenedAloneItChecksEachFileDroppedOnItOneAfterTheOther) {
    directory.write("clean.ini", std::string(defaultSettingsText()));
    directory.write("broken.ini", "[HotAirBalloonSettings]\nfVelocityResistance=fast\n");
    struct DropCase {
        Arguments files;
        int status;
        std::vector<std::string> checked; // the files named by the reports, in order
    };
    const std::vector<DropCase> cases = {
        {{"clean.ini", "broken.ini"}, 1, {"clean.ini", "broken.ini"}},
        {{"broken.ini", "clean.ini"}, 1, {"broken.ini", "clean.ini"}},
        {{"clean.ini", "clean.ini", "clean.ini"}, 0, {"clean.ini", "clean.ini", "clean.ini"}},
        {{"clean.ini", "missing.ini"}, 2, {"clean.ini"}},
    };
    for (const DropCase& test : cases) {
        const CommandResult result = runAlone(test.files, directory.path() / "elsewhere");
        EXPECT_EQ(result.status, test.status) << describe(test.files);
        std::vector<std::string> checked;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("Settings file: ")) {
                checked.push_back(line.substr(15));
            }
        }
        EXPECT_EQ(checked, test.checked) << describe(test.files) << "\n" << result.out;
    }
}

TEST_F(CommandLineTest, WriteDefaultReplacesAFileOnlyWithForceAndWritesACleanFile) {
    const std::filesystem::path written = directory.path() / "BalloonConfig.ini";
    EXPECT_EQ(run({"write-default"}).status, 0);
    EXPECT_EQ(readBytes(written), defaultSettingsText());

    directory.write("BalloonConfig.ini", "mine");
    const CommandResult refused = run({"write-default"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("already exists; add --force"), std::string::npos) << refused.err;
    EXPECT_EQ(readBytes(written), "mine");

    EXPECT_EQ(run({"write-default", "--force"}).status, 0);
    EXPECT_EQ(readBytes(written), defaultSettingsText());

    const CommandResult checked = run({"check"});
    EXPECT_EQ(checked.status, 0);
    EXPECT_NE(checked.out.find("Problems: none"), std::string::npos) << checked.out;
}

TEST_F(CommandLineTest, WriteDefaultReportsAFileItCannotWrite) {
    const CommandResult result = run({"write-default", "missing-folder/BalloonConfig.ini"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cannot write missing-folder/BalloonConfig.ini"), std::string::npos)
        << result.err;
}

} // namespace
