#pragma once

#include <string>

namespace zelui::utility {

// Every "&" doubled, so Windows shows it as an ampersand and makes no mnemonic of it.
std::u16string EscapeMenuText(const std::u16string& text);
// The reverse: the character after each "&" is dropped, so "&&" reads as "&".
std::u16string UnescapeMenuText(const std::u16string& text);

}  // namespace zelui::utility
