// Checks every row of the number-conversion table and prints the ones that do not give their
// outcome, then "N passed, M failed". Built for Linux and, like Aerostat.asi, for Windows, where
// it runs under Wine on the C runtime the plug-in ships with.

#include "tests/config/ConversionTable.h"

#include <cstdio>
#include <string>

namespace {

// The row's text with every byte outside printable ASCII written as \xNN.
std::string shown(const std::string& text) {
    std::string out;
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x20 && code < 0x7F && byte != '\\') {
            out.push_back(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            out.append(escaped);
        }
    }
    return out;
}

} // namespace

int main() {
    int passed = 0;
    int failed = 0;
    for (const ConversionRow& row : conversionRows()) {
        const std::string outcome = outcomeOf(row);
        if (outcome == row.expected) {
            ++passed;
            continue;
        }
        ++failed;
        std::printf("%s(\"%s\") gives %s, not %s\n", row.isFloat ? "stringToFloat" : "stringToInt",
                    shown(row.text).c_str(), outcome.c_str(), row.expected.c_str());
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
