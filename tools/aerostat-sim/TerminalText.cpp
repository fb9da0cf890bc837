/*
 * Makes text from files and arguments fit to echo: printable keeps printable ASCII and well-formed
 * UTF-8 for characters at U+00A0 or above, and writes every other byte as \xNN. quotedName and
 * quotedWord put that result in single quotes, and quotedWord uses characterStart to cut a long
 * word without splitting a character.
 */
#include "tools/aerostat-sim/TerminalText.h"

#include <cstdint>
#include <cstdio>

namespace simtool {
namespace {

constexpr size_t longestQuotedWord = 60; // bytes

unsigned char byteAt(std::string_view text, size_t at) {
    return static_cast<unsigned char>(text[at]);
}

bool continuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence that starts at text[at] when it is a well-formed UTF-8 encoding of
// a character at U+00A0 or above (which leaves out the C1 controls); 0 otherwise.
size_t printableSequenceLength(std::string_view text, size_t at) {
    const unsigned char lead = byteAt(text, at);
    // Leads below 0xC2 are ASCII, stray continuation bytes or the overlong 0xC0 and 0xC1, so they
    // give 0. For a lead of 0xE2 the length is 3, and the mask 0x7F >> 3 = 0x0F keeps its four
    // payload bits.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) {
        return 0;
    }
    uint32_t code = lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        if (!continuationByte(byteAt(text, at + i))) {
            return 0;
        }
        code = (code << 6) | (byteAt(text, at + i) & 0x3Fu);
    }
    // The smallest code each length may carry: two-byte forms must reach 0xA0, which rejects
    // overlong encodings and the C1 controls U+0080 to U+009F.
    constexpr uint32_t lowestOfLength[] = {0, 0, 0xA0, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < lowestOfLength[length] || surrogate || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

std::string escapedByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

} // namespace

std::string printable(std::string_view text) {
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        const unsigned char byte = byteAt(text, at);
        const size_t length = byte >= 0x20 && byte < 0x7F ? 1 : printableSequenceLength(text, at);
        if (length == 0) {
            shown += escapedByte(byte);
            // Only this byte is escaped, so the later bytes of a broken sequence are judged again
            // on their own.
            ++at;
        } else {
            shown.append(text.substr(at, length));
            at += length;
        }
    }
    return shown;
}

// Both are built by appending: GCC 12 at -O3 reports a false -Wrestrict for "'" + a string.
std::string quotedName(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(printable(text)).push_back('\'');
    return quoted;
}

size_t characterStart(std::string_view text, size_t at, size_t lowest) {
    while (at > lowest && continuationByte(byteAt(text, at))) {
        --at;
    }
    return at;
}

std::string quotedWord(std::string_view word) {
    if (word.size() <= longestQuotedWord) {
        return quotedName(word);
    }
    // The cut falls at byte 60, or back at the start of the character that straddles it, so at
    // most 60 bytes are kept.
    const size_t cut = characterStart(word, longestQuotedWord);
    std::string quoted(1, '\'');
    quoted.append(printable(word.substr(0, cut))).append("...' (");
    quoted.append(std::to_string(word.size())).append(" bytes)");
    return quoted;
}

} // namespace simtool
