#include "config/IniMap.h"

#include <string_view>

namespace {

constexpr std::string_view whitespaceBytes = " \t\n\r\f\v";

} // namespace

bool isIniWhitespace(char byte) {
    return whitespaceBytes.find(byte) != std::string_view::npos;
}

void trimInPlace(std::string& text) {
    // npos + 1 is 0: a string of whitespace only ends up empty.
    text.erase(text.find_last_not_of(whitespaceBytes) + 1);
    text.erase(0, text.find_first_not_of(whitespaceBytes));
}
