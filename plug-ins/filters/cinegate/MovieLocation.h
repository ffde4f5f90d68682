#pragma once

// What the plug-in reads of a movie's location text, apart from the host.
#include <string>
#include <string_view>

namespace cinegate {

// The characters after the last dot, upper-cased; empty without a dot or
// when nothing follows it.
std::wstring upperExtensionOf(std::wstring_view location);

// The extension is one of the MPEG kinds (compared upper-case, without the dot).
bool isMpegLocation(std::wstring_view location);

// The location in the system's 8-bit code page, as QuickTime takes names.
// False, `text` untouched, when a character has no exact form there (a
// best-fit stand-in could name another file) or the text holds a zero.
bool toCodePageText(std::wstring_view location, std::string& text);

}  // namespace cinegate
