#pragma once

namespace tolvo {
inline namespace version_1 {

// The empty value: no state, and every empty value equals every other.
struct empty_t {
    friend constexpr bool operator==(const empty_t&, const empty_t&) noexcept { return true; }
};

}  // namespace version_1
}  // namespace tolvo
