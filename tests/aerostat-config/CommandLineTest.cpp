#include "tools/aerostat-config/CommandLine.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/DefaultSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CommandResult {
    int status;
    std::string out;
    std::string err;
};

CommandResult run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(arguments, out, err);
    return {status, out.str(), err.str()};
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Each test runs in a scratch current folder, where the commands look for BalloonConfig.ini.
class CommandLineTest : public ::testing::Test {
  protected:
    TempDirectory directory;
    CurrentDirectory current{directory.path()};
};

struct CommandCase {
    std::vector<std::string> arguments;
    int status;
    std::string out; // a part of standard output; empty: nothing is printed there
    std::string err; // a part of standard error; empty: nothing is printed there
};

std::string describe(const std::vector<std::string>& arguments) {
    std::string text = "aerostat-config";
    for (const std::string& argument : arguments) {
        text += " " + argument;
    }
    return text;
}

void expectPart(const std::string& printed, const std::string& part, const std::string& what) {
    if (part.empty()) {
        EXPECT_EQ(printed, "") << what;
    } else {
        EXPECT_NE(printed.find(part), std::string::npos) << what << " printed:\n" << printed;
    }
}

TEST_F(CommandLineTest, EachCommandAnswersWithItsExitStatusOnTheRightStream) {
    std::filesystem::create_directory(directory.path() / "folder");
    directory.write("broken.ini", "[HotAirBalloonSettings]\nfVelocityResistance=fast\n");
    const std::vector<CommandCase> cases = {
        {{}, 2, "", "no command given"},
        {{"--help"}, 0, "Exit status:", ""},
        {{"--version"}, 0, std::string("aerostat-config ") + EXPECTED_VERSION + "\n", ""},
        {{"convert"}, 2, "", "unknown command convert"},
        {{"check", "a.ini", "b.ini"}, 2, "", "more than one file given"},
        {{"check", "--force"}, 2, "", "unknown option --force"},
        {{"write-default", "--quiet"}, 2, "", "unknown option --quiet"},
        {{"check"}, 0, "Result: no file, so the plug-in runs with the defaults.", ""},
        {{"check", "folder"}, 2, "", "folder is a folder, not a settings file"},
        {{"check", "broken.ini"}, 1, "the plug-in meets the error \"invalid stof argument\"", ""},
    };
    for (const CommandCase& test : cases) {
        const CommandResult result = run(test.arguments);
        const std::string what = describe(test.arguments);
        EXPECT_EQ(result.status, test.status) << what;
        expectPart(result.out, test.out, what + ", standard output");
        expectPart(result.err, test.err, what + ", standard error");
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
