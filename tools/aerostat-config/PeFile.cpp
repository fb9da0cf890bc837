// Contents: the bytes and their fields; text or program; the program's headers; the version
// resource found through the resource directory; the version resource's blocks; readPeFile.

#include "tools/aerostat-config/PeFile.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// ---- The bytes and their fields ----

using Bytes = std::vector<unsigned char>;

// Up to count bytes at offset: fewer when the file ends first.
Bytes readAt(std::ifstream& stream, std::uint64_t offset, std::size_t count) {
    // readAt is called again and again on one stream. A read past the end leaves failbit set, and
    // seekg and read would then do nothing.
    Bytes bytes(count);
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(offset));
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // A short read fails the stream, and gcount then holds the bytes it got: 16 asked at 10 bytes
    // before the end give 10.
    bytes.resize(stream ? count
                        : static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
    return bytes;
}

// Little-endian fields; one that reaches past the end reads as 0 and makes the block bad, so a
// parser checks once after reading all it needs.
struct Fields {
    // Fields only refers to the bytes and must not outlive them.
    const Bytes& bytes;
    bool bad = false;

    std::uint32_t read(std::size_t offset, std::size_t width) {
        // The test is written as a subtraction so that offset + width cannot overflow. Testing
        // offset first keeps the subtraction from wrapping.
        if (offset > bytes.size() || bytes.size() - offset < width) {
            bad = true;
            return 0;
        }
        std::uint32_t value = 0;
        // The bytes are built from the highest byte down: {0x4C, 0x01} read at width 2 give
        // 0x014C.
        for (std::size_t at = width; at-- > 0;) {
            value = value << 8 | bytes[offset + at];
        }
        return value;
    }
    std::uint16_t u16(std::size_t offset) { return static_cast<std::uint16_t>(read(offset, 2)); }
    std::uint32_t u32(std::size_t offset) { return read(offset, 4); }
};

// ---- Text or program ----

constexpr std::size_t headBytes = 4096;

// Text has no control bytes but tabs, line ends and form feeds; UTF-8 letters are text too.
bool looksLikeText(const Bytes& head) {
    // Only the head is tested. Bytes of 0x80 and above pass, so UTF-8 and other 8-bit text count
    // as text.
    return std::none_of(head.begin(), head.end(), [](unsigned char byte) {
        const bool control =
            byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f';
        return control || byte == 0x7F;
    });
}

