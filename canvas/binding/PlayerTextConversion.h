#pragma once

#include <string>
#include <string_view>

namespace tolvo::tamsel_canvas::sparvel_external_interface {

// The strict conversions of the texts exchanged with the player: text that is
// not well-formed fails with std::runtime_error "unicode: ..." instead of being
// carried on damaged. The canvas's other texts convert leniently elsewhere.
std::string utf8_from_utf16(std::u16string_view text);
std::u16string utf16_from_utf8(std::string_view text);

}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
