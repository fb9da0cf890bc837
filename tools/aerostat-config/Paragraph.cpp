#include "tools/aerostat-config/Paragraph.h"

#include <algorithm>
#include <vector>

namespace {

// Columns a text takes: one per character of its UTF-8.
std::size_t columns(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// The text cut at each single space; a run of spaces stays inside a piece, so a name such as
// "My  Games" is printed as it is written.
std::vector<std::string> piecesOf(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool single = text[at] == ' ' && at > 0 && text[at - 1] != ' ' &&
                            at + 1 < text.size() && text[at + 1] != ' ';
        if (single) {
            pieces.emplace_back();
        } else {
            pieces.back() += text[at];
        }
    }
    return pieces;
}

} // namespace

void printParagraph(std::ostream& out, const std::string& text, std::size_t indent) {
    std::string line(indent, ' ');
    bool lineEmpty = true;
    for (const std::string& word : piecesOf(text)) {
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
