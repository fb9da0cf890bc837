// Windows program files read as bytes: the kind of each file a player may have under a
// program's name, the processor and DLL flag, and the version resource, whatever the bytes.

#include "tools/aerostat-config/PeFile.h"
#include "tests/aerostat-config/FakePe.h"
#include "tests/support/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string programWithVersion(std::uint16_t machine, bool pe32Plus, bool dll) {
    return fakePeBytes({machine, pe32Plus, dll, fakeVersionOf(u"Aerostat", u"1.2.3")});
}

const std::string x64Dll = programWithVersion(peMachineX64, true, true);

// The bytes with a 32-bit field changed at the offset.
std::string patched(std::string bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t byte = 0; byte < 4; ++byte) {
        bytes[at + byte] = static_cast<char>(value >> (8 * byte));
    }
    return bytes;
}

// In a fake program: the resource section starts at 0x200, its root directory's one entry at
// 0x210, the version data's first block (VS_VERSION_INFO's length) at 0x258.
constexpr std::size_t rootEntryOffset = 0x214;
constexpr std::size_t versionBlockAt = 0x258;

struct PeCase {
    const char* what;
    std::string bytes;
    PeKind kind;
    bool dll64;
    std::string versionText; // "" for no version resource
    std::string textStart;   // for text
};

TEST(PeFile, TellsEachKindOfFileAndReadsItsVersion) {
    FakePe fixedOnly{peMachineX64, true, false, FakeVersion{{1, 0, 1491, 50}, {}}};
    const std::vector<PeCase> cases = {
        {"a 64-bit DLL", x64Dll, PeKind::program, true, "1.2.3", ""},
        {"a 32-bit DLL", programWithVersion(peMachineX86, false, true), PeKind::program, false,
         "1.2.3", ""},
        {"a 64-bit program that is no DLL", programWithVersion(peMachineX64, true, false),
         PeKind::program, false, "1.2.3", ""},
        {"a 32-bit header on a 64-bit DLL", programWithVersion(peMachineX64, false, true),
         PeKind::program, false, "1.2.3", ""},
        {"an ARM64 DLL", programWithVersion(0xAA64, true, true), PeKind::program, false, "1.2.3",
         ""},
        {"a version given only as numbers", fakePeBytes(fixedOnly), PeKind::program, false,
         "1.0.1491.50", ""},
        {"a DLL without version resource", fakePeBytes({}), PeKind::program, true, "", ""},
        {"nothing", "", PeKind::empty, false, "", ""},
        {"a web page", "\r\n  <!DOCTYPE html>\r\n<html><body>Not found</body></html>\r\n",
         PeKind::text, false, "", "<!DOCTYPE html>"},
        {"UTF-8 text",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9",
         PeKind::text, false, "",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9"},
        {"a zip archive", std::string("PK\x03\x04\x14\x00\x00\x00", 8), PeKind::notProgram, false,
         "", ""},
        {"only a DOS header's mark", "MZ", PeKind::damaged, false, "", ""},
        {"a program header past the end", patched(x64Dll, 0x3C, 0x7FFFFFF0), PeKind::damaged, false,
         "", ""},
        {"a program header without its mark", patched(x64Dll, 0x40, 0x00004550 + 1),
         PeKind::damaged, false, "", ""},
        {"a file cut short", x64Dll.substr(0, x64Dll.size() - 1), PeKind::cutShort, false, "", ""},
        {"a resource entry pointing far away", patched(x64Dll, rootEntryOffset, 0xFFFFFF0),
         PeKind::program, true, "", ""},
        {"a resource directory that holds itself", patched(x64Dll, rootEntryOffset, 0x80000000),
         PeKind::program, true, "", ""},
        {"a version block longer than its data", patched(x64Dll, versionBlockAt, 0xFFFF),
         PeKind::program, true, "", ""},
    };
    TempDirectory directory;
    for (const PeCase& test : cases) {
        const PeFile file = readPeFile(directory.write(test.what, test.bytes));
        EXPECT_EQ(file.kind, test.kind) << test.what;
        EXPECT_EQ(file.isDll64(), test.dll64) << test.what;
        EXPECT_EQ(file.size, test.bytes.size()) << test.what;
        EXPECT_EQ(file.version ? file.version->versionText() : "", test.versionText) << test.what;
        EXPECT_EQ(file.textStart, test.textStart) << test.what;
    }
}

TEST(PeFile, NamesTheProcessorAndTheSizeAFileCutShortNeeds) {
    TempDirectory directory;
    const PeFile x86 =
        readPeFile(directory.write("x86", programWithVersion(peMachineX86, false, true)));
    EXPECT_EQ(x86.machine, peMachineX86);
    EXPECT_FALSE(x86.is64Bit);
    EXPECT_TRUE(x86.isDll);
    const PeFile cut = readPeFile(directory.write("cut", x64Dll.substr(0, 0x300)));
    EXPECT_EQ(cut.kind, PeKind::cutShort);
    EXPECT_EQ(cut.size, 0x300u);
    EXPECT_EQ(cut.neededSize, x64Dll.size());
}

// The strings come as UTF-16, letters beyond the first 65,536 as surrogate pairs, and are given
// as UTF-8; a lone surrogate becomes the replacement character.
TEST(PeFile, GivesTheVersionStringsAsUtf8) {
    FakeVersion version = fakeVersionOf(u"A\u00E9rostat \U0001F388", u"2.0");
    version.strings.emplace_back(u"Comments", std::u16string(1, char16_t{0xD800}) + u"x");
    TempDirectory directory;
    const PeFile file =
        readPeFile(directory.write("file", fakePeBytes({peMachineX64, true, true, version})));
    ASSERT_TRUE(file.version);
    EXPECT_EQ(file.version->string("ProductName"), "A\xC3\xA9rostat \xF0\x9F\x8E\x88");
    EXPECT_EQ(file.version->string("Comments"), "\xEF\xBF\xBDx");
    EXPECT_EQ(file.version->string("FileVersion"), "2.0");
    EXPECT_EQ(file.version->string("LegalCopyright"), "");
    ASSERT_TRUE(file.version->fileVersion);
    EXPECT_EQ(*file.version->fileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
}

// A download that broke off may end anywhere: no length reads as a whole program, and none
// makes the reader fail.
TEST(PeFile, ReadsEveryStartOfAProgramAsSomethingOtherThanAWholeOne) {
    TempDirectory directory;
    for (std::size_t length = 2; length < x64Dll.size(); ++length) {
        // A new file each time: rewriting one file makes the file system flush it to disk.
        const PeFile file =
            readPeFile(directory.write("cut-" + std::to_string(length), x64Dll.substr(0, length)));
        EXPECT_TRUE(file.kind == PeKind::damaged || file.kind == PeKind::cutShort)
            << length << " bytes";
    }
}

TEST(PeFile, ReadsAFolderOrAMissingFileAsUnreadable) {
    TempDirectory directory;
    EXPECT_EQ(readPeFile(directory.path()).kind, PeKind::unreadable);
    EXPECT_EQ(readPeFile(directory.path() / "missing.dll").kind, PeKind::unreadable);
}

} // namespace
