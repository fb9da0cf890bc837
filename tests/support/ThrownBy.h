#pragma once

// What a call throws, as one comparable line; needs no test framework, so plain programs (the
// Windows ones run under Wine) use it as well.

#include <functional>
#include <string>

// "invalid_argument: <message>", "out_of_range: <message>", "other: <message>" for any other
// exception, or "" when the call returns normally.
std::string thrownBy(const std::function<void()>& call);
