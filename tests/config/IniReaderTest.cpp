// The INI reader's tests, in this order:
//   - single lines classified (parseLine), and the line kinds' numbers;
//   - files split into lines and merged into a document (readLines, read, readIniFile);
//   - long names, and any bytes at all;
//   - lines cut by the end of a block the reader takes, and files ending near one;
//   - the index and the entries in step after every kind of insertion the reader makes.

#include "config/IniReader.h"
#include "tests/support/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The kind, name and value that parseLine is expected to report for one line.
struct LineCase {
    std::string line;
    IniLineKind kind;
    std::string name; // section name or key
    std::string value;
};

// A header starts with "["; its name runs to the last "]" and is trimmed, and text after that
// bracket is ignored. A ";" inside the name makes the line Invalid. A "[" line that is not a
// header becomes a key-value pair when it holds an unescaped "=", with the key keeping its "[".
// Only a leading ";" starts a comment, so "#" is ordinary, and parseLine keeps a comment that
// follows a value. "\=" in a key becomes "=", and a backslash before any other byte stays.
TEST(IniReaderTest, ParseLineClassifiesEachKindOfLine) {
    const std::vector<LineCase> cases = {
        {"[HotAirBalloonSettings] ; the balloon", IniLineKind::Section, "HotAirBalloonSettings",
         ""},
        {"[ Spaced Name ]", IniLineKind::Section, "Spaced Name", ""},
        {"[]", IniLineKind::Section, "", ""},
        {"[ \t ]", IniLineKind::Section, "", ""},
        {"[a]b]c", IniLineKind::Section, "a]b", ""},
        {"[a] = b", IniLineKind::Section, "a", ""},
        {"[a;b]", IniLineKind::Invalid, "", ""},
        {"[a=b", IniLineKind::KeyValue, "[a", "b"},
        {"[a=b;c]", IniLineKind::KeyValue, "[a", "b"},
        {"speed = 5 ; fast", IniLineKind::KeyValue, "speed", "5 ; fast"},
        {"# x = 1", IniLineKind::KeyValue, "# x", "1"},
        {"=v", IniLineKind::KeyValue, "", "v"},
        {"k=", IniLineKind::KeyValue, "k", ""},
        {"=", IniLineKind::KeyValue, "", ""},
        {"a=b=c", IniLineKind::KeyValue, "a", "b=c"},
        {"  key\t=\tvalue  ", IniLineKind::KeyValue, "key", "value"},
        {"k=[s]", IniLineKind::KeyValue, "k", "[s]"},
        {"; any text", IniLineKind::Comment, "", ""},
        {"   ; any text", IniLineKind::Comment, "", ""},
        {";k=v", IniLineKind::Comment, "", ""},
        {"", IniLineKind::Blank, "", ""},
        {" \t \t ", IniLineKind::Blank, "", ""},
        {"\v\f", IniLineKind::Blank, "", ""},
        {"plain words", IniLineKind::Invalid, "", ""},
        {"]k=v", IniLineKind::KeyValue, "]k", "v"},
        // Escaped equals signs: "\=" is part of a key and is unescaped there; a value keeps it.
        {"a\\=b = c", IniLineKind::KeyValue, "a=b", "c"},
        {"a = b\\=c", IniLineKind::KeyValue, "a", "b\\=c"},
        {"a\\\\=b", IniLineKind::Invalid, "", ""},
        {"\\=\\==x", IniLineKind::KeyValue, "==", "x"},
        {"a\\=", IniLineKind::Invalid, "", ""},
        {"a\\ =b", IniLineKind::KeyValue, "a\\", "b"},
        {"a\\b=c", IniLineKind::KeyValue, "a\\b", "c"},
        {"\\=key\\=\t=\t\\=", IniLineKind::KeyValue, "=key=", "\\="},
        {"[a\\=b", IniLineKind::Invalid, "", ""},
    };
    for (const LineCase& lineCase : cases) {
        // Seeding both outputs with "stale" checks that parseLine overwrites them for every kind,
        // including the kinds that expect empty strings.
        std::string name = "stale";
        std::string value = "stale";
        EXPECT_EQ(IniReader::parseLine(lineCase.line, name, value), lineCase.kind)
            << testing::PrintToString(lineCase.line);
        EXPECT_EQ(name, lineCase.name) << testing::PrintToString(lineCase.line);
        EXPECT_EQ(value, lineCase.value) << testing::PrintToString(lineCase.line);
    }
}

