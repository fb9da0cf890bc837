/*
 * Builds Windows program files as byte strings. A 64-byte DOS header points at a PE header, which
 * is followed by a zeroed optional header with only its magic, directory count and resource entry
 * filled in. A single .rsrc section header follows, mapping file offset 0x200 to address 0x1000.
 * The section holds three nested one-entry resource directories (type, name, language) leading to
 * a data entry and a version resource. The version resource is assembled from nested
 * length-prefixed blocks. Every multi-byte value is written little-endian through put, which grows
 * the string with zeros when it writes past the end.
 */
#include "tests/aerostat-config/FakePe.h"

namespace {

using Bytes = std::string;

// Writes the low width bytes of value, least significant first. For example, put(bytes, 0x3C,
// 0x40, 4) stores 40 00 00 00 at 0x3C through 0x3F.
void put(Bytes& bytes, std::size_t at, std::uint32_t value, std::size_t width) {
    if (bytes.size() < at + width) {
        bytes.resize(at + width, '\0');
    }
    for (std::size_t byte = 0; byte < width; ++byte) {
        bytes[at + byte] = static_cast<char>(value >> (8 * byte));
    }
}

void append(Bytes& bytes, std::uint32_t value, std::size_t width) {
    put(bytes, bytes.size(), value, width);
}

// Rounds the size up to a multiple of 4 with zeros: 6 becomes 8, and 8 stays 8.
void padTo4(Bytes& bytes) {
    bytes.resize((bytes.size() + 3) & ~std::size_t{3}, '\0');
}

// UTF-16 little-endian units followed by one zero unit as the terminator.
void appendText(Bytes& bytes, const std::u16string& text) {
    for (const char16_t unit : text) {
        append(bytes, unit, 2);
    }
    append(bytes, 0, 2);
}

// One block: length, value length, type, key, padding, value, padding, children.
Bytes block(const std::u16string& key, const Bytes& value, std::uint16_t valueLength,
            std::uint16_t type, const std::vector<Bytes>& children) {
    // Six bytes are reserved for the length, value length and type, filled in once the block's
    // total size is known.
    Bytes bytes(6, '\0');
    appendText(bytes, key);
    // The key starts at offset 6, so padding puts the value on a 4-byte boundary.
    padTo4(bytes);
    bytes += value;
    for (const Bytes& child : children) {
        padTo4(bytes);
        bytes += child;
    }
    // The length covers the header, key, value and every child, with no padding after the last
    // child.
    put(bytes, 0, static_cast<std::uint32_t>(bytes.size()), 2);
    put(bytes, 2, valueLength, 2);
    put(bytes, 4, type, 2);
    return bytes;
}

// Type 1 marks a text value, whose value length counts UTF-16 units including the terminator. Type
// 0 marks binary data, counted in bytes, as for the 52-byte fixed part and the 4-byte translation.
constexpr std::uint16_t textType = 1;

Bytes versionResource(const FakeVersion& version) {
    Bytes fixed;
    const std::array<std::uint16_t, 4>& parts = version.fileVersion;
    // The 13 fields of the fixed part: signature, structure version, file version high and low,
    // the same numbers again as the product version, then flags, OS, file type and date. For
    // example, {1, 0, 1491, 50} gives 0x00010000 and 0x05D30032.
    for (const std::uint32_t field :
         {0xFEEF04BDu, 0x00010000u, std::uint32_t{parts[0]} << 16 | parts[1],
          std::uint32_t{parts[2]} << 16 | parts[3], std::uint32_t{parts[0]} << 16 | parts[1],
          std::uint32_t{parts[2]} << 16 | parts[3], 0x3Fu, 0u, 0x40004u, 2u, 0u, 0u, 0u}) {
        append(fixed, field, 4);
    }
    std::vector<Bytes> strings;
    for (const auto& [key, value] : version.strings) {
        Bytes text;
        appendText(text, value);
        strings.push_back(
            block(key, text, static_cast<std::uint16_t>(value.size() + 1), textType, {}));
    }
    // The table's key and the translation value below both name language 0x0409 with code page
    // 0x04B0, so they agree.
    const Bytes table = block(u"040904b0", {}, 0, textType, strings);
    const Bytes stringFileInfo = block(u"StringFileInfo", {}, 0, textType, {table});
    Bytes translation;
    append(translation, 0x04B00409, 4);
    const Bytes varFileInfo =
        block(u"VarFileInfo", {}, 0, textType, {block(u"Translation", translation, 4, 0, {})});
    return block(u"VS_VERSION_INFO", fixed, static_cast<std::uint16_t>(fixed.size()), 0,
                 {stringFileInfo, varFileInfo});
}

// Headers must end before sectionOffset: 0x40 + 4 + 20 + 240 + 40 = 0x158 bytes for a 64-bit
// header.
constexpr std::uint32_t sectionAddress = 0x1000;
constexpr std::uint32_t sectionOffset = 0x200;

// A directory of one entry with that id, pointing at offset.
void appendDirectory(Bytes& section, std::uint32_t id, std::uint32_t offset) {
    // A directory is 16 bytes: 12 bytes of characteristics, time and version, then the two entry
    // counts. With its one 8-byte entry it takes 24 bytes, which is why the offsets below step by
    // 24.
    section.append(12, '\0');
    append(section, 0, 2); // named entries
    append(section, 1, 2); // id entries
    append(section, id, 4);
    append(section, offset, 4);
}

// The resource section: type 16, name 1, language 0x409, then the data entry and the data.
Bytes resourceSection(const std::optional<FakeVersion>& version) {
    Bytes section;
    if (!version) {
        appendDirectory(section, 3, 0); // an icon type only, which holds nothing
        return section;
    }
    // The high bit marks an entry's offset as another directory. The language entry lacks it, so
    // it points at the 16-byte data entry at 72, and the data starts at 88.
    constexpr std::uint32_t subdirectory = 0x80000000;
    appendDirectory(section, 16, subdirectory | 24);
    appendDirectory(section, 1, subdirectory | 48);
    appendDirectory(section, 0x409, 72);
    const Bytes data = versionResource(*version);
    append(section, sectionAddress + 88, 4);
    append(section, static_cast<std::uint32_t>(data.size()), 4);
    append(section, 0, 8);
    section += data;
    return section;
}

} // namespace

