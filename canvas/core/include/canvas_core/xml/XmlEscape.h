#pragma once

#include <string>

namespace zelcore::xml {

// Appends the text with the five XML specials as entity references; every other
// byte, control characters and malformed UTF-8 included, goes in unchanged.
void escape_xml_text(std::string& output, const std::string& text);

// The same through UTF-8; the output is replaced, not appended to.
void escape_xml_text_utf16(const std::wstring& text, std::wstring& output);

}  // namespace zelcore::xml
