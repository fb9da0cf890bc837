#pragma once

// Reads an INI file from disk into an IniDocument. Lines end at LF; CR and NUL bytes are dropped
// wherever they stand. ";" starts a comment line, "[name]" opens a section (a ";" cuts the header
// first), "key = value" sets a key in the current section, with "\=" standing for an equals sign
// inside a key. Keys before the first header are ignored; a repeated section takes more keys; a
// repeated key keeps its first position and takes the later value.

#include "config/IniMap.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

enum class IniLineKind { Blank, Comment, Section, KeyValue, Invalid };

// The file's size is taken once, when reading starts, and that many bytes are read a block of
// this size at a time: a line may run across blocks, and the file is never held whole.
constexpr std::size_t iniReadBlockSize = std::size_t{64} << 10;

// A file larger than this is not read: read and readLines throw std::runtime_error with
// iniFileTooLargeMessage. No INI file comes near it, and reading one block by block would hold
// the game at the script's start for minutes (a sparse file of terabytes reads as zero bytes).
constexpr std::uintmax_t iniFileSizeLimit = std::uintmax_t{1} << 30;
constexpr const char* iniFileTooLargeMessage = "the file is larger than 1 GiB";

// Serves one read of one file: read closes the file, so a second read finds nothing to read.
class IniReader {
  public:
    // A file that cannot be opened, or is not a regular file, raises nothing; read then reports
    // false.
    explicit IniReader(const std::filesystem::path& path);

    // Merges the file's sections and keys into the document, which is not cleared first. False,
    // with the document untouched, when the file is not open.
    bool read(IniDocument& document);

    // The whole file, split into lines. A file of zero bytes has no lines; one ending in LF has
    // an empty last line.
    std::vector<std::string> readLines();

    // Classifies one line. A Section yields its name in name; a KeyValue yields its key in name
    // and its value in value. Both outputs are emptied first.
    static IniLineKind parseLine(std::string line, std::string& name, std::string& value);

  private:
    std::ifstream stream;
};

// True for a regular file or a link to one. A directory, a pipe or a device is not a file that
// can be opened: it has no size to read, and a pipe would keep its reader waiting for a writer.
bool isRegularFile(const std::filesystem::path& path);

// A line as the reader takes it from the file: its carriage returns and zero bytes dropped,
// wherever they stand.
std::string withoutDroppedBytes(std::string_view line);

// Empties the document, then reads the file into it; false when the file cannot be opened.
bool readIniFile(const std::filesystem::path& path, IniDocument& document);

// A value without the comment players write after it: the part before the first ";" that starts
// the value or follows whitespace, trimmed. "RB+A ; hold RB" gives "RB+A"; "a;b" stays whole. The
// reader keeps such a comment in the value, and a number or an on/off setting reads the same
// with it, as their conversions stop where the number or the word ends.
std::string_view valueWithoutComment(std::string_view value);
