#pragma once

// What the configuration tests share: scratch directories on disk, and a readable account of
// what an INI document or a failing call holds.

#include "config/IniMap.h"
#include "tests/support/ThrownBy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

// A fresh, uniquely named directory under the system's temporary directory, removed with all
// it holds at the end of the scope.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return root; }
    // Writes the bytes exactly as given and returns the file's path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path root;
};

// Makes a directory the current one for the scope, then goes back to the one before.
class CurrentDirectory {
  public:
    explicit CurrentDirectory(const std::filesystem::path& directory);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  private:
    std::filesystem::path previous;
};

// The five fields the loader writes, as they stand now in the plug-in's settings.
struct Configured {
    float fVelocityResistance;
    float fRotationSpeed;
    bool bShowControls;
    bool bSpawnInBalloon;
    int32_t iSpawnKey;
    bool operator==(const Configured&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Configured& settings);
Configured configured();
extern const Configured defaults;

// One line per section ("[name]") and per key ("key=value"), in the document's order.
std::string describe(const IniDocument& document);

// The index holds exactly the names in entries, each at its own position, all trimmed: every
// position is in one slot of the index, and each name is found at its own position.
template <typename Mapped> void expectConsistent(const IniMap<Mapped>& map) {
    EXPECT_EQ(map.index.size(), map.entries.size());
    std::vector<std::size_t> indexed;
    for (const IniIndex::Slot& slot : map.index.slots) {
        if (slot.position != IniIndex::freePosition) {
            indexed.push_back(slot.position);
        }
    }
    std::sort(indexed.begin(), indexed.end());
    std::vector<std::size_t> positions(map.entries.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    EXPECT_EQ(indexed, positions);
    for (std::size_t position = 0; position < map.entries.size(); ++position) {
        const std::string& name = map.entries[position].first;
        std::string trimmed = name;
        trimInPlace(trimmed);
        EXPECT_EQ(name, trimmed);
        EXPECT_EQ(map.find(name), position) << name;
    }
}

void expectConsistent(const IniDocument& document);
