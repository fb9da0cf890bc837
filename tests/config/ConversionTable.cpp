/*
 * Lists the texts the settings' number conversions are checked against, each with the outcome it
 * must have, and turns both sides into comparable strings. conversionRows flattens the five tables
 * into one list whose expected outcomes are already text: a float as valueText shows it, "nan" for
 * each NaN text, an int in decimal, or an error message. outcomeOf runs stringToFloat or
 * stringToInt on a row's text inside thrownBy and renders the result the same way, so each check
 * is one string comparison.
 */
#include "tests/config/ConversionTable.h"

#include "config/NumberConversion.h"
#include "tests/support/ThrownBy.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace std::string_literals;

namespace {
const float infinity = std::numeric_limits<float>::infinity();
}

// Each must equal, byte for byte, what thrownBy returns for the matching exception, because
// outcomeOf passes that text through unchanged.
const std::string invalidStof = "invalid_argument: invalid stof argument";
const std::string stofRange = "out_of_range: stof argument out of range";
const std::string invalidStoi = "invalid_argument: invalid stoi argument";
const std::string stoiRange = "out_of_range: stoi argument out of range";

// Only a leading part of the text is converted and the rest is ignored: "65.0abc" gives 65, "1e"
// and "1e+" give 1 since an exponent without digits is dropped, and "0x" gives 0 from the lone
// "0". For example, "0x1.8p3" is 1.5 × 2³ = 12.
const std::vector<FloatCase> floatCases = {
    {"65.0", 65.0f},
    {"0.45", 0.45f},
    {" \t\n\v\f\r65", 65.0f},
    {"+1.5", 1.5f},
    {"-1.5", -1.5f},
    {"65.0abc", 65.0f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {"-.5e1", -5.0f},
    {"1e3", 1000.0f},
    {"1E-2", 0.01f},
    {"1e", 1.0f},
    {"1e+", 1.0f},
    {"1e-x", 1.0f},
    {"1e+-1", 1.0f},
    {"1,5", 1.0f},
    {"00012.50", 12.5f},
    {"0x1.8p3", 12.0f},
    {"0X10", 16.0f},
    {"-0x10", -16.0f},
    {"0x.8", 0.5f},
    {"0xAp-1", 5.0f},
    {"0x1p", 1.0f},
    {"0x1p+", 1.0f},
    // A second sign ends the number before the "p": no exponent follows it.
    {"0x1.P+-1", 1.0f},
    {"0x1p-+1", 1.0f},
    {"0x1p--1", 1.0f},
    {"0x1p 1", 1.0f},
    {"0x1.8", 1.5f},
    {"0x", 0.0f},
    {"0xg", 0.0f},
    {"0x.", 0.0f},
    {"0xinf", 0.0f},
    {"inf", infinity},
    {"-Infinity", -infinity},
    {"INFx", infinity},
    {"infinit", infinity},
    {"3.4028235e38", std::numeric_limits<float>::max()},
    {"-3.4028235e38", -std::numeric_limits<float>::max()},
    {"1.17549435e-38", std::numeric_limits<float>::min()},
    {"0x1p-126", std::numeric_limits<float>::min()},
    {"0e-999", 0.0f},
    {"-0", -0.0f},
    {"+0", 0.0f},
    {"0.000", 0.0f},
    {"1" + std::string(30, '0'), 1e30f},
    {"0." + std::string(30, '0') + "1", 1e-31f},
};

// valueText shows every NaN as "nan", so these rows expect no particular sign or payload.
const std::vector<std::string> nanTexts = {"nan", "NaN", "-nan", "nan(abc)", "nan(", "NAN()x"};

// Texts with no leading number are invalid; values beyond the float limits, or below the smallest
// normal float 0x1p-126, are out of range.
const std::vector<FailingCase> failingFloatCases = {
    {"", invalidStof},
    {" \t ", invalidStof},
    {"abc", invalidStof},
    {".", invalidStof},
    {"+", invalidStof},
    {"-", invalidStof},
    {"+-1", invalidStof},
    {"--1", invalidStof},
    {"-+1", invalidStof},
    {"e5", invalidStof},
    {"in", invalidStof},
    {"x1", invalidStof},
    {"\xC2\xA0"
     "1",
     invalidStof}, // a no-break space is not whitespace
    {"\0"
     "1"s,
     invalidStof},
    {"1e60", stofRange},
    {"-1e60", stofRange},
    {"3.5e38", stofRange},
    {"0x1p200", stofRange},
    {"1" + std::string(40, '0'), stofRange},
    {"1e-50", stofRange},
    // Subnormals are range errors too, decimal or hexadecimal, exact or not.
    {"1e-40", stofRange},
    {"-1e-40", stofRange},
    {"0x1p-140", stofRange},
    {"1.1754942e-38", stofRange},
};

// Only decimal digits count, so "0xBA" gives 0 and "1e3" gives 1. Leading zeros do not count
// toward the range.
const std::vector<IntCase> intCases = {
    {"186", 186},
    {" \t\n+42", 42},
    {"-17", -17},
    {"-0", 0},
    {"007", 7},
    {"0xBA", 0},
    {"123abc", 123},
    {"12.9", 12},
    {"1e3", 1},
    {"2147483647", 2147483647},
    {"-2147483648", std::numeric_limits<int32_t>::min()},
    {"000000000000000000002147483647", 2147483647},
};

const std::vector<FailingCase> failingIntCases = {
    {"", invalidStoi},
    {"   ", invalidStoi},
    {"abc", invalidStoi},
    {"+", invalidStoi},
    {"-", invalidStoi},
    {"+-1", invalidStoi},
    {"--1", invalidStoi},
    {".5", invalidStoi},
    {"x1", invalidStoi},
    {"2147483648", stoiRange},
    {"-2147483649", stoiRange},
    {"9223372036854775808", stoiRange},
    {"-99999999999999999999999", stoiRange},
};

// Nine significant digits tell any two floats apart, and the bits tell -0 from +0; for example
// 1.5f gives "1.5 [0x3FC00000]".
std::string valueText(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.9g [0x%08X]", static_cast<double>(value),
                  static_cast<unsigned>(std::bit_cast<uint32_t>(value)));
    return text;
}

std::vector<ConversionRow> conversionRows() {
    std::vector<ConversionRow> rows;
    for (const FloatCase& row : floatCases) {
        rows.push_back({true, row.text, valueText(row.value)});
    }
    for (const std::string& text : nanTexts) {
        rows.push_back({true, text, "nan"});
    }
    for (const FailingCase& row : failingFloatCases) {
        rows.push_back({true, row.text, row.error});
    }
    for (const IntCase& row : intCases) {
        rows.push_back({false, row.text, std::to_string(row.value)});
    }
    for (const FailingCase& row : failingIntCases) {
        rows.push_back({false, row.text, row.error});
    }
    return rows;
}

// An empty description from thrownBy makes the rendered value the outcome; otherwise the
// description itself is.
std::string outcomeOf(const ConversionRow& row) {
    std::string value;
    const std::string error = thrownBy([&] {
        value = row.isFloat ? valueText(stringToFloat(row.text))
                            : std::to_string(stringToInt(row.text));
    });
    return error.empty() ? value : error;
}
