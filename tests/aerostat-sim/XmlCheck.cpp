/*
 * Checks well-formedness in one forward pass: a cursor walks the bytes, a stack of open element
 * names enforces nesting, and a count of elements opened at depth zero enforces a single root.
 * Each step hands the cursor to the routine for a comment, a closing tag, an opening tag with its
 * attributes, or one character of text. Only the first failure is recorded, with the cursor's byte
 * offset, and the scan stops on it. The final checks for unclosed elements and for the root count
 * run only if nothing failed earlier.
 */
#include "tests/aerostat-sim/XmlCheck.h"

#include <cctype>
#include <cstring>
#include <set>
#include <vector>

namespace {

class XmlScanner {
  public:
    explicit XmlScanner(const std::string& text) : text(text) {}

    std::string check() {
        skipProlog();
        // Testing problem is what ends the loop after a failure that leaves the cursor in place,
        // such as a '&' naming no entity; otherwise step would see the same byte forever.
        while (problem.empty() && at < text.size()) {
            step();
        }
        if (problem.empty() && !open.empty()) {
            fail("<" + open.back() + "> is never closed");
        }
        if (problem.empty() && roots != 1) {
            fail("expected one root element, found " + std::to_string(roots));
        }
        return problem;
    }

  private:
    void fail(const std::string& message) {
        if (problem.empty()) {
            // The offset is the cursor when fail is called: in "<svg a=1></svg>" the value check
            // sees the 1 at byte 7.
            problem = message + " (at byte " + std::to_string(at) + ")";
        }
    }

    bool startsWith(const char* prefix) const {
        return text.compare(at, std::strlen(prefix), prefix) == 0;
    }

    void skipPast(const char* terminator) {
        const size_t found = text.find(terminator, at);
        if (found == std::string::npos) {
            fail(std::string("missing '") + terminator + "'");
            at = text.size();
            return;
        }
        at = found + std::strlen(terminator);
    }

    void skipProlog() {
        if (startsWith("<?xml")) {
            skipPast("?>");
        }
    }

    void step() {
        if (startsWith("<!--")) {
            skipPast("-->");
        } else if (startsWith("</")) {
            closeTag();
        } else if (text[at] == '<') {
            openTag();
        } else {
            character();
        }
    }

    void character() {
        if (text[at] == '&') {
            reference();
            return;
        }
        // The stack is empty both before the root opens and after it closes, so stray text on
        // either side fails, while whitespace passes.
        if (open.empty() && !std::isspace(static_cast<unsigned char>(text[at]))) {
            fail("text outside the root element");
        }
        ++at;
    }

    void reference() {
        static const std::set<std::string> named = {"amp", "lt", "gt", "quot", "apos"};
        const size_t end = text.find(';', at);
        // The name runs to the next ';' anywhere later. The five named entities pass, and so does
        // '#' with decimal digits, so "&#60;" passes but "&#x3C;" does not. With no ';' the name
        // is empty and fails.
        const std::string name = end == std::string::npos ? "" : text.substr(at + 1, end - at - 1);
        const bool numeric = name.size() > 1 && name[0] == '#' &&
                             name.find_first_not_of("0123456789", 1) == std::string::npos;
        if (!named.count(name) && !numeric) {
            fail("a bare '&' or an unknown entity");
            return;
        }
        at = end + 1;
    }

    static bool nameStart(char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':';
    }

    static bool nameChar(char c) {
        return nameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    }

    std::string name() {
        const size_t start = at;
        if (at < text.size() && nameStart(text[at])) {
            while (at < text.size() && nameChar(text[at])) {
                ++at;
            }
        }
        if (start == at) {
            fail("expected a name");
        }
        return text.substr(start, at - start);
    }

    void skipSpace() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
    }

    void closeTag() {
        at += 2;
        const std::string closing = name();
        skipSpace();
        if (open.empty() || open.back() != closing) {
            fail("</" + closing + "> does not close the open element");
            return;
        }
        open.pop_back();
        expect('>');
    }

    void openTag() {
        ++at;
        const std::string opening = name();
        // Counted before the attributes are read, so a self-closing root counts too:
        // "<svg/><svg/>" gives two roots.
        if (open.empty()) {
            ++roots;
        }
        attributes();
        if (startsWith("/>")) {
            at += 2;
            return;
        }
        expect('>');
        open.push_back(opening);
    }

    void attributes() {
        std::set<std::string> seen;
        for (;;) {
            const size_t before = at;
            skipSpace();
            if (!problem.empty() || at >= text.size() || text[at] == '>' || startsWith("/>")) {
                return;
            }
            // If skipSpace did not move, a name ran straight into the previous value, as in
            // a="1"b="2".
            if (at == before) {
                fail("attributes must be separated by space");
                return;
            }
            if (!seen.insert(name()).second) {
                fail("an attribute repeated");
            }
            // expect and attributeValue skip no space, so the '=' must follow the name directly
            // and the quote must follow the '=' directly.
            expect('=');
            attributeValue();
        }
    }

    void attributeValue() {
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            fail("an attribute value without quotes");
            at = text.size();
            return;
        }
        const char quote = text[at++];
        while (problem.empty() && at < text.size() && text[at] != quote) {
            if (text[at] == '<') {
                fail("a '<' in an attribute value");
            } else if (text[at] == '&') {
                reference();
            } else {
                ++at;
            }
        }
        expect(quote);
    }

    void expect(char wanted) {
        if (at >= text.size() || text[at] != wanted) {
            fail(std::string("expected '") + wanted + "'");
            at = text.size();
            return;
        }
        ++at;
    }

    // A reference, so the scanner must not outlive the string; xmlProblem builds and uses it
    // within one expression.
    const std::string& text;
    size_t at = 0;
    std::vector<std::string> open;
    int roots = 0;
    std::string problem;
};

} // namespace

std::string xmlProblem(const std::string& document) {
    return XmlScanner(document).check();
}