// The offset at 0x3C points at 0x40, so the PE signature follows the DOS header directly.
std::string fakePeBytes(const FakePe& program) {
    Bytes bytes(0x40, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    put(bytes, 0x3C, 0x40, 4);
    bytes += std::string("PE\0\0", 4);
    // 240 bytes is the 64-bit (PE32+) optional header and 224 the 32-bit one.
    const std::size_t optionalSize = program.pe32Plus ? 240 : 224;
    append(bytes, program.machine, 2);
    append(bytes, 1, 2); // one section
    // Time stamp, symbol table pointer and symbol count, all zero.
    append(bytes, 0, 12);
    append(bytes, static_cast<std::uint32_t>(optionalSize), 2);
    // 0x0022 marks an executable image that is large-address aware; 0x2000 adds the DLL flag.
    append(bytes, program.dll ? 0x2022 : 0x0022, 2);

    const std::size_t optional = bytes.size();
    const Bytes section = resourceSection(program.version);
    // Raw size rounds the section up to 0x200. For example, a 400-byte section takes 512 bytes in
    // the file.
    const std::uint32_t rawSize = static_cast<std::uint32_t>((section.size() + 0x1FF) & ~0x1FFu);
    bytes.resize(optional + optionalSize, '\0');
    put(bytes, optional, program.pe32Plus ? 0x20B : 0x10B, 2);
    // Data directories start 112 bytes into a 64-bit optional header and 96 bytes into a 32-bit
    // one. The field just before them is the directory count, set to 16.
    const std::size_t directories = optional + (program.pe32Plus ? 112 : 96);
    put(bytes, directories - 4, 16, 4);
    // Each directory entry is 8 bytes, and the resource table is entry 2.
    put(bytes, directories + 2 * 8, sectionAddress, 4);
    put(bytes, directories + 2 * 8 + 4, static_cast<std::uint32_t>(section.size()), 4);

    // The 40-byte section header: name, virtual size, address, raw size, raw offset, then 16 zero
    // bytes ending with the characteristics.
    Bytes header(".rsrc\0\0\0", 8);
    append(header, static_cast<std::uint32_t>(section.size()), 4);
    append(header, sectionAddress, 4);
    append(header, rawSize, 4);
    append(header, sectionOffset, 4);
    header.append(16, '\0');
    bytes += header;
    // Pads the headers out to the section offset, and then the section out to its raw size. The
    // whole file is therefore 0x200 + rawSize bytes, and any shorter prefix holds less than the
    // header promises.
    bytes.resize(sectionOffset, '\0');
    bytes += section;
    bytes.resize(sectionOffset + rawSize, '\0');
    return bytes;
}

// The one product name fills the company, internal and product names. The one version text fills
// both FileVersion and ProductVersion, while fileVersion gives the numeric form.
FakeVersion fakeVersionOf(const std::u16string& productName, const std::u16string& version,
                          std::array<std::uint16_t, 4> fileVersion) {
    return {fileVersion,
            {{u"CompanyName", productName},
             {u"FileVersion", version},
             {u"InternalName", productName},
             {u"ProductName", productName},
             {u"ProductVersion", version}}};
}

// Widens each byte to one UTF-16 unit.
std::u16string utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}
