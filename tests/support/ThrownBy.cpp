/*
 * Runs the call and turns what it throws into one line, catching the more specific standard
 * exceptions first.
 */
#include "tests/support/ThrownBy.h"

#include <stdexcept>

std::string thrownBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return std::string("invalid_argument: ") + error.what();
    } catch (const std::out_of_range& error) {
        return std::string("out_of_range: ") + error.what();
    } catch (const std::exception& error) {
        return std::string("other: ") + error.what();
    }
    // Exceptions not derived from std::exception are not caught here.
    return "";
}
