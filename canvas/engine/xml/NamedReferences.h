#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvo {
inline namespace version_1 {

// The code point of a named character reference, by exact name; 0 for an
// unknown name.
std::uint32_t named_reference_code_point(const std::string& name);
std::size_t named_reference_count() noexcept;

}  // namespace version_1
}  // namespace tolvo
