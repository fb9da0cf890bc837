#pragma once

// A small XML well-formedness check for the pictures: matched, properly nested tags, one root,
// quoted and unique attributes, and no bare '<' or '&' in text or attribute values. It does not
// validate against any schema.

#include <string>

// Empty when the document is well-formed; otherwise what is wrong and where (a byte offset).
std::string xmlProblem(const std::string& document);
