/*
 * Runs the tool's commands in-process and captures the exit status, standard output and standard
 * error into a CommandResult. expectResult then checks that result against a CommandCase, matching
 * each expected part of the output wherever the report's lines wrap. The remaining helpers name a
 * command line for failure messages, list a folder's entries and read a file's bytes.
 */
#include "tests/aerostat-config/ToolRun.h"

#include "tests/aerostat-config/CheckFiles.h"
#include "tools/aerostat-config/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

// Output and error go to separate streams, so a test can tell which stream a message went to.
CommandResult run(const Arguments& arguments, const KeySource& keys) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(arguments, out, err, keys);
    return {status, out.str(), err.str()};
}

CommandResult runAlone(const Arguments& arguments, const std::filesystem::path& programFolder) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runOpenedAlone(arguments, programFolder, out, err);
    return {status, out.str(), err.str()};
}

namespace {

// The report wraps its lines, so a part matches wherever they break.
void expectPart(const std::string& printed, const std::string& part, const std::string& what) {
    // An empty expected part is a strict check that nothing was printed on that stream, not a part
    // that matches anything.
    if (part.empty()) {
        EXPECT_EQ(printed, "") << what;
    } else {
        // Both sides go through flowing, so a line break in the report matches a space in the
        // expected part.
        EXPECT_NE(flowing(printed).find(flowing(part)), std::string::npos) << what << " printed:\n"
                                                                           << printed;
    }
}

} // namespace

void expectResult(const CommandResult& result, const CommandCase& test, const std::string& what) {
    EXPECT_EQ(result.status, test.status) << what;
    expectPart(result.out, test.out, what + ", standard output");
    expectPart(result.err, test.err, what + ", standard error");
}

std::string describe(const Arguments& arguments) {
    std::string text = "aerostat-config";
    for (const std::filesystem::path& argument : arguments) {
        text += " " + argument.string();
    }
    return text;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    // Binary mode keeps the bytes as they are on disk, so line endings left in a file are compared
    // exactly.
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}
