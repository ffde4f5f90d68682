#pragma once

#include <string>

namespace zelcore::xml {

// The platform's XML reader under Wine defines no entity of a document's
// internal subset and stops at the first reference to one. Documents that name
// their values through such entities (the colour themes do) are expanded
// before they reach it.
//
// Answers the document with every reference, after the document type
// declaration, to a general entity declared there with a literal value replaced
// by that value, itself expanded. References to other entities, character
// references, comments and CDATA sections stay as they are, and so does the
// declaration. A document without an internal subset comes back unchanged.
// std::runtime_error for an entity that refers to itself, for an internal
// subset that does not end, and for an expansion beyond its limits: more than
// 16 MiB of text, entities nested more than 40 deep, more than 100,000
// references beyond the document's length, or more characters scanned (the
// document's own text once, an entity's text at every expansion) than the
// larger of 1 MiB and four times the document's length.
std::string expand_internal_entities(const std::string& document);

}  // namespace zelcore::xml
