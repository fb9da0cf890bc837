#include "config/NumberConversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

// std::from_chars never consults the locale, unlike strtof, whose decimal point another plug-in
// in the game may have switched to a comma. It takes no leading whitespace, "+" or "0x", so
// those are handled here.

namespace {

struct NumberText {
    const char* first; // where the number proper begins, after whitespace and sign
    const char* last;
    bool negative;
};

// What isspace accepts in the "C" locale.
bool isCSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

bool isSign(char byte) {
    return byte == '+' || byte == '-';
}

bool isHexDigit(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') ||
           (byte >= 'A' && byte <= 'F');
}

// A second sign after the first leaves nothing to convert (from_chars would take a "-").
NumberText skipSpaceAndSign(const std::string& text) {
    const char* first = text.data();
    const char* const last = first + text.size();
    while (first != last && isCSpace(*first)) {
        ++first;
    }
    bool negative = false;
    if (first != last && isSign(*first)) {
        negative = *first == '-';
        ++first;
        if (first != last && isSign(*first)) {
            first = last;
        }
    }
    return {first, last, negative};
}

// "0x" counts as a prefix only when a hex digit follows it, directly or after the point;
// otherwise the number is the "0" before the "x", as strtof reads it.
bool startsHexFloat(const NumberText& number) {
    const char* at = number.first;
    if (number.last - at < 3 || at[0] != '0' || (at[1] != 'x' && at[1] != 'X')) {
        return false;
    }
    at += 2;
    if (*at == '.' && number.last - at > 1) {
        ++at;
    }
    return isHexDigit(*at);
}

bool isDecimalDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

const char* skipHexDigits(const char* at, const char* last) {
    while (at != last && isHexDigit(*at)) {
        ++at;
    }
    return at;
}

// Where a hexadecimal float's text ends, as strtof reads it: its digits with their point, then
// an exponent only when "p", at most one sign and a decimal digit begin it. from_chars would
// also take "p+-1" for an exponent.
const char* hexFloatEnd(const char* at, const char* last) {
    at = skipHexDigits(at, last);
    if (at != last && *at == '.') {
        at = skipHexDigits(at + 1, last);
    }
    if (at == last || (*at != 'p' && *at != 'P')) {
        return at;
    }
    const char* exponent = at + 1;
    if (exponent != last && isSign(*exponent)) {
        ++exponent;
    }
    if (exponent == last || !isDecimalDigit(*exponent)) {
        return at;
    }
    while (exponent != last && isDecimalDigit(*exponent)) {
        ++exponent;
    }
    return exponent;
}

std::from_chars_result parseMagnitude(const NumberText& number, float& magnitude) {
    if (startsHexFloat(number)) {
        const char* const digits = number.first + 2;
        return std::from_chars(digits, hexFloatEnd(digits, number.last), magnitude,
                               std::chars_format::hex);
    }
    return std::from_chars(number.first, number.last, magnitude);
}

// Every subnormal result is out of range, on every build. The C libraries disagree here (glibc's
// and MinGW's strtof report the inexact ones, Microsoft's keeps them all) and from_chars keeps
// them; no setting has any use for a number that small.
bool isSubnormal(float value) {
    return value != 0.0f && std::fabs(value) < std::numeric_limits<float>::min();
}

} // namespace

float stringToFloat(const std::string& text) {
    const NumberText number = skipSpaceAndSign(text);
    float magnitude = 0.0f;
    const std::errc error = parseMagnitude(number, magnitude).ec;
    if (error == std::errc::invalid_argument) {
        throw std::invalid_argument("invalid stof argument");
    }
    // from_chars reports both overflow and a non-zero number that rounds to zero.
    if (error == std::errc::result_out_of_range || isSubnormal(magnitude)) {
        throw std::out_of_range("stof argument out of range");
    }
    return number.negative ? -magnitude : magnitude;
}

int32_t stringToInt(const std::string& text) {
    const NumberText number = skipSpaceAndSign(text);
    int64_t magnitude = 0;
    const std::errc error = std::from_chars(number.first, number.last, magnitude).ec;
    if (error == std::errc::invalid_argument) {
        throw std::invalid_argument("invalid stoi argument");
    }
    const int64_t value = number.negative ? -magnitude : magnitude;
    if (error == std::errc::result_out_of_range || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        throw std::out_of_range("stoi argument out of range");
    }
    return static_cast<int32_t>(value);
}
