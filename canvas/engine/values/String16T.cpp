/*
 * Constructs sixteen-bit strings from zero-terminated units, a counted range or a std::u16string;
 * the counted constructor does the copying, and a null pointer gives an empty string.
 */
#include "canvas_values/String16T.h"

namespace tolvo {
inline namespace version_1 {

namespace {
std::size_t unit_length(const std::uint16_t* text) {
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}
}  // namespace

string16_t::string16_t(const std::uint16_t* text) : string16_t(text, text ? unit_length(text) : 0) {}

string16_t::string16_t(const std::uint16_t* text, std::size_t length) {
    if (text) assign_range(text, text + length);
}

// Passing the size keeps zero units that lie inside the text.
string16_t::string16_t(const std::u16string& text)
    : string16_t(reinterpret_cast<const std::uint16_t*>(text.data()), text.size()) {}

}  // namespace version_1
}  // namespace tolvo
