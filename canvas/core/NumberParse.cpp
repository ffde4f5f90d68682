/*
 * Reads a number from user text: full-width characters are folded, the user's separators become
 * "." and ",", commas are dropped, and a stream reads the leading number.
 */
#include "FullWidth.h"
#include "LocaleSeparators.h"
#include "canvas_core/NumberText.h"
#include "canvas_core/StringStreams.h"
#include "canvas_core/TextConversion.h"

#include <locale>

namespace zelcore {
namespace {

std::wstring delocalized(std::wstring text) {
    text = normalize_full_width(std::move(text));
    const LocaleSeparators& separators = locale_separators();
    // Each character is mapped once, so swapped separators do not turn back.
    for (wchar_t& unit : text) {
        if (unit == separators.decimal)
            unit = L'.';
        else if (unit == separators.thousands)
            unit = L',';
    }
    return text;
}

}  // namespace

double parse_number(const std::wstring& text, unsigned flags) {
    std::wstring plain = flags & kParseDelocalized ? text : delocalized(text);
    // Commas go wherever they stand; grouping is not checked, and "1,2,3" reads as 123.
    std::erase(plain, L',');
    iUTF8StringStream stream(utf16_to_utf8(plain));
    // Keeps "." the decimal point whatever the global C++ locale is.
    stream.imbue(std::locale::classic());
    double value = 0;
    stream >> value;
    // Overflow also sets fail, so "1e999" gives 0 and not the largest double.
    return stream.fail() ? 0 : value;
}

}  // namespace zelcore
