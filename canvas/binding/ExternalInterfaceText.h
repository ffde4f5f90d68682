#pragma once

#include "canvas_xml_lex/TokenRange.h"

#include <string>
#include <string_view>

namespace tolvo::tamsel_canvas::sparvel_external_interface {

// Element content: "&", "<" and ">" as references, so no text can end the
// element early or open another.
void append_escaped_content(std::string& out, std::string_view text);
// A quoted attribute value: "&", "<" and the quotation mark as references.
void append_escaped_attribute(std::string& out, std::string_view text);

// The text with the five predefined references and numeric references to a
// character replaced; any other "&" stays as written.
std::string decoded_text(const token_range_t& range);

}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
