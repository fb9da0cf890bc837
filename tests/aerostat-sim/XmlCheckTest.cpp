// The well-formedness check the picture tests rely on must itself catch broken documents.

#include "tests/aerostat-sim/XmlCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(SimToolXmlCheck, AcceptsWellFormedDocuments) {
    const char* const documents[] = {
        "<svg/>",
        "<?xml version=\"1.0\"?>\n<svg a=\"1\" b='2'><g><text>x &amp; y &#60;</text></g></svg>\n",
        "<!-- note --><svg><title>t</title><line x1=\"1\"/></svg>",
    };
    for (const char* document : documents) {
        EXPECT_EQ(xmlProblem(document), "") << document;
    }
}

TEST(SimToolXmlCheck, RejectsBrokenDocuments) {
    const char* const documents[] = {
        "<svg><g></svg>",          // not closed
        "<svg></g></svg>",         // closes what is not open
        "<svg><g></svg></g>",      // crossed
        "<svg a=1></svg>",         // unquoted value
        "<svg a=\"1\" a=\"2\"/>",  // repeated attribute
        "<svg a=\"1\"b=\"2\"/>",   // attributes run together
        "<svg a=\"<\"/>",          // '<' in a value
        "<svg>fish & chips</svg>", // bare '&'
        "<svg>1 < 2</svg>",        // bare '<'
        "<svg/><svg/>",            // two roots
        "",                        // no root
        "text<svg/>",              // text outside the root
        "<svg a=\"1/>",            // unterminated value
        "<svg><!-- open </svg>",   // unterminated comment
    };
    for (const char* document : documents) {
        EXPECT_NE(xmlProblem(document), "") << document;
    }
}

} // namespace