std::string firstLine(const Bytes& head) {
    const std::string text(head.begin(), head.end());
    const std::size_t start = text.find_first_not_of(" \t\r\n\f");
    if (start == std::string::npos) {
        return "";
    }
    // Leading blank lines and spaces are skipped. With no line end, find_first_of returns npos,
    // and substr then takes the rest: "\n\n  hello\r\n" gives "hello".
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// ---- The program's headers ----

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

struct Headers {
    std::uint16_t machine = 0;
    std::uint16_t characteristics = 0;
    std::uint16_t magic = 0;
    std::uint32_t resourceRva = 0;
    // This is the least file size the headers account for, compared with the real size in
    // readProgram.
    std::uint64_t neededSize = 0; // where the last section or the signature ends
    std::vector<Section> sections;
};

constexpr std::uint32_t dosHeaderSize = 0x40;
constexpr std::uint32_t peHeaderAt = 0x3C;
constexpr std::uint32_t coffHeaderSize = 24; // "PE\0\0" and the file header
constexpr std::uint16_t pe32Magic = 0x10B;
constexpr std::uint16_t pe32PlusMagic = 0x20B;
constexpr std::uint16_t dllFlag = 0x2000;
constexpr std::size_t sectionHeaderSize = 40;
constexpr std::size_t mostSections = 96; // the format's own limit
constexpr std::size_t resourceDirectory = 2;
constexpr std::size_t signatureDirectory = 4; // a file offset, not an address

// Where the data directories start in the optional header, and where their count stands.
std::size_t directoriesAt(std::uint16_t magic) {
    // PE32+ widens ImageBase and the four stack and heap sizes to 8 bytes and drops BaseOfData,
    // which moves the directories 16 bytes later.
    return magic == pe32PlusMagic ? 112 : 96;
}

// The data directory's address (for the signature: its file offset) and size, or zeros.
std::pair<std::uint32_t, std::uint32_t> dataDirectory(Fields& optional, std::uint16_t magic,
                                                      std::size_t index) {
    const std::size_t start = directoriesAt(magic);
    // readHeaders has already checked that the optional header holds directoriesAt bytes, so the
    // count read never sets bad. The entry itself must also fit: index 4 in PE32 needs 96 + 40
    // bytes.
    if (index >= optional.u32(start - 4) || optional.bytes.size() < start + 8 * (index + 1)) {
        return {0, 0};
    }
    return {optional.u32(start + 8 * index), optional.u32(start + 8 * index + 4)};
}

bool readSections(std::ifstream& stream, std::uint64_t at, std::size_t count, Headers& headers) {
    const Bytes table = readAt(stream, at, count * sectionHeaderSize);
    Fields fields{table};
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t entry = index * sectionHeaderSize;
        // The section header has VirtualSize at 8, VirtualAddress at 12, SizeOfRawData at 16 and
        // PointerToRawData at 20, given here in Section's field order.
        const Section section{fields.u32(entry + 12), fields.u32(entry + 8), fields.u32(entry + 16),
                              fields.u32(entry + 20)};
        headers.sections.push_back(section);
        // A section without raw data takes no bytes of the file.
        if (section.rawSize > 0) {
            headers.neededSize = std::max<std::uint64_t>(
                headers.neededSize, std::uint64_t{section.rawOffset} + section.rawSize);
        }
    }
    // The section table itself must also lie inside the file.
    headers.neededSize = std::max<std::uint64_t>(headers.neededSize, at + table.size());
    return !fields.bad;
}

// The headers, or nothing when they do not hold together.
std::optional<Headers> readHeaders(std::ifstream& stream, const Bytes& head) {
    Fields dos{head};
    const std::uint32_t peAt = dos.u32(peHeaderAt);
    // A PE header offset below 0x40 would fall inside the DOS header. A head shorter than 0x40
    // bytes sets bad.
    if (dos.bad || peAt < dosHeaderSize) {
        return std::nullopt;
    }
    const Bytes coff = readAt(stream, peAt, coffHeaderSize);
    Fields file{coff};
    Headers headers;
    headers.machine = file.u16(4);
    const std::size_t sectionCount = file.u16(6);
    const std::size_t optionalSize = file.u16(20);
    headers.characteristics = file.u16(22);
    // bad is tested first: when the read came short, comparing the four signature bytes would read
    // past the end of coff.
    if (file.bad || std::string_view(reinterpret_cast<const char*>(coff.data()), 4) !=
                        std::string_view("PE\0\0", 4)) {
        return std::nullopt;
    }
    const Bytes optionalBytes = readAt(stream, peAt + coffHeaderSize, optionalSize);
    Fields optional{optionalBytes};
    headers.magic = optional.u16(0);
    const bool knownMagic = headers.magic == pe32Magic || headers.magic == pe32PlusMagic;
    if (optional.bad || !knownMagic || optionalBytes.size() < directoriesAt(headers.magic) ||
        sectionCount > mostSections) {
        return std::nullopt;
    }
    headers.resourceRva = dataDirectory(optional, headers.magic, resourceDirectory).first;
    const auto [signatureAt, signatureSize] =
        dataDirectory(optional, headers.magic, signatureDirectory);
    if (signatureSize > 0) {
        // The signature directory holds a file offset, not an address. It is assigned before
        // readSections, which then only raises neededSize.
        headers.neededSize = std::uint64_t{signatureAt} + signatureSize;
    }
    const std::uint64_t sectionsAt = std::uint64_t{peAt} + coffHeaderSize + optionalSize;
    if (!readSections(stream, sectionsAt, sectionCount, headers)) {
        return std::nullopt;
    }
    return headers;
}

