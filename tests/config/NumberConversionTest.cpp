/*
 * Checks stringToFloat and stringToInt against shared tables of passing and failing texts, then
 * against the C library's strtof and strtoll, and last under a process locale whose decimal point
 * is a comma. Each conversion runs inside thrownBy, whose text is empty when nothing is thrown and
 * otherwise is compared with the expected error. For the strtof comparison both sides are folded
 * into one string, either the value with its sign or the error, so a single comparison covers the
 * value, the sign of zero and failure. CommaDecimalLocale changes the process-wide locale for one
 * test's scope and puts it back when destroyed.
 */
#include "config/NumberConversion.h"
#include "tests/config/ConversionTable.h"
#include "tests/support/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// Starting value for each conversion: NaN compares equal to nothing, so a case whose call never
// assigned the variable cannot pass the value check.
const float notANumber = std::numeric_limits<float>::quiet_NaN();

// Compares exactly and also by sign, because -0.0f == 0.0f is true; e.g. an actual -0 against an
// expected +0 fails on signbit. A NaN never passes, since NaN == NaN is false.
bool sameFloat(float actual, float expected) {
    return std::signbit(actual) == std::signbit(expected) && actual == expected;
}

TEST(NumberConversionTest, StringToFloatConvertsTheLongestNumberAtTheStart) {
    for (const FloatCase& floatCase : floatCases) {
        float value = notANumber;
        // The text is printed quoted so control bytes or embedded NULs in a failing case stay
        // visible.
        EXPECT_EQ(thrownBy([&] { value = stringToFloat(floatCase.text); }), "")
            << testing::PrintToString(floatCase.text);
        EXPECT_PRED2(sameFloat, value, floatCase.value) << testing::PrintToString(floatCase.text);
    }
    EXPECT_TRUE(std::signbit(stringToFloat("-0")));
    EXPECT_FALSE(std::signbit(stringToFloat("+0")));
    // NaN results sit in their own list because no expected value could compare equal to them.
    for (const std::string& text : nanTexts) {
        EXPECT_TRUE(std::isnan(stringToFloat(text))) << text;
    }
}

TEST(NumberConversionTest, StringToFloatRejectsTextWithoutANumberAndValuesOutOfRange) {
    for (const FailingCase& failing : failingFloatCases) {
        EXPECT_EQ(thrownBy([&] { stringToFloat(failing.text); }), failing.error)
            << testing::PrintToString(failing.text);
    }
}

TEST(NumberConversionTest, StringToIntConvertsTheLongestBase10NumberAtTheStart) {
    for (const IntCase& intCase : intCases) {
        // Starts at -1 so a case that leaves value untouched shows unless it really expects -1.
        int32_t value = -1;
        EXPECT_EQ(thrownBy([&] { value = stringToInt(intCase.text); }), "")
            << testing::PrintToString(intCase.text);
        EXPECT_EQ(value, intCase.value) << testing::PrintToString(intCase.text);
    }
}

TEST(NumberConversionTest, StringToIntRejectsTextWithoutDigitsAndValuesBeyond32Bits) {
    for (const FailingCase& failing : failingIntCases) {
        EXPECT_EQ(thrownBy([&] { stringToInt(failing.text); }), failing.error)
            << testing::PrintToString(failing.text);
    }
}

// The C library in the "C" locale is the yardstick for what the standard conversions accept.
// Subnormal results are left out: strtof reports only the inexact ones as range errors.
std::string strtofOutcome(const std::string& text) {
    char* end = nullptr;
    // strtof only sets errno on a range error, so a value left by an earlier call must be cleared
    // first.
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // Nothing consumed means no number at the start, which stringToFloat reports as invalidStof.
    if (end == text.c_str()) {
        return invalidStof;
    }
    // Only overflow to infinity or underflow to zero counts as out of range; a nonzero subnormal
    // result carrying ERANGE falls through and is filtered out by the caller.
    if (errno == ERANGE && (std::isinf(value) || value == 0.0f)) {
        return stofRange;
    }
    // to_string keeps six decimals, so the sign suffix is what tells the zeros apart, e.g.
    // "0.000000-" against "0.000000+".
    return std::isnan(value) ? "nan" : std::to_string(value) + (std::signbit(value) ? "-" : "+");
}

