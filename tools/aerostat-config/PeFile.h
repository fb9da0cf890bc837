#pragma once

// Windows program files (.exe, .dll, .asi) read as bytes, the same on every system: what kind of
// file one is, for which processor, whether it is a DLL, and the version information that
// Explorer shows in its properties. Only the headers and the version resource are read, so a
// game's executable of many megabytes costs a few small reads.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class PeKind {
    unreadable, // not there, a folder, or it cannot be read
    empty,      // 0 bytes
    text,       // text, not a program
    notProgram, // neither text nor a Windows program
    damaged,    // the headers of a Windows program that do not hold together
    cutShort,   // a Windows program whose sections run past the end of the file
    program,    // a whole Windows program file
};

constexpr std::uint16_t peMachineX64 = 0x8664;
constexpr std::uint16_t peMachineX86 = 0x014C;

// The version resource: the fixed file version and the strings of its first string table
// ("ProductName", "FileVersion", ...), as UTF-8.
struct PeVersion {
    std::optional<std::array<std::uint16_t, 4>> fileVersion;
    std::vector<std::pair<std::string, std::string>> strings;

    // The string of that name, or "" when there is none.
    std::string string(const std::string& name) const;
    // The "FileVersion" string, or the fixed file version as "1.2.3.4", or "" with neither.
    std::string versionText() const;
};

struct PeFile {
    PeKind kind = PeKind::unreadable;
    std::uintmax_t size = 0;
    std::uintmax_t neededSize = 0; // for cutShort: the size its section table asks for
    std::uint16_t machine = 0;
    bool is64Bit = false; // a 64-bit program header
    bool isDll = false;
    std::string textStart;            // for text: its first line, or its start
    std::optional<PeVersion> version; // for program: its version resource, when it has one

    bool isDll64() const {
        return kind == PeKind::program && isDll && is64Bit && machine == peMachineX64;
    }
};

// Never throws for what the file holds: any bytes give one of the kinds above.
PeFile readPeFile(const std::filesystem::path& file);
