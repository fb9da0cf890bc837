#include "config/IniReader.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

bool isDroppedByte(char byte) {
    return byte == '\r' || byte == '\0';
}

// Appends text without its carriage returns and zero bytes.
void appendKept(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + text.size());
    const auto end = std::remove_copy_if(
        text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(start), isDroppedByte);
    out.erase(end, out.end());
}

// The piece itself, less the carriage returns of a CR LF line end, when nothing else in it is to
// be dropped: most lines need no copy of their own.
bool viewWithoutDroppedBytes(std::string_view piece, std::string_view& line) {
    while (!piece.empty() && piece.back() == '\r') {
        piece.remove_suffix(1);
    }
    if (std::any_of(piece.begin(), piece.end(), isDroppedByte)) {
        return false;
    }
    line = piece;
    return true;
}

std::streamoff streamSize(std::ifstream& stream) {
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (size > 0 && static_cast<std::uintmax_t>(size) > iniFileSizeLimit) {
        stream.close();
        throw std::runtime_error(iniFileTooLargeMessage);
    }
    return size;
}

// Takes the stream's bytes a block at a time and hands them out a line at a time: a line feed
// ends a line, carriage returns and zero bytes are dropped wherever they stand, and the bytes
// after the last line feed are the last line. No bytes at all, or a stream that is not open,
// make no lines. The size is taken once, at the start; a short read ends the bytes there, as the
// zero bytes standing for the rest would be dropped anyway. The stream is closed on every path.
class LineSource {
  public:
    explicit LineSource(std::ifstream& stream)
        : stream(stream), unread(streamSize(stream)), done(unread <= 0) {}
    ~LineSource() { stream.close(); }
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    // The next line, valid until the next call: a view into the block when the line lies whole
    // in it, or into a buffer of its own when it runs across blocks or has bytes to drop.
    bool next(std::string_view& line) {
        if (done) {
            return false;
        }
        joined.clear();
        for (;;) {
            if (start == block.size() && !refill()) {
                done = true;
                line = joined;
                return true;
            }
            const std::string_view rest = std::string_view(block).substr(start);
            const std::size_t feed = rest.find('\n');
            const std::string_view piece = rest.substr(0, feed);
            start += piece.size() + (feed == std::string_view::npos ? 0 : 1);
            // Whatever joined took so far was all dropped bytes when it is still empty.
            if (feed != std::string_view::npos && joined.empty() &&
                viewWithoutDroppedBytes(piece, line)) {
                return true;
            }
            appendKept(joined, piece);
            if (feed != std::string_view::npos) {
                line = joined;
                return true;
            }
        }
    }

  private:
    bool refill() {
        if (unread <= 0) {
            return false;
        }
        const auto wanted =
            static_cast<std::size_t>(std::min<std::streamoff>(unread, iniReadBlockSize));
        block.resize(wanted);
        stream.read(block.data(), static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(stream.gcount());
        block.resize(got);
        unread = got < wanted ? 0 : unread - static_cast<std::streamoff>(wanted);
        start = 0;
        return got > 0;
    }

    std::ifstream& stream;
    std::streamoff unread;
    std::string block;
    std::size_t start = 0;
    std::string joined;
    bool done;
};

// A "\" directly before "=" always makes an escaped equals sign with it: the second byte of one
// is never a "\". So the separator is the first "=" with no "\" before it.
std::size_t findSeparator(std::string_view line) {
    for (std::size_t at = line.find('='); at != std::string_view::npos;
         at = line.find('=', at + 1)) {
        if (at == 0 || line[at - 1] != '\\') {
            return at;
        }
    }
    return std::string_view::npos;
}

// Built in one pass rather than by replacing in place, so a key full of escapes stays linear.
std::string_view unescapeEquals(std::string_view key, std::string& plain) {
    plain.clear();
    plain.reserve(key.size());
    for (std::size_t at = 0; at < key.size(); ++at) {
        if (key[at] == '\\' && at + 1 < key.size() && key[at + 1] == '=') {
            ++at;
        }
        plain.push_back(key[at]);
    }
    return plain;
}

// A line's kind with its name and value, as views into the line or, for a key with escaped
// equals signs, into the caller's buffer. Whoever stores them makes strings of their exact size.
struct ParsedLine {
    IniLineKind kind;
    std::string_view name;
    std::string_view value;
};

// A line starting with "[" is cut before its first ";"; it is a header when a "]" remains, and
// the name runs to the last one. Otherwise the cut line goes on as a key/value line.
bool parseSectionHeader(std::string_view& line, std::string_view& name) {
    line = line.substr(0, line.find(';'));
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos) {
        return false;
    }
    name = trimmedView(line.substr(1, close - 1));
    return true;
}