// Pins each kind to its number, so reordering or inserting a kind fails here.
TEST(IniReaderTest, TheLineKindsKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(IniLineKind::Blank), 0);
    EXPECT_EQ(static_cast<int>(IniLineKind::Comment), 1);
    EXPECT_EQ(static_cast<int>(IniLineKind::Section), 2);
    EXPECT_EQ(static_cast<int>(IniLineKind::KeyValue), 3);
    EXPECT_EQ(static_cast<int>(IniLineKind::Invalid), 4);
}

// The reader keeps a comment after a value; a ";" starts one only at the value's start or after
// whitespace.
TEST(IniReaderTest, AValueWithoutItsCommentIsThePartBeforeASemicolonAfterWhitespace) {
    // A ";" right after text stays part of the value ("0.9;faster"); the kept part is trimmed, and
    // "a;b ;c" gives "a;b".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0.9 ; faster", "0.9"}, {"RB+A\t;hold RB", "RB+A"}, {"true ;", "true"},
        {"a ; b ; c", "a"},      {"; all comment", ""},      {"0.9;faster", "0.9;faster"},
        {"a;b ;c", "a;b"},       {"  spaced  ", "spaced"},   {"", ""},
    };
    for (const auto& [value, kept] : cases) {
        EXPECT_EQ(valueWithoutComment(value), kept) << value;
    }
}

// Each test gets its own TempDirectory. write always writes "test.ini", replacing what was there,
// and returns its path; path only names a file in the directory and does not create it.
class IniFileTest : public testing::Test {
  protected:
    std::string path(const std::string& name) const { return (files.path() / name).string(); }
    std::string write(const std::string& bytes) const {
        return files.write("test.ini", bytes).string();
    }

    TempDirectory files;
};

struct SplitCase {
    std::string bytes;
    std::vector<std::string> lines;
};