// The file offset of an address in the program's image, when a section holds it in the file.
std::optional<std::uint64_t> fileOffsetOf(const Headers& headers, std::uint32_t address) {
    // Only the raw part of a section counts. With a section at 0x1000, raw offset 0x400 and raw
    // size 0x200, address 0x1100 gives 0x500, and 0x1300 needs another section.
    for (const Section& section : headers.sections) {
        if (address >= section.virtualAddress &&
            address - section.virtualAddress < section.rawSize) {
            return std::uint64_t{section.rawOffset} + (address - section.virtualAddress);
        }
    }
    return std::nullopt;
}

// ---- The version resource found through the resource directory ----

constexpr std::uint32_t subdirectoryFlag = 0x80000000;
constexpr std::uint32_t versionResourceType = 16;
// This bounds a directory's table read to 4096 × 8 bytes.
constexpr std::size_t mostEntries = 4096;
constexpr std::size_t mostVersionBytes = 64 * 1024;

// The entry of the directory at offset (from the resource data's start) with the id asked
// for, or its first entry without one: its offset field, or nothing.
std::optional<std::uint32_t> directoryEntry(std::ifstream& stream, std::uint64_t resources,
                                            std::uint32_t offset, std::optional<std::uint32_t> id) {
    // The 16-byte directory header holds the count of named entries at 12 and the count of id
    // entries at 14; the named entries come first in the table.
    const Bytes header = readAt(stream, resources + offset, 16);
    Fields counts{header};
    const std::size_t entries = std::size_t{counts.u16(12)} + counts.u16(14);
    if (counts.bad || entries > mostEntries) {
        return std::nullopt;
    }
    const Bytes table = readAt(stream, resources + offset + 16, entries * 8);
    Fields fields{table};
    for (std::size_t index = 0; index < entries && !fields.bad; ++index) {
        const std::uint32_t name = fields.u32(index * 8);
        const std::uint32_t data = fields.u32(index * 8 + 4);
        // A named entry has its high bit set in the name field, so it never equals an id such as
        // 16. Without an id, the first entry is taken, named or not.
        if (!fields.bad && (!id || name == *id)) {
            return data;
        }
    }
    return std::nullopt;
}

// The version resource's bytes: type 16, its first name, its first language.
std::optional<Bytes> versionResource(std::ifstream& stream, const Headers& headers) {
    const std::optional<std::uint64_t> resources = fileOffsetOf(headers, headers.resourceRva);
    // An address of 0 means the program has no resource directory.
    if (headers.resourceRva == 0 || !resources) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> entry = directoryEntry(stream, *resources, 0, versionResourceType);
    // The tree has three levels, type, name and language, so two more descents follow the type
    // entry. Each entry passed through must carry the subdirectory bit.
    for (int level = 0; level < 2 && entry; ++level) {
        if ((*entry & subdirectoryFlag) == 0) {
            return std::nullopt;
        }
        entry = directoryEntry(stream, *resources, *entry & ~subdirectoryFlag, std::nullopt);
    }
    // The last entry must point to a data entry and not to another directory.
    if (!entry || (*entry & subdirectoryFlag) != 0) {
        return std::nullopt;
    }
    // The data entry's first field is an image address, not an offset from the resource data,
    // hence the call to fileOffsetOf.
    const Bytes dataEntry = readAt(stream, *resources + *entry, 8);
    Fields fields{dataEntry};
    const std::uint32_t address = fields.u32(0);
    const std::uint32_t size = fields.u32(4);
    const std::optional<std::uint64_t> data = fileOffsetOf(headers, address);
    if (fields.bad || !data) {
        return std::nullopt;
    }
    // A block's length field is 16 bits, at most 65535, so the cap never cuts the root block
    // short.
    return readAt(stream, *data, std::min<std::size_t>(size, mostVersionBytes));
}