ParsedLine parseKeyValue(std::string_view line, std::string& unescapedKey) {
    const std::size_t separator = findSeparator(line);
    if (separator == std::string_view::npos) {
        return {IniLineKind::Invalid, {}, {}};
    }
    std::string_view key = trimmedView(line.substr(0, separator));
    if (key.find('\\') != std::string_view::npos) {
        key = unescapeEquals(key, unescapedKey);
    }
    return {IniLineKind::KeyValue, key, trimmedView(line.substr(separator + 1))};
}

// parseLine and read share it; read hands it views into the bytes it reads.
ParsedLine classifyLine(std::string_view line, std::string& unescapedKey) {
    line = trimmedView(line);
    if (line.empty()) {
        return {IniLineKind::Blank, {}, {}};
    }
    if (line.front() == ';') {
        return {IniLineKind::Comment, {}, {}};
    }
    std::string_view name;
    if (line.front() == '[' && parseSectionHeader(line, name)) {
        return {IniLineKind::Section, name, {}};
    }
    return parseKeyValue(line, unescapedKey);
}

// The section that key lines go to, held from its header on rather than looked up by name for
// every key, so a long section name does not make reading quadratic. Only a header inserts into
// the document, and each header takes a fresh pointer.
struct CurrentSection {
    IniSection* section = nullptr;
    bool createdHere = false;
    std::size_t lastCreatedSize = 0;
};

// Room given at once to a new section: as many keys as the last section this read created, as
// the sections of one file tend to be alike, and a section grown a key at a time moves its keys
// again with every growth. Bounded, so one huge section does not make every later one ask for
// its room.
constexpr std::size_t mostKeysReservedAtOnce = 1024;

// A section this read created gives back its spare room when the reader leaves it, or the
// document would keep it for every section. A reopened section keeps its room, so a file going
// back and forth between sections is still read in linear time.
void leaveSection(CurrentSection& current) {
    if (current.createdHere) {
        current.section->entries.shrink_to_fit();
        current.lastCreatedSize = current.section->entries.size();
    }
}

void enterSection(CurrentSection& current, IniDocument& document, std::string name) {
    leaveSection(current);
    const std::size_t sectionsBefore = document.entries.size();
    current.section = &document[std::move(name)];
    current.createdHere = document.entries.size() > sectionsBefore;
    if (current.createdHere) {
        current.section->entries.reserve(std::min(current.lastCreatedSize, mostKeysReservedAtOnce));
    }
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

std::vector<std::string> IniReader::readLines() {
    std::vector<std::string> lines;
    LineSource source(stream);
    std::string_view line;
    while (source.next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

IniLineKind IniReader::parseLine(std::string line, std::string& name, std::string& value) {
    std::string unescapedKey;
    const ParsedLine parsed = classifyLine(line, unescapedKey);
    name.assign(parsed.name);
    value.assign(parsed.value);
    return parsed.kind;
}

bool IniReader::read(IniDocument& document) {
    if (!stream.is_open()) {
        return false;
    }
    // The lines are classified one at a time as they are read, not gathered first: a file's
    // lines as separate strings would take several times the file's size.
    LineSource source(stream);
    CurrentSection current;
    std::string_view line;
    std::string unescapedKey;
    while (source.next(line)) {
        const ParsedLine parsed = classifyLine(line, unescapedKey);
        if (parsed.kind == IniLineKind::Section) {
            enterSection(current, document, std::string(parsed.name));
        } else if (parsed.kind == IniLineKind::KeyValue && current.section != nullptr) {
            // Strings made from views have their exact size; assigned into an existing string,
            // a value just past the inline capacity would take twice the room.
            (*current.section)[std::string(parsed.name)] = std::string(parsed.value);
        }
    }
    leaveSection(current);
    return true;
}

std::string withoutDroppedBytes(std::string_view line) {
    std::string kept;
    appendKept(kept, line);
    return kept;
}

bool readIniFile(const std::filesystem::path& path, IniDocument& document) {
    document.clear();
    IniReader reader(path);
    return reader.read(document);
}

std::string_view valueWithoutComment(std::string_view value) {
    for (std::size_t at = value.find(';'); at != std::string_view::npos;
         at = value.find(';', at + 1)) {
        if (at == 0 || isIniWhitespace(value[at - 1])) {
            return trimmedView(value.substr(0, at));
        }
    }
    return trimmedView(value);
}
