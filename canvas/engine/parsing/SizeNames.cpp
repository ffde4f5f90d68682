/*
 * Maps four size keywords to small integer codes through a sorted table that is built once, on the
 * first call, and searched by bisection. Both size_large and size_normal give 0.
 */
#include "canvas_parsing/SizeNames.h"

#include "canvas_values/EngineErrors.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace tolvo {
inline namespace version_1 {

int lookup_size_name(name_t keyword) {
    using entry_t = std::pair<name_t, int>;
    static const std::array<entry_t, 4> table = [] {
        std::array<entry_t, 4> t{
            entry_t{name_t::from_static("size_large"), 0}, entry_t{name_t::from_static("size_normal"), 0},
            entry_t{name_t::from_static("size_small"), -1}, entry_t{name_t::from_static("size_mini"), -2}};
        // lower_bound below needs this same order by name.
        std::sort(t.begin(), t.end(), [](const entry_t& x, const entry_t& y) { return x.first < y.first; });
        return t;
    }();
    const auto found = std::lower_bound(table.begin(), table.end(), keyword,
                                        [](const entry_t& e, const name_t& k) { return e.first < k; });
    // For an unknown keyword the search stops at the end or at a different entry, so both are
    // checked, the end first.
    if (found == table.end() || found->first != keyword)
        throw std::logic_error(error_text::static_table_key_not_found);
    return found->second;
}

}  // namespace version_1
}  // namespace tolvo
