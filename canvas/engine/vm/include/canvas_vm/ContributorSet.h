#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tolvo {
inline namespace version_1 {

// The sources a value was computed from: 128 bits in four 32-bit words, bit n
// standing for whatever the client numbered n. The machine only unites them.
class contributor_set_t {
public:
    static constexpr std::size_t size = 128;

    contributor_set_t() noexcept = default;

    // std::out_of_range for a position of 128 or more.
    bool test(std::size_t position) const;
    contributor_set_t& set(std::size_t position);

    bool none() const noexcept { return (words_m[0] | words_m[1] | words_m[2] | words_m[3]) == 0; }
    const std::array<std::uint32_t, 4>& words() const noexcept { return words_m; }

    contributor_set_t& operator|=(const contributor_set_t& x) noexcept {
        for (std::size_t i = 0; i != words_m.size(); ++i) words_m[i] |= x.words_m[i];
        return *this;
    }
    friend contributor_set_t operator|(contributor_set_t x, const contributor_set_t& y) noexcept {
        return x |= y;
    }
    friend bool operator==(const contributor_set_t&, const contributor_set_t&) = default;

private:
    std::array<std::uint32_t, 4> words_m{};
};

}  // namespace version_1
}  // namespace tolvo
