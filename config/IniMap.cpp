#include "config/IniMap.h"

namespace {

const char* const whitespaceBytes = " \t\n\r\f\v";

} // namespace

void trimInPlace(std::string& text) {
    // npos + 1 is 0: a string of whitespace only ends up empty.
    text.erase(text.find_last_not_of(whitespaceBytes) + 1);
    text.erase(0, text.find_first_not_of(whitespaceBytes));
}