std::string stringToFloatOutcome(const std::string& text) {
    float value = 0.0f;
    // Same format as strtofOutcome, with the thrown text standing for a failure, so the two
    // strings compare directly.
    const std::string error = thrownBy([&] { value = stringToFloat(text); });
    if (!error.empty()) {
        return error;
    }
    return std::isnan(value) ? "nan" : std::to_string(value) + (std::signbit(value) ? "-" : "+");
}

TEST(NumberConversionTest, StringToFloatAgreesWithStrtofOutsideTheSubnormals) {
    std::vector<std::string> texts = nanTexts;
    for (const FloatCase& floatCase : floatCases) {
        texts.push_back(floatCase.text);
    }
    for (const FailingCase& failing : failingFloatCases) {
        const float magnitude = std::fabs(std::strtof(failing.text.c_str(), nullptr));
        // Keeps a failing text only if strtof gives zero or a normal magnitude; e.g. one near
        // 1e-40 lies below numeric_limits<float>::min(), about 1.18e-38, and is skipped.
        if (magnitude == 0.0f || magnitude >= std::numeric_limits<float>::min()) {
            texts.push_back(failing.text);
        }
    }
    for (const std::string& text : texts) {
        // Embedded NUL bytes end the text for strtof but not for stringToFloat.
        if (text.find('\0') == std::string::npos) {
            EXPECT_EQ(stringToFloatOutcome(text), strtofOutcome(text))
                << testing::PrintToString(text);
        }
    }
}

TEST(NumberConversionTest, StringToIntAgreesWithStrtol) {
    std::vector<std::string> texts;
    for (const IntCase& intCase : intCases) {
        texts.push_back(intCase.text);
    }
    for (const FailingCase& failing : failingIntCases) {
        texts.push_back(failing.text);
    }
    for (const std::string& text : texts) {
        char* end = nullptr;
        errno = 0;
        // strtoll is 64-bit even where long is 32-bit, so values between the int32_t and int64_t
        // limits still parse and are then judged here; e.g. "2147483648" parses fine yet is
        // expected as stoiRange.
        const long long value = std::strtoll(text.c_str(), &end, 10);
        std::string expected = std::to_string(value);
        if (end == text.c_str()) {
            expected = invalidStoi;
        } else if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
                   value > std::numeric_limits<int32_t>::max()) {
            expected = stoiRange;
        }
        std::string converted;
        // On success the number becomes text so that a value and an error message share one string
        // for the comparison.
        const std::string error = thrownBy([&] { converted = std::to_string(stringToInt(text)); });
        EXPECT_EQ(error.empty() ? converted : error, expected) << testing::PrintToString(text);
    }
}

// Sets the first locale found whose decimal point is a comma, and restores the previous locale
// at the end of the scope.
class CommaDecimalLocale {
  public:
    // The current locale name is copied into a string at once, since later setlocale calls may
    // overwrite the buffer it returns.
    CommaDecimalLocale() : previous(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "fr_FR", "German_Germany.1252", "de-DE"}) {
            // A name counts only if the locale loads and its decimal point really is ","; POSIX
            // spellings are tried before Windows ones.
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::string(std::localeconv()->decimal_point) == ",") {
                active = true;
                return;
            }
        }
        // None matched, yet a locale that loaded with another decimal point may be in force, so
        // the previous one is put back and active stays false.
        std::setlocale(LC_ALL, previous.c_str());
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    // Not copyable, so exactly one object restores the locale.
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active = false;

  private:
    std::string previous;
};

TEST(NumberConversionTest, AProcessLocaleWithADecimalCommaChangesNothing) {
    CommaDecimalLocale locale;
    if (!locale.active) {
        GTEST_SKIP() << "no locale with a decimal comma is installed (de_DE or fr_FR)";
    }
    // The C library now reads "0.45" as 0, which is what the conversions must not do.
    ASSERT_EQ(std::strtof("0.45", nullptr), 0.0f);

    // "." must stay the decimal point whatever the process locale says.
    EXPECT_EQ(stringToFloat("0.45"), 0.45f);
    EXPECT_EQ(stringToFloat("65.0abc"), 65.0f);
    EXPECT_EQ(stringToFloat("0x1.8p3"), 12.0f);
    // A comma ends the number: "1,5" reads as 1, and ",5" has no number at its start at all.
    EXPECT_EQ(stringToFloat("1,5"), 1.0f);
    EXPECT_EQ(thrownBy([] { stringToFloat(",5"); }), invalidStof);
    // The integer conversion stops at the point, so "1.000" is 1, not a thousand.
    EXPECT_EQ(stringToInt("1.000"), 1);
}

} // namespace
