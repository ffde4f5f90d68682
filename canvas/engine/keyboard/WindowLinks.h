#pragma once

#include <cstddef>

namespace tolvo {
inline namespace version_1 {

// How many window links are allocated: one per window bound since its
// WM_NCDESTROY, until the outermost message under way then returns.
std::size_t live_window_links() noexcept;

}  // namespace version_1
}  // namespace tolvo
