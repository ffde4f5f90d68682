/*
 * Tests and sets single bits of a fixed-size set kept in 32-bit words; both operations refuse a
 * position outside the set with std::out_of_range before touching a word.
 */
#include "canvas_vm/ContributorSet.h"

#include "canvas_values/EngineErrors.h"

#include <stdexcept>

namespace tolvo {
inline namespace version_1 {

namespace {
void check_position(std::size_t position) {
    if (position >= contributor_set_t::size) throw std::out_of_range(error_text::bitset_position);
}
}  // namespace

bool contributor_set_t::test(std::size_t position) const {
    check_position(position);
    return (words_m[position / 32] >> (position % 32)) & 1u;
}

contributor_set_t& contributor_set_t::set(std::size_t position) {
    check_position(position);
    // Position 37 would be bit 5 of word 1.
    words_m[position / 32] |= std::uint32_t{1} << (position % 32);
    return *this;
}

}  // namespace version_1
}  // namespace tolvo