// Each LF ends a line, so n LFs give n + 1 lines, the last one empty, while an empty file gives
// none. CR and NUL bytes are dropped wherever they are, so a lone CR joins its neighbours; a
// byte-order mark, 0x1A and trailing whitespace are kept.
TEST_F(IniFileTest, ReadLinesSplitsAtLineFeedsAndDropsCarriageReturnsAndZeroBytes) {
    const std::vector<SplitCase> cases = {
        {"", {}},
        {"\n", {"", ""}},
        {"a", {"a"}},
        {"a\n", {"a", ""}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\rb", {"ab"}},
        {"\r", {""}},
        {"\0"s, {""}},
        {"a\0b\0\n\0"s, {"ab", ""}},
        {"\n\n", {"", "", ""}},
        {"\x1A\n\x1A", {"\x1A", "\x1A"}},
        {"\xEF\xBB\xBF[s]", {"\xEF\xBB\xBF[s]"}},
        {"  padded \t\n", {"  padded \t", ""}},
    };
    for (const SplitCase& split : cases) {
        // A fresh reader for each case, since a reader serves only one read.
        IniReader reader(write(split.bytes));
        EXPECT_EQ(reader.readLines(), split.lines) << testing::PrintToString(split.bytes);
    }
}

struct FileCase {
    const char* what;
    std::string bytes;
    std::string document; // as describe() renders it
};

// Keys before the first header are dropped. A byte-order mark in front of "[s]" keeps that line
// from counting as a header, so "a=1" has no section. Invalid and blank lines do not end a
// section, "[ ]" names the same section as "[]", and a reopened section or a repeated key merges
// in place.
TEST_F(IniFileTest, ReadMergesSectionsAndKeysIntoTheDocument) {
    const std::vector<FileCase> cases = {
        {"empty file", "", ""},
        {"the settings file",
         "[HotAirBalloonSettings]\nfVelocityResistance=65.0\n"
         "fRotationSpeed=0.45\nbShowControls=true\n",
         "[HotAirBalloonSettings]\nfVelocityResistance=65.0\nfRotationSpeed=0.45\n"
         "bShowControls=true\n"},
        {"CR LF line ends", "[s]\r\na=1\r\nb=2\r\n", "[s]\na=1\nb=2\n"},
        {"a lone CR joins", "[s]\na=1\rb=2\n", "[s]\na=1b=2\n"},
        {"zero bytes vanish", "[s\0]\nk\0ey=va\0lue\n"s, "[s]\nkey=value\n"},
        {"no line feed at the end", "[s]\nk=v", "[s]\nk=v\n"},
        {"byte-order mark spoils the first header", "\xEF\xBB\xBF[s]\na=1\n[t]\nb=2\n",
         "[t]\nb=2\n"},
        {"keys before the first header", "a=1\n; note\n[s]\nb=2\n", "[s]\nb=2\n"},
        {"a header without keys", "[empty]\n[s]\nk=v\n", "[empty]\n[s]\nk=v\n"},
        {"the empty-named section", "[]\nk=v\n[ ]\nl=w\n", "[]\nk=v\nl=w\n"},
        {"a repeated section merges", "[s]\na=1\n[t]\nx=9\n[ s ]\nb=2\n",
         "[s]\na=1\nb=2\n[t]\nx=9\n"},
        {"a repeated key keeps its place", "[s]\na=1\nb=2\na=3\n", "[s]\na=3\nb=2\n"},
        {"case tells sections apart", "[S]\na=1\n[s]\na=2\n", "[S]\na=1\n[s]\na=2\n"},
        {"an unclosed header stays in the section", "[s]\n[a;b]\n[c=d\nk=v\n", "[s]\n[c=d\nk=v\n"},
        {"0x1A is an ordinary byte", "[s]\nk=\x1A\n", "[s]\nk=\x1A\n"},
        {"invalid and blank lines", "[s]\n\nplain words\n  \t\nk=v\n", "[s]\nk=v\n"},
    };
    for (const FileCase& fileCase : cases) {
        IniDocument document;
        IniReader reader(write(fileCase.bytes));
        EXPECT_TRUE(reader.read(document)) << fileCase.what;
        EXPECT_EQ(describe(document), fileCase.document) << fileCase.what;
        expectConsistent(document);
    }
}

// read merges into what is there: "old" is replaced in its first position, "new" is appended, and
// the other section is untouched.
TEST_F(IniFileTest, ReadAddsToTheDocumentWithoutClearingIt) {
    IniDocument document;
    document["s"]["old"] = "kept";
    document["other"]["x"] = "1";
    IniReader reader(write("[s]\nnew=added\nold=replaced\n"));
    EXPECT_TRUE(reader.read(document));
    EXPECT_EQ(describe(document), "[s]\nold=replaced\nnew=added\n[other]\nx=1\n");
}

// The second read returns false and leaves its document as it was.
TEST_F(IniFileTest, AReaderServesOneRead) {
    IniReader reader(write("[s]\nk=v\n"));
    IniDocument first;
    EXPECT_TRUE(reader.read(first));
    IniDocument second;
    second["untouched"];
    EXPECT_FALSE(reader.read(second));
    EXPECT_EQ(describe(first), "[s]\nk=v\n");
    EXPECT_EQ(describe(second), "[untouched]\n");
}

// A missing file gives false and leaves the document unchanged, and readLines gives no lines.
TEST_F(IniFileTest, AMissingFileIsReadAsNothing) {
    IniDocument document;
    document["untouched"]["k"] = "v";
    IniReader reader(path("missing.ini"));
    EXPECT_FALSE(reader.read(document));
    EXPECT_EQ(describe(document), "[untouched]\nk=v\n");
    EXPECT_TRUE(reader.readLines().empty());
}

// A file past the limit, sparse so that it takes no disk space, is refused before a byte of it is
// read, by read and readLines alike; the document is left as it was.
TEST_F(IniFileTest, AFileLargerThanTheLimitIsRefusedUnread) {
    const std::string file = write("[s]\nk=v\n");
    // resize_file extends the file to one byte past the limit, so the size check alone must refuse
    // it. thrownBy reports the error as "other: " followed by the message.
    std::filesystem::resize_file(file, iniFileSizeLimit + 1);
    IniDocument document;
    document["untouched"]["k"] = "v";
    EXPECT_EQ(thrownBy([&] { IniReader(file).read(document); }),
              "other: "s + iniFileTooLargeMessage);
    EXPECT_EQ(describe(document), "[untouched]\nk=v\n");
    EXPECT_EQ(thrownBy([&] { IniReader(file).readLines(); }), "other: "s + iniFileTooLargeMessage);
    EXPECT_EQ(thrownBy([&] { readIniFile(file, document); }), "other: "s + iniFileTooLargeMessage);
}

// The limit written out: a byte past 1 GiB is refused, however the constant is spelt.
TEST_F(IniFileTest, AFileJustOverOneGibibyteIsRefused) {
    const std::string file = write("[s]\nk=v\n");
    // 2³⁰ + 1 = 1073741825 bytes.
    std::filesystem::resize_file(file, (std::uintmax_t{1} << 30) + 1);
    IniDocument document;
    EXPECT_EQ(thrownBy([&] { readIniFile(file, document); }), "other: "s + iniFileTooLargeMessage);
    EXPECT_TRUE(document.entries.empty());
}

// Even a missing file leaves the document empty, so readIniFile clears before it tries to read;
// only the return value tells a missing file from an empty one.
TEST_F(IniFileTest, ReadIniFileClearsTheDocumentFirst) {
    struct Case {
        const char* what;
        bool exists;
        std::string bytes;
        bool result;
        std::string document;
    };
    const std::vector<Case> cases = {
        {"missing file", false, "", false, ""},
        {"empty file", true, "", true, ""},
        {"file with a section", true, "[s]\nk=v\n", true, "[s]\nk=v\n"},
    };
    for (const Case& readCase : cases) {
        const std::string file = readCase.exists ? write(readCase.bytes) : path("missing.ini");
        IniDocument document;
        document["earlier"]["k"] = "v";
        EXPECT_EQ(readIniFile(file, document), readCase.result) << readCase.what;
        EXPECT_EQ(describe(document), readCase.document) << readCase.what;
        expectConsistent(document);
    }
}

TEST_F(IniFileTest, LongKeysAndSectionNamesReadInFull) {
    const std::size_t length = 200000;
    std::string escapedKey;
    // 200000 escaped "\=" pairs unescape to a key of 200000 "=" bytes. The section then holds 1 +
    // 2000 = 2001 entries.
    for (std::size_t i = 0; i < length; ++i) {
        escapedKey += "\\=";
    }
    const std::string sectionName(length, 's');
    std::string bytes = "[" + sectionName + "]\n" + escapedKey + "=v\n";
    for (int i = 0; i < 2000; ++i) {
        bytes += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    }

    IniDocument document;
    EXPECT_TRUE(readIniFile(write(bytes), document));
    ASSERT_EQ(document.entries.size(), 1u);
    const IniSection& section = document.entries[0].second;
    EXPECT_EQ(document.entries[0].first, sectionName);
    ASSERT_EQ(section.entries.size(), 2001u);
    EXPECT_EQ(section.entries[0].first, std::string(length, '='));
    EXPECT_EQ(section.get("k1999"), "1999");
}

// Whatever the bytes, reading succeeds and leaves a consistent document of trimmed names.
TEST_F(IniFileTest, AnyBytesReadIntoAConsistentDocument) {
    // The alphabet mixes the bytes that parseLine and readLines treat specially with ordinary and
    // high bytes. The fixed seed makes every run read the same 200 files of 400 bytes.
    const std::string alphabet = "[]=;\\ \t\r\n\0\v\fab\x80\xFF"s;
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int i = 0; i < 400; ++i) {
            bytes += alphabet[pick(random)];
        }
        IniDocument document;
        ASSERT_TRUE(readIniFile(write(bytes), document));
        expectConsistent(document);
    }

    std::string everyByte;
    // The 256 bytes include LF, CR, NUL, "=" and "[", so this one line splits into several. Only
    // success and consistency are checked.
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    IniDocument document;
    EXPECT_TRUE(readIniFile(write("[s]\n" + everyByte + "=" + everyByte), document));
    expectConsistent(document);
}

