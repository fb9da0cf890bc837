// Any bytes as an INI file, read by readIniFile: the document must keep its invariants (every
// name trimmed, the index and the entries in agreement, no name twice) and must hold what the
// lines say, merged in the order in which the names first appear. The merge is checked against
// a plain list model fed by the reader's own line classification.

#include "config/IniReader.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using ModelDocument = std::vector<std::pair<std::string, Pairs>>;

// Lines end at LF; CR and NUL go wherever they stand; no bytes at all make no lines.
std::vector<std::string> splitLines(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    if (size == 0) {
        return lines;
    }
    lines.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        const char byte = static_cast<char>(data[i]);
        if (byte == '\n') {
            lines.emplace_back();
        } else if (byte != '\r' && byte != '\0') {
            lines.back().push_back(byte);
        }
    }
    return lines;
}

template <typename Mapped>
Mapped& findOrAppend(std::vector<std::pair<std::string, Mapped>>& entries,
                     const std::string& name) {
    for (auto& entry : entries) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    entries.emplace_back(name, Mapped{});
    return entries.back().second;
}

ModelDocument expectedDocument(const uint8_t* data, std::size_t size) {
    ModelDocument model;
    std::string current;
    bool inSection = false;
    std::string name;
    std::string value;
    for (const std::string& line : splitLines(data, size)) {
        const IniLineKind kind = IniReader::parseLine(line, name, value);
        if (kind == IniLineKind::Section) {
            findOrAppend(model, name);
            current = name;
            inSection = true;
        } else if (kind == IniLineKind::KeyValue && inSection) {
            findOrAppend(findOrAppend(model, current), name) = value;
        }
    }
    return model;
}

bool isTrimmed(const std::string& name) {
    std::string trimmed = name;
    trimInPlace(trimmed);
    return trimmed == name;
}

template <typename Mapped> void checkInvariants(const IniMap<Mapped>& map) {
    if (map.index.size() != map.entries.size()) {
        failFuzz("index and entries differ in size");
    }
    for (std::size_t position = 0; position < map.entries.size(); ++position) {
        const std::string& name = map.entries[position].first;
        if (!isTrimmed(name)) {
            failFuzz("untrimmed name stored");
        }
        if (map.find(name) != position) {
            failFuzz("index does not point at the name's own position");
        }
    }
}

Pairs sectionPairs(const IniSection& section) {
    return Pairs(section.entries.begin(), section.entries.end());
}

void checkAgainstModel(const IniDocument& document, const ModelDocument& model) {
    if (document.entries.size() != model.size()) {
        failFuzz("number of sections");
    }
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (document.entries[i].first != model[i].first) {
            failFuzz("section order");
        }
        if (sectionPairs(document.entries[i].second) != model[i].second) {
            failFuzz("keys of section " + model[i].first);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path file = scratchFolder() / "input.ini";
    writeFile(file, data, size);
    IniDocument document;
    document["left over"]["from before"] = "x";
    if (!readIniFile(file.string(), document)) {
        failFuzz("an existing file was not read");
    }
    checkInvariants(document);
    for (const auto& entry : document.entries) {
        checkInvariants(entry.second);
    }
    checkAgainstModel(document, expectedDocument(data, size));
    return 0;
}
