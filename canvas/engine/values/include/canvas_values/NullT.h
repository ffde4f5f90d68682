#pragma once

namespace tolvo {
inline namespace version_1 {

// The ExternalInterface null value; all null values are equal.
struct null_t {
    friend constexpr bool operator==(const null_t&, const null_t&) noexcept { return true; }
};

}  // namespace version_1
}  // namespace tolvo