// The reader takes a file a block at a time. A line, a CR LF line end or a dropped byte that a
// block's end cuts in two reads as it would anywhere else, wherever the cut falls within it.
TEST_F(IniFileTest, LinesCutByABlockEndReadAsAnywhereElse) {
    struct Case {
        std::string piece;
        std::vector<std::string> lines; // the piece's lines
        std::string document;           // the whole file's, as describe() renders it
    };
    const std::vector<Case> cases = {
        {"key = value\n", {"key = value"}, "[s]\nkey=value\nlast=1\n"},
        {"k=v\r\n", {"k=v"}, "[s]\nk=v\nlast=1\n"},
        {"k=v\r\r\r\n", {"k=v"}, "[s]\nk=v\nlast=1\n"},
        {"k\0=\0v\0\n"s, {"k=v"}, "[s]\nk=v\nlast=1\n"},
        {"a=1\rb=2\n", {"a=1b=2"}, "[s]\na=1b=2\nlast=1\n"},
        {"\r\n\0\n"s, {"", ""}, "[s]\nlast=1\n"},
        {"[t]\nk=v\n", {"[t]", "k=v"}, "[s]\n[t]\nk=v\nlast=1\n"},
    };
    for (const Case& cut : cases) {
        // before runs from 0 to the piece's full length, so the block's end falls at every byte
        // boundary in the piece.
        for (std::size_t before = 0; before <= cut.piece.size(); ++before) {
            // A comment line fills the file up to the block's end, "before" bytes into the piece.
            const std::string head = "[s]\n;";
            // head, filler and the LF after it take iniReadBlockSize - before bytes, so the piece
            // starts "before" bytes ahead of the block's end. With before = 0, the piece starts
            // exactly at the next block.
            const std::string filler(iniReadBlockSize - before - head.size() - 1, '-');
            const std::string bytes = head + filler + "\n" + cut.piece + "last=1\n";
            const std::string what = testing::PrintToString(cut.piece) + " cut after " +
                                     std::to_string(before) + " bytes";

            // Expected lines: the header, the filler comment, the piece's own lines, "last=1", and
            // the empty line after the final LF.
            std::vector<std::string> lines = {"[s]", ";" + filler};
            lines.insert(lines.end(), cut.lines.begin(), cut.lines.end());
            lines.insert(lines.end(), {"last=1", ""});
            EXPECT_EQ(IniReader(write(bytes)).readLines(), lines) << what;

            IniDocument document;
            EXPECT_TRUE(IniReader(write(bytes)).read(document)) << what;
            EXPECT_EQ(describe(document), cut.document) << what;
        }
    }
}

