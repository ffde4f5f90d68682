/*
 * Converts text between standard strings and the host's TSString, in both directions.
 */
#pragma once

#include "lintel/TSString.h"

#include <string>

namespace model {

// The host string of UTF-8 or UTF-16 text.
inline TSString hostText(const std::string& utf8) {
    return TSString::FromUTF8(utf8.c_str(), static_cast<std::int32_t>(utf8.size()));
}

inline TSString hostText(const std::u16string& utf16) {
    // Widened unit by unit, so a surrogate pair stays two units and positions keep their meaning.
    const std::wstring wide(utf16.begin(), utf16.end());
    return TSString(wide.c_str());
}

inline std::u16string utf16Of(const TSString& text) {
    const wchar_t* units = text.GrabTString();
    return std::u16string(units, units + text.UnitLength());
}

std::u16string utf16FromUTF8(const std::string& utf8);

}  // namespace model
