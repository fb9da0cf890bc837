#include "config/IniReader.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>
#include <utility>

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

// Walks the file's bytes a line at a time: a line feed ends a line, carriage returns and zero
// bytes are dropped wherever they stand, and the bytes after the last line feed are the last
// line. No bytes at all make no lines. Each line is copied into the caller's string, so one
// buffer serves a whole file.
class LineSplitter {
  public:
    explicit LineSplitter(const std::string& bytes) : bytes(bytes), done(bytes.empty()) {}

    bool next(std::string& line) {
        if (done) {
            return false;
        }
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
            done = true;
        }
        line.assign(bytes, start, end - start);
        start = end + 1;
        dropCarriageReturnsAndZeros(line);
        return true;
    }

  private:
    static void dropCarriageReturnsAndZeros(std::string& line) {
        const auto dropped = [](char byte) { return byte == '\r' || byte == '\0'; };
        line.erase(std::remove_if(line.begin(), line.end(), dropped), line.end());
    }

    const std::string& bytes;
    std::size_t start = 0;
    bool done;
};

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

// The bytes of text from first to last, without the whitespace at either end.
void assignTrimmed(std::string& out, const std::string& text, std::size_t first, std::size_t last) {
    while (first < last && isIniWhitespace(text[first])) {
        ++first;
    }
    while (last > first && isIniWhitespace(text[last - 1])) {
        --last;
    }
    out.assign(text, first, last - first);
}

IniLineKind parseKeyValue(const std::string& line, std::string& key, std::string& value) {
    const std::size_t separator = findSeparator(line);
    if (separator == std::string::npos) {
        return IniLineKind::Invalid;
    }
    assignTrimmed(key, line, 0, separator);
    if (key.find('\\') != std::string::npos) {
        key = unescapeEquals(key);
    }
    assignTrimmed(value, line, separator + 1, line.size());
    return IniLineKind::KeyValue;
}

// Classifies a line in place; parseLine and read share it, read with one line buffer for all.
IniLineKind classifyLine(std::string& line, std::string& name, std::string& value) {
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

} // namespace

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

IniReader::IniReader(const std::filesystem::path& path) {
    if (isRegularFile(path)) {
        stream.open(path, std::ios::in | std::ios::binary);
    }
}

std::string IniReader::readBytes() {
    std::string bytes = readWholeStream(stream);
    stream.close();
    return bytes;
}

std::vector<std::string> IniReader::readLines() {
    const std::string bytes = readBytes();
    std::vector<std::string> lines;
    LineSplitter splitter(bytes);
    std::string line;
    while (splitter.next(line)) {
        lines.push_back(line);
    }
    return lines;
}

IniLineKind IniReader::parseLine(std::string line, std::string& name, std::string& value) {
    return classifyLine(line, name, value);
}

bool IniReader::read(IniDocument& document) {
    if (!stream.is_open()) {
        return false;
    }
    // The lines are classified one at a time as they are split, not gathered first: a file's
    // lines as separate strings would take several times the file's size.
    const std::string bytes = readBytes();
    LineSplitter splitter(bytes);
    // Held from its header on rather than looked up by name for every key, so a long section
    // name does not make reading quadratic. Only a header inserts into the document, and each
    // header takes a fresh reference.
    IniSection* currentSection = nullptr;
    std::string line;
    std::string name;
    std::string value;
    while (splitter.next(line)) {
        const IniLineKind kind = classifyLine(line, name, value);
        if (kind == IniLineKind::Section) {
            currentSection = &document[std::move(name)];
        } else if (kind == IniLineKind::KeyValue && currentSection != nullptr) {
            (*currentSection)[std::move(name)] = std::move(value);
        }
    }
    return true;
}

bool readIniFile(const std::filesystem::path& path, IniDocument& document) {
    document.clear();
    IniReader reader(path);
    return reader.read(document);
}
