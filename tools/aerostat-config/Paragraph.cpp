#include "tools/aerostat-config/Paragraph.h"

#include <algorithm>
#include <sstream>

namespace {

// Columns a text takes: one per character of its UTF-8.
std::size_t columns(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

} // namespace

void printParagraph(std::ostream& out, const std::string& text, std::size_t indent) {
    std::istringstream words(text);
    std::string line(indent, ' ');
    bool lineEmpty = true;
    for (std::string word; words >> word;) {
        if (!lineEmpty && columns(line) + 1 + columns(word) > reportWidth) {
            out << line << "\n";
            line = std::string(indent + 2, ' ');
            lineEmpty = true;
        }
        line += (lineEmpty ? "" : " ") + word;
        lineEmpty = false;
    }
    out << line << "\n";
}
