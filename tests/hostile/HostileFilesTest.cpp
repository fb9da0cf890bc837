// Settings files a player's folder may hold by accident or malice: huge ones, one endless line,
// NUL bytes, a directory or a pipe under the file's name, a file the process may not read. The
// script must start its passes all the same, with the defaults or the settings as they stand,
// and must write nothing anywhere.

#include "config/IniReader.h"
#include "config/Settings.h"
#include "tests/support/ConfigTestSupport.h"
#include "tests/support/PluginFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t mebibyte = std::size_t{1} << 20;
const char* const settingsName = "BalloonConfig.ini";

const Configured loaded = {12.5f, 2.0f, false, true, 75};
const std::string loadedSection = "[HotAirBalloonSettings]\r\nfVelocityResistance=12.5\n"
                                  "fRotationSpeed=2\r\nbShowControls=false\n"
                                  "bSpawnInBalloon=true\niSpawnKey=75\n";

// Appends bytes made by fill until the file holds size bytes, a chunk at a time, so that a huge
// file never sits in memory while it is written.
void writeLargeFile(const fs::path& file, std::size_t size, const std::string& head,
                    const std::function<std::string()>& chunk) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << head;
    std::size_t written = head.size();
    while (written < size) {
        std::string bytes = chunk();
        bytes.resize(std::min(bytes.size(), size - written));
        out << bytes;
        written += bytes.size();
    }
    out.close();
    ASSERT_TRUE(out) << file;
    ASSERT_EQ(fs::file_size(file), size) << file;
}

// 256 MiB: the settings section first, then comment lines and a filler section whose fifty keys
// come back again and again, with LF and CR LF line ends mixed.
void writeHugeSettingsFile(const fs::path& file) {
    std::string block;
    for (int key = 0; key < 50; ++key) {
        block += "; filler line " + std::to_string(key) + " of a settings file grown out of hand\n";
        block += "key" + std::to_string(key) + " = a value that repeats itself\r\n";
    }
    const std::string chunk = "[Filler]\n" + block;
    writeLargeFile(file, 256 * mebibyte, loadedSection, [&] { return chunk; });
}

// One line of 64 MiB: a key whose digits never end, before any header.
void writeOneEndlessLine(const fs::path& file) {
    const std::string digits(mebibyte, '9');
    writeLargeFile(file, 64 * mebibyte, "fVelocityResistance=", [&] { return digits; });
}

// The settings header, then a value of 64 MiB digits: far beyond the float range.
void writeEndlessNumber(const fs::path& file) {
    const std::string digits(mebibyte, '7');
    writeLargeFile(file, 64 * mebibyte, "[HotAirBalloonSettings]\nfVelocityResistance=1",
                   [&] { return digits; });
}

void writeNulBytes(const fs::path& file) {
    const std::string zeros(mebibyte, '\0');
    writeLargeFile(file, 16 * mebibyte, "", [&] { return zeros; });
}

void makeDirectory(const fs::path& file) {
    fs::create_directory(file);
    std::ofstream(file / "inside.txt") << "[HotAirBalloonSettings]\n";
}

// Opening a pipe for reading waits for a writer that never comes.
void makePipe(const fs::path& file) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}

void writeUnreadableFile(const fs::path& file) {
    std::ofstream(file, std::ios::binary) << loadedSection;
    fs::permissions(file, fs::perms::none);
}

// Root reads a file whatever its permission bits say, so what the script loads from a file
// without read permission depends on who runs the test. Either way the script keeps running.
Configured expectedFromUnreadable(const fs::path& file) {
    return std::ifstream(file).is_open() ? loaded : defaults;
}

struct HostileCase {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::function<Configured(const fs::path&)> expected;
};

void PrintTo(const HostileCase& hostile, std::ostream* out) {
    *out << hostile.what;
}

