#pragma once

// Report text for an 80-column console: paragraphs wrapped between words at 78 columns.

#include <cstddef>
#include <ostream>
#include <string>

constexpr std::size_t reportWidth = 78;

// The text wrapped at single spaces to the report's width: the first line after indent spaces,
// the others after indent + 2. A word longer than a line stands alone on its line; runs of
// spaces are kept, so names print as they are written.
void printParagraph(std::ostream& out, const std::string& text, std::size_t indent = 0);
