/*
 * Looks up a kind by its name: the constructor puts the rows in order and find relies on that
 * order.
 */
#pragma once

#include "canvas_values/NameT.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// A fixed table of named kinds, sorted once by name and searched by bisection.
template <typename Kind, std::size_t Size>
class SortedNameTable {
public:
    using row_t = std::pair<name_t, Kind>;

    // std::sort is not stable, so with duplicate names it is open which row find returns.
    explicit SortedNameTable(std::array<row_t, Size> rows) : rows_(rows) {
        std::sort(rows_.begin(), rows_.end(),
                  [](const row_t& x, const row_t& y) { return x.first < y.first; });
    }

    // lower_bound stops at the first row not less than key, so a missing name gives the end or
    // another row.
    std::optional<Kind> find(name_t key) const noexcept {
        const auto found = std::lower_bound(rows_.begin(), rows_.end(), key,
                                            [](const row_t& row, name_t k) { return row.first < k; });
        if (found == rows_.end() || found->first != key) return std::nullopt;
        return found->second;
    }

private:
    std::array<row_t, Size> rows_;
};

}  // namespace version_1
}  // namespace tolvo