// ---- The version resource's blocks ----

// Each block: its length, its value's length, its type, a UTF-16 key ending in 0, padding to 4
// bytes, its value, padding, and blocks inside it up to its length.
struct Block {
    std::size_t start;
    std::size_t end;
    std::uint16_t valueLength;
    std::u16string key;
    std::size_t valueAt;
};

std::size_t alignedTo4(std::size_t offset) {
    // This rounds an offset up to a multiple of 4: 13 gives 16, and 16 stays 16.
    return (offset + 3) & ~std::size_t{3};
}

// UTF-16 text from offset up to its 0 or to end; at is left past the 0.
std::u16string utf16At(Fields& fields, std::size_t& at, std::size_t end) {
    std::u16string text;
    while (at + 2 <= end) {
        const char16_t unit = fields.u16(at);
        at += 2;
        if (unit == 0) {
            break;
        }
        text += unit;
    }
    return text;
}

std::optional<Block> blockAt(Fields& fields, std::size_t start, std::size_t limit) {
    const std::size_t length = fields.u16(start);
    // Callers keep start below limit, so limit - start does not wrap. The minimum of 6 also means
    // every block moves blocksIn forward, so its loop ends.
    if (fields.bad || length < 6 || length > limit - start) {
        return std::nullopt;
    }
    // valueAt starts where the key starts, after the three 16-bit fields, and utf16At moves it
    // past the key.
    Block block{start, start + length, fields.u16(start + 2), {}, start + 6};
    block.key = utf16At(fields, block.valueAt, block.end);
    block.valueAt = alignedTo4(block.valueAt);
    return block;
}

// The blocks inside a block, from the first one's offset.
std::vector<Block> blocksIn(Fields& fields, std::size_t from, std::size_t end) {
    std::vector<Block> blocks;
    for (std::size_t at = alignedTo4(from); at < end;) {
        const std::optional<Block> block = blockAt(fields, at, end);
        if (!block) {
            break;
        }
        blocks.push_back(*block);
        at = alignedTo4(block->end);
    }
    return blocks;
}

std::string utf8Of(const std::u16string& text) {
    std::string utf8;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        const bool high = code >= 0xD800 && code < 0xDC00;
        // A high surrogate joins the low one that follows: D83D DE00 gives 0x1F600. A lone
        // surrogate becomes U+FFFD.
        if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
            continue;
        }
        constexpr std::array<unsigned char, 4> leads = {0x00, 0xC0, 0xE0, 0xF0};
        const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // For U+00E9, extra is 1, which gives 0xC0 | 0x03 = 0xC3 and then 0x80 | 0x29 = 0xA9.
        // leads[0] is never used, since codes below 0x80 return earlier.
        utf8 += static_cast<char>(leads[extra] | (code >> (6 * extra)));
        for (int byte = extra - 1; byte >= 0; --byte) {
            utf8 += static_cast<char>(0x80 | ((code >> (6 * byte)) & 0x3F));
        }
    }
    return utf8;
}

constexpr std::uint32_t fixedInfoSignature = 0xFEEF04BD;
// The fixed info is 13 32-bit fields. The file version's high and low halves sit at +8 and +12.
constexpr std::size_t fixedInfoSize = 52;

void readFixedInfo(Fields& fields, const Block& root, PeVersion& version) {
    if (root.valueLength < fixedInfoSize || fields.u32(root.valueAt) != fixedInfoSignature) {
        return;
    }
    const std::uint32_t high = fields.u32(root.valueAt + 8);
    const std::uint32_t low = fields.u32(root.valueAt + 12);
    if (!fields.bad) {
        // A high half of 0x00010002 and a low half of 0x00030004 give 1.2.3.4.
        version.fileVersion = {
            static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high),
            static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
    }
}

