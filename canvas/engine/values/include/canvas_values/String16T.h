#pragma once

#include "canvas_values/BasicBlockString.h"

#include <cstdint>
#include <string>

namespace tolvo {
inline namespace version_1 {

// A UTF-16 string in one storage block of 16-bit code units.
class string16_t : public basic_block_string<std::uint16_t> {
public:
    using basic_block_string::basic_block_string;

    string16_t() noexcept = default;
    explicit string16_t(const std::uint16_t* text);
    string16_t(const std::uint16_t* text, std::size_t length);
    explicit string16_t(const std::u16string& text);

    std::u16string str() const { return std::u16string(begin(), end()); }
};

static_assert(sizeof(string16_t) == sizeof(void*));

}  // namespace version_1
}  // namespace tolvo
