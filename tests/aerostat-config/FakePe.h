#pragma once

// Small Windows program files built byte by byte for the doctor's tests: the headers a loader
// reads, one section holding a resource directory, and, when asked, a version resource laid out
// as the resource compiler lays it out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct FakeVersion {
    std::array<std::uint16_t, 4> fileVersion{};
    std::vector<std::pair<std::u16string, std::u16string>> strings;
};

struct FakePe {
    std::uint16_t machine = 0x8664;
    bool pe32Plus = true; // the 64-bit optional header
    bool dll = true;
    std::optional<FakeVersion> version;
};

// The file's bytes.
std::string fakePeBytes(const FakePe& program);

// A version resource that names a product and gives its file version, as Aerostat.asi's does.
FakeVersion fakeVersionOf(const std::u16string& productName, const std::u16string& version,
                          std::array<std::uint16_t, 4> fileVersion = {1, 0, 0, 0});

// The UTF-16 of an ASCII text.
std::u16string utf16(const std::string& ascii);
