#include "config/IniReader.h"

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <utility>

const std::string settingsFilePath = "BalloonConfig.ini";
IniDocument settingsDocument;

namespace {

// One seek to the end for the size, one read of it all. A short read leaves zero bytes behind,
// which the split drops.
std::string readWholeStream(std::ifstream& stream) {
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    if (size <= 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.seekg(0, std::ios::beg);
    stream.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    if (bytes.empty()) {
        return lines;
    }
    std::string line;
    line.reserve(63);
    for (const char byte : bytes) {
        if (byte == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (byte != '\r' && byte != '\0') {
            line.push_back(byte);
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

bool isEscapedEquals(const std::string& text, std::size_t at) {
    return text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '=';
}

// The first "=" that is not the second byte of an escaped "\=".
std::size_t findSeparator(const std::string& line) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (isEscapedEquals(line, at)) {
            ++at;
        } else if (line[at] == '=') {
            return at;
        }
    }
    return std::string::npos;
}

// Built in one pass rather than by replacing in place, so a key full of escapes stays linear.
std::string unescapeEquals(const std::string& key) {
    std::string plain;
    plain.reserve(key.size());
    for (std::size_t at = 0; at < key.size(); ++at) {
        if (isEscapedEquals(key, at)) {
            ++at;
        }
        plain.push_back(key[at]);
    }
    return plain;
}

// A line starting with "[" is cut before its first ";"; it is a header when a "]" remains, and
// the name runs to the last one. Otherwise the cut line goes on as a key/value line.
bool parseSectionHeader(std::string& line, std::string& name) {
    const std::size_t comment = line.find(';');
    if (comment != std::string::npos) {
        line.resize(comment);
    }
    const std::size_t close = line.rfind(']');
    if (close == std::string::npos) {
        return false;
    }
    name = line.substr(1, close - 1);
    trimInPlace(name);
    return true;
}

IniLineKind parseKeyValue(const std::string& line, std::string& key, std::string& value) {
    const std::size_t separator = findSeparator(line);
    if (separator == std::string::npos) {
        return IniLineKind::Invalid;
    }
    key = line.substr(0, separator);
    trimInPlace(key);
    key = unescapeEquals(key);
    value = line.substr(separator + 1);
    trimInPlace(value);
    return IniLineKind::KeyValue;
}

} // namespace

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

IniReader::IniReader(const std::string& path) {
    if (isRegularFile(path)) {
        stream.open(path, std::ios::in | std::ios::binary);
    }
}

std::vector<std::string> IniReader::readLines() {
    const std::string bytes = readWholeStream(stream);
    stream.close();
    return splitLines(bytes);
}

IniLineKind IniReader::parseLine(std::string line, std::string& name, std::string& value) {
    name.clear();
    value.clear();
    trimInPlace(line);
    if (line.empty()) {
        return IniLineKind::Blank;
    }
    if (line.front() == ';') {
        return IniLineKind::Comment;
    }
    if (line.front() == '[' && parseSectionHeader(line, name)) {
        return IniLineKind::Section;
    }
    return parseKeyValue(line, name, value);
}

bool IniReader::read(IniDocument& document) {
    if (!stream.is_open()) {
        return false;
    }
    // Held from its header on rather than looked up by name for every key, so a long section
    // name does not make reading quadratic. Only a header inserts into the document, and each
    // header takes a fresh reference.
    IniSection* currentSection = nullptr;
    std::string name;
    std::string value;
    for (std::string& line : readLines()) {
        const IniLineKind kind = parseLine(std::move(line), name, value);
        if (kind == IniLineKind::Section) {
            currentSection = &document[name];
        } else if (kind == IniLineKind::KeyValue && currentSection != nullptr) {
            (*currentSection)[name] = std::move(value);
        }
    }
    return true;
}

bool readIniFile(const std::string& path, IniDocument& document) {
    document.clear();
    IniReader reader(path);
    return reader.read(document);
}