// A file that ends just before, at or just after a block's end, with or without a final LF.
TEST_F(IniFileTest, AFileEndingNearABlockEndKeepsItsLastLine) {
    // Sizes straddle the end of the first block, and 2 × iniReadBlockSize ends exactly at the end
    // of the second.
    const std::size_t sizes[] = {iniReadBlockSize - 1, iniReadBlockSize, iniReadBlockSize + 1,
                                 2 * iniReadBlockSize};
    for (const std::size_t size : sizes) {
        for (const std::string ending : {"", "\n"}) {
            const std::string head = "[s]\n;";
            const std::string tail = "\nk=v" + ending;
            // The filler makes the file exactly size bytes long, which the assertion below
            // confirms before anything is read.
            const std::string filler(size - head.size() - tail.size(), '-');
            const std::string bytes = head + filler + tail;
            ASSERT_EQ(bytes.size(), size);
            std::vector<std::string> lines = {"[s]", ";" + filler, "k=v"};
            // A final LF adds one empty line after "k=v".
            if (!ending.empty()) {
                lines.emplace_back();
            }
            const std::string what =
                std::to_string(size) + " bytes, ending " + testing::PrintToString(ending);
            EXPECT_EQ(IniReader(write(bytes)).readLines(), lines) << what;
            IniDocument document;
            EXPECT_TRUE(readIniFile(write(bytes), document)) << what;
            EXPECT_EQ(describe(document), "[s]\nk=v\n") << what;
        }
    }
}

