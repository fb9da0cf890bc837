/*
 * Lower-cases ASCII letters for case-blind comparisons, leaving every other byte unchanged.
 */
#include "config/LetterCase.h"

namespace {

char lowerAsciiByte(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

} // namespace

std::string lowerAscii(std::string text) {
    for (char& byte : text) {
        byte = lowerAsciiByte(byte);
    }
    return text;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Texts of different length never match, and the check keeps the loop inside both views.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (lowerAsciiByte(a[at]) != lowerAsciiByte(b[at])) {
            return false;
        }
    }
    return true;
}
