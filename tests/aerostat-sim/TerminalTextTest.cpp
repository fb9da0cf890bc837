// Text from files made safe to print: which bytes pass and which are written as \xNN.

#include "tools/aerostat-sim/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(SimToolTerminalText, KeepsPrintableTextAndEscapesEveryOtherByte) {
    const std::string cases[][2] = {
        {"wait 3 # plain, with \\ and ~", "wait 3 # plain, with \\ and ~"},
        {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\x88 \xC2\xA0", // é 日本 🎈 nbsp
         "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\x88 \xC2\xA0"},
        {"\0\t\n\r\x1B\x7F"s, "\\x00\\x09\\x0A\\x0D\\x1B\\x7F"},
        {"\xC2\x9B\xC2\x80", "\\xC2\\x9B\\xC2\\x80"},          // C1 controls, CSI among them
        {"\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"}, // overlong slashes
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                   // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},          // past U+10FFFF
        {"\xE6\x97", "\\xE6\\x97"},                            // cut short at the end
        {"\xE6\x97x", "\\xE6\\x97x"},                          // cut short before a letter
        {"\x80\xBF\xFE\xFF", "\\x80\\xBF\\xFE\\xFF"},          // no lead byte at all
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(simtool::printable(text), shown) << simtool::printable(text);
    }
}

TEST(SimToolTerminalText, AQuotedWordIsCutShortBetweenCharacters) {
    EXPECT_EQ(simtool::quotedWord("wait"), "'wait'");
    EXPECT_EQ(simtool::quotedWord(std::string(60, 'x')), "'" + std::string(60, 'x') + "'");
    EXPECT_EQ(simtool::quotedWord(std::string(61, 'x')),
              "'" + std::string(60, 'x') + "...' (61 bytes)");
    // The sixty-first byte is inside the fourth 3-byte character after 50 letters: the cut
    // comes before that character.
    const std::string word =
        std::string(50, 'a') + "\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5";
    EXPECT_EQ(simtool::quotedWord(word),
              "'" + std::string(50, 'a') + "\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5...' (62 bytes)");
    EXPECT_EQ(simtool::quotedName("/tmp/\x1B.txt"), "'/tmp/\\x1B.txt'");
}

} // namespace