// Each key's value is section × key, so "section2999" key2 is 5998 and every key in "section0" is
// 0.
std::string manySections(int sections, int keysEach) {
    std::string bytes;
    for (int section = 0; section < sections; ++section) {
        bytes += "[section" + std::to_string(section) + "]\n";
        for (int key = 0; key < keysEach; ++key) {
            bytes += "key" + std::to_string(key) + " = " + std::to_string(section * key) + "\n";
        }
    }
    return bytes;
}

// Two sections taking turns, one key each time: every header reopens a section that grows on.
std::string alternatingSections(int keys) {
    // Even keys go to [even] and odd keys to [odd], so key3999 lands in [odd].
    std::string bytes;
    for (int key = 0; key < keys; ++key) {
        bytes += "[" + std::string(key % 2 == 0 ? "even" : "odd") + "]\n";
        bytes += "key" + std::to_string(key) + "=" + std::to_string(key) + "\n";
    }
    return bytes;
}

// Whatever way the reader inserts a name, the index and the entries agree afterwards, and names
// inserted first are still found once the entries and the index have grown past them.
TEST_F(IniFileTest, TheIndexAgreesWithTheEntriesAfterEveryKindOfInsertion) {
    struct Lookup {
        std::string section;
        std::string key;
        std::string value;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t sections;
        std::vector<Lookup> lookups;
    };
    // Lookups pass untrimmed names too, as with " s " and " key ", so get trims what it is asked
    // for. The small-section case adds to "section0" after a later section was appended.
    const std::vector<Case> cases = {
        {"repeated keys", "[s]\na=1\nb=2\na=3\n a\t=4\n", 1, {{"s", "a", "4"}, {"s", "b", "2"}}},
        {"trimmed names",
         "[ s\t]\n  key  = v\n\tkey\v= w\n[s]\n\f key=x\n",
         1,
         {{"s", "key", "x"}, {" s ", " key ", "x"}}},
        {"names one byte apart",
         "[s]\nk=1\nK=2\nk k=3\nk\x80=4\n",
         1,
         {{"s", "k", "1"}, {"s", "K", "2"}, {"s", "k k", "3"}, {"s", "k\x80", "4"}}},
        {"escaped and empty names",
         "[]\n=v\na\\=b=1\n[ ]\n =w\n",
         1,
         {{"", "", "w"}, {"", "a=b", "1"}}},
        {"reopened sections",
         "[a]\nx=1\n[b]\ny=2\n[a]\nz=3\n[b]\ny=4\n",
         2,
         {{"a", "x", "1"}, {"a", "z", "3"}, {"b", "y", "4"}}},
        {"many sections",
         manySections(3000, 3),
         3000,
         {{"section0", "key1", "0"}, {"section2999", "key2", "5998"}}},
        {"many keys in one section",
         manySections(1, 20000),
         1,
         {{"section0", "key0", "0"}, {"section0", "key19999", "0"}}},
        {"sections reopened as they grow",
         alternatingSections(4000),
         2,
         {{"even", "key0", "0"}, {"odd", "key1", "1"}, {"odd", "key3999", "3999"}}},
        {"a small section after a large one, then the large one again",
         manySections(1, 3000) + "[small]\nk=v\n[section0]\nlate=1\n",
         2,
         {{"small", "k", "v"}, {"section0", "key2999", "0"}, {"section0", "late", "1"}}},
    };
    for (const Case& insertion : cases) {
        IniDocument document;
        EXPECT_TRUE(readIniFile(write(insertion.bytes), document)) << insertion.what;
        // The section count shows that reopened and trimmed headers merged instead of adding
        // sections.
        EXPECT_EQ(document.entries.size(), insertion.sections) << insertion.what;
        expectConsistent(document);
        for (const Lookup& lookup : insertion.lookups) {
            EXPECT_EQ(document.get(lookup.section).get(lookup.key), lookup.value)
                << insertion.what << ": [" << lookup.section << "] " << lookup.key;
        }
    }
}

} // namespace
