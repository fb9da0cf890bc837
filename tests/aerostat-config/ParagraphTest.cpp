// Report text wrapped for an 80-column console, as the check and the doctor print it.

#include "tools/aerostat-config/Paragraph.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct ParagraphCase {
    std::string text;
    std::size_t indent;
    std::string printed;
};

// Lines break at single spaces before column 79, later lines two spaces further in; a word too
// long for a line stands alone, runs of spaces are kept, and columns count characters, not
// bytes.
TEST(Paragraph, WrapsBetweenWordsAt78Columns) {
    const std::string seventy(70, 'a');
    const std::string long100(100, 'x');
    const std::string accented = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"; // 5 columns, 10 bytes
    const std::vector<ParagraphCase> cases = {
        {"", 0, "\n"},
        {"one two  three", 0, "one two  three\n"},
        {seventy + " 1234567", 0, seventy + " 1234567\n"},
        {seventy + " 12345678", 0, seventy + "\n  12345678\n"},
        {seventy + " 12345", 2, "  " + seventy + " 12345\n"},
        {seventy + " 123456", 2, "  " + seventy + "\n    123456\n"},
        {"a " + long100 + " b", 0, "a\n  " + long100 + "\n  b\n"},
        {seventy + " " + accented + "12", 0, seventy + " " + accented + "12\n"},
        {seventy + " 12  4567", 0, seventy + "\n  12  4567\n"},
    };
    for (const ParagraphCase& test : cases) {
        std::ostringstream out;
        printParagraph(out, test.text, test.indent);
        EXPECT_EQ(out.str(), test.printed) << test.text;
    }
}

} // namespace
