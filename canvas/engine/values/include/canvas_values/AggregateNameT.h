#pragma once

#include "canvas_values/NameT.h"

namespace tolvo {
inline namespace version_1 {

// A name constant over literal text, defined statically without touching the
// name pool; equal to the interned name of the same text.
struct aggregate_name_t {
    const char* text;

    operator name_t() const noexcept { return name_t::from_static(text); }
    const char* c_str() const noexcept { return text; }
};

inline bool operator==(const aggregate_name_t& x, const name_t& y) noexcept { return name_t(x) == y; }
inline bool operator==(const name_t& x, const aggregate_name_t& y) noexcept { return x == name_t(y); }
inline bool operator!=(const aggregate_name_t& x, const name_t& y) noexcept { return !(x == y); }
inline bool operator!=(const name_t& x, const aggregate_name_t& y) noexcept { return !(x == y); }

}  // namespace version_1
}  // namespace tolvo