// The strings of the first string table.
void readStrings(Fields& fields, const Block& stringFileInfo, PeVersion& version) {
    // Each table under StringFileInfo is one language and code page; only the first is read.
    const std::vector<Block> tables = blocksIn(fields, stringFileInfo.valueAt, stringFileInfo.end);
    if (tables.empty()) {
        return;
    }
    for (const Block& entry : blocksIn(fields, tables.front().valueAt, tables.front().end)) {
        // The value is read up to its 0 or to the block's end, and valueLength is not used.
        std::size_t at = entry.valueAt;
        const std::u16string value = utf16At(fields, at, entry.end);
        version.strings.emplace_back(utf8Of(entry.key), utf8Of(value));
    }
}

std::optional<PeVersion> parseVersion(const Bytes& resource) {
    // One Fields serves the whole parse, and its bad flag is never cleared. After any read past
    // the end, blockAt refuses every later block, so parsing stops where the bytes ran out.
    Fields fields{resource};
    const std::optional<Block> root = blockAt(fields, 0, resource.size());
    if (!root || root->key != u"VS_VERSION_INFO") {
        return std::nullopt;
    }
    PeVersion version;
    readFixedInfo(fields, *root, version);
    // The children start after the fixed info value, which blocksIn aligns. Children other than
    // StringFileInfo are skipped, and each StringFileInfo adds its strings.
    for (const Block& child : blocksIn(fields, root->valueAt + root->valueLength, root->end)) {
        if (child.key == u"StringFileInfo") {
            readStrings(fields, child, version);
        }
    }
    return version;
}

// ---- readPeFile ----

void readProgram(std::ifstream& stream, const Bytes& head, PeFile& file) {
    const std::optional<Headers> headers = readHeaders(stream, head);
    if (!headers) {
        file.kind = PeKind::damaged;
        return;
    }
    file.machine = headers->machine;
    file.is64Bit = headers->magic == pe32PlusMagic;
    file.isDll = (headers->characteristics & dllFlag) != 0;
    // The headers can be whole while the file is shorter than its sections or signature need. The
    // version is then not read.
    if (headers->neededSize > file.size) {
        file.kind = PeKind::cutShort;
        file.neededSize = headers->neededSize;
        return;
    }
    file.kind = PeKind::program;
    if (const std::optional<Bytes> resource = versionResource(stream, *headers)) {
        file.version = parseVersion(*resource);
    }
}

} // namespace

std::string PeVersion::string(const std::string& name) const {
    // The first key of exactly that spelling wins.
    for (const auto& [key, value] : strings) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

std::string PeVersion::versionText() const {
    const std::string text = string("FileVersion");
    // An empty "FileVersion" string counts as missing and falls back to the fixed version.
    if (!text.empty() || !fileVersion) {
        return text;
    }
    const std::array<std::uint16_t, 4>& parts = *fileVersion;
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
           std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

PeFile readPeFile(const fs::path& path) {
    PeFile file;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return file;
    }
    // When the size cannot be read, error is set, and the file stays unreadable at the next test.
    file.size = fs::file_size(path, error);
    std::ifstream stream(path, std::ios::binary);
    if (error || !stream) {
        return file;
    }
    // The head, at most 4096 bytes, serves the MZ test, the text test and the DOS header.
    const Bytes head =
        readAt(stream, 0, static_cast<std::size_t>(std::min<std::uintmax_t>(file.size, headBytes)));
    // Empty is tested first, because none_of on no bytes is true and an empty file would otherwise
    // count as text.
    if (file.size == 0) {
        file.kind = PeKind::empty;
    } else if (head.size() >= 2 && head[0] == 'M' && head[1] == 'Z') {
        readProgram(stream, head, file);
    } else if (looksLikeText(head)) {
        file.kind = PeKind::text;
        file.textStart = firstLine(head);
    } else {
        file.kind = PeKind::notProgram;
    }
    return file;
}
