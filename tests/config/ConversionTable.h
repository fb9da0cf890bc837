#pragma once

// The settings' number conversions, case by case. The Linux tests check these tables, and so does
// a plain program built like Aerostat.asi and run under Wine, so a difference in the Windows C
// runtime shows: hexadecimal, inf and nan, subnormals, the limits, signs, leading whitespace,
// trailing text, and the four messages.

#include <cstdint>
#include <string>
#include <vector>

// The errors as thrownBy describes them.
extern const std::string invalidStof;
extern const std::string stofRange;
extern const std::string invalidStoi;
extern const std::string stoiRange;

struct FloatCase {
    std::string text;
    float value; // to the bit: the sign of a zero counts
};

struct FailingCase {
    std::string text;
    std::string error;
};

struct IntCase {
    std::string text;
    int32_t value;
};

extern const std::vector<FloatCase> floatCases;
extern const std::vector<std::string> nanTexts; // each converts to some NaN
extern const std::vector<FailingCase> failingFloatCases;
extern const std::vector<IntCase> intCases;
extern const std::vector<FailingCase> failingIntCases;

// One row of any of the tables, with the outcome it must have: the value as valueText or
// intOutcome show it, "nan", or the error.
struct ConversionRow {
    bool isFloat;
    std::string text;
    std::string expected;
};
std::vector<ConversionRow> conversionRows();

// What converting the row's text gives, in the form of its expected outcome.
std::string outcomeOf(const ConversionRow& row);

// A float as its decimal value and its bits, or "nan" for any NaN.
std::string valueText(float value);
