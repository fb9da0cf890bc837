/*
 * Reads Aerostat.log back as text lines. Each LF-ended piece is kept as text only if it ends in CR
 * LF and starts with a stamp with a valid time, and both are then cut off.
 */
#include "tests/support/LogFile.h"

#include <fstream>
#include <iterator>

namespace {

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

int twoDigits(const std::string& line, std::size_t at) {
    return (line[at] - '0') * 10 + (line[at + 1] - '0');
}

bool hasStamp(const std::string& line) {
    const std::string form = "[00:00:00.000] ";
    if (line.size() < form.size()) {
        return false;
    }
    for (std::size_t at = 0; at < form.size(); ++at) {
        // A '0' in the form marks a place that must hold a digit; every other character must match
        // exactly.
        if (form[at] == '0' ? !isDigit(line[at]) : line[at] != form[at]) {
            return false;
        }
    }
    // Hours must be below 24, and minutes and seconds below 60; three digits of milliseconds are
    // always in range.
    return twoDigits(line, 1) < 24 && twoDigits(line, 4) < 60 && twoDigits(line, 7) < 60;
}

} // namespace

std::vector<std::string> logTexts(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty and gives no lines.
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream),
                            std::istreambuf_iterator<char>()};
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // A last line without LF runs to the end of the file and is then reported as bad, since it
        // lacks CR LF.
        end = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(start, end - start);
        start = end;
        const bool endsRight = line.ends_with("\r\n");
        if (endsRight && hasStamp(line)) {
            // The stamp is 15 bytes; 17 takes off the stamp and the CR LF too, so a 20-byte line
            // gives 3 bytes of text.
            texts.push_back(line.substr(15, line.size() - 17));
        } else {
            texts.push_back("BAD LINE: " + line);
        }
    }
    return texts;
}