// Name, type, size and modification time of everything in the folder, and of the folder itself.
std::map<std::string, std::string> listing(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    const auto describeEntry = [](const fs::path& path) {
        const fs::file_status status = fs::symlink_status(path);
        std::string text = std::to_string(static_cast<int>(status.type()));
        if (status.type() == fs::file_type::regular) {
            text += " " + std::to_string(fs::file_size(path));
        }
        const auto modified = fs::last_write_time(path).time_since_epoch();
        return text + " " + std::to_string(std::chrono::nanoseconds(modified).count());
    };
    entries["."] = describeEntry(folder);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        entries[fs::relative(entry.path(), folder).string()] = describeEntry(entry.path());
    }
    return entries;
}

// Each test runs in a scratch current directory, where the loader looks for its file.
class ScratchFolderTest : public PluginTest {
  protected:
    void TearDown() override {
        PluginTest::TearDown();
        settingsDocument.clear();
        // A folder without permission bits still goes: the scratch directory removes it all.
        std::error_code ignored;
        fs::permissions(directory.path() / settingsName, fs::perms::owner_all,
                        fs::perm_options::add, ignored);
    }

    TempDirectory directory;
    CurrentDirectory current{directory.path()};
};

class HostileFilesTest : public ScratchFolderTest,
                         public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFilesTest, TheScriptRunsOnAndWritesNothing) {
    const HostileCase& hostile = GetParam();
    const fs::path file = directory.path() / settingsName;
    hostile.make(file);
    const Configured expected = hostile.expected(file);
    const auto before = listing(directory.path());

    loadAndStart();
    sim::runFrames(3);

    EXPECT_TRUE(sim::scriptRunning());
    const std::vector<std::string> lines = sim::nativeLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), waitLine()), 3);
    EXPECT_EQ(configured(), expected);
    EXPECT_EQ(balloonSettings.velocityResistance, expected.fVelocityResistance);
    EXPECT_EQ(balloonSettings.rotationSpeed, expected.fRotationSpeed);
    sim::stopScript();
    EXPECT_EQ(listing(directory.path()), before);
}

const auto alwaysDefaults = [](const fs::path&) { return defaults; };
const auto alwaysLoaded = [](const fs::path&) { return loaded; };

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFilesTest,
    testing::Values(HostileCase{"huge_settings_file", writeHugeSettingsFile, alwaysLoaded},
                    HostileCase{"one_endless_line", writeOneEndlessLine, alwaysDefaults},
                    HostileCase{"endless_number", writeEndlessNumber, alwaysDefaults},
                    HostileCase{"nul_bytes", writeNulBytes, alwaysDefaults},
                    HostileCase{"directory", makeDirectory, alwaysDefaults},
                    HostileCase{"named_pipe", makePipe, alwaysDefaults},
                    HostileCase{"no_read_permission", writeUnreadableFile, expectedFromUnreadable}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.what); });

// Neither a directory nor a pipe has a size to read, and a pipe would keep the reader waiting
// for a writer: both count as files that cannot be opened.
const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> notFiles = {
    {"directory", makeDirectory},
    {"named_pipe", makePipe},
};

TEST(HostileReaderTest, WhatIsNotARegularFileReadsAsMissing) {
    TempDirectory directory;
    for (const auto& [what, make] : notFiles) {
        const fs::path path = directory.path() / what;
        make(path);
        IniDocument document;
        document["earlier"]["k"] = "v";
        EXPECT_FALSE(readIniFile(path.string(), document)) << what;
        EXPECT_TRUE(document.entries.empty()) << what;
        IniReader reader(path.string());
        EXPECT_TRUE(reader.readLines().empty()) << what;
    }
}

using HostileLoaderTest = ScratchFolderTest;

TEST_F(HostileLoaderTest, WhatIsNotARegularFileLeavesTheDefaultsWithoutAnError) {
    for (const auto& [what, make] : notFiles) {
        const fs::path file = directory.path() / what;
        make(file);
        fs::rename(file, directory.path() / settingsName);
        balloonSettings = BalloonSettings{};
        settingsDocument.clear();
        settingsDocument["earlier"]["k"] = "v";
        EXPECT_EQ(thrownBy(loadSettings), "") << what;
        EXPECT_EQ(configured(), defaults) << what;
        EXPECT_EQ(describe(settingsDocument), "[earlier]\nk=v\n") << what;
        fs::remove_all(directory.path() / settingsName);
    }
}

} // namespace
