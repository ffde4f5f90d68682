#pragma once

#include "canvas_values/EngineErrors.h"
#include "canvas_values/NameT.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// A fixed table of named rows, sorted once by name and searched by bisection.
template <typename Value>
class static_table {
public:
    using row_t = std::pair<name_t, Value>;

    explicit static_table(std::vector<row_t> rows) : rows_m(std::move(rows)) {
        std::sort(rows_m.begin(), rows_m.end(),
                  [](const row_t& x, const row_t& y) { return x.first < y.first; });
    }

    // Null when no row has the name.
    const Value* find(name_t key) const noexcept {
        const auto found = std::lower_bound(rows_m.begin(), rows_m.end(), key,
                                            [](const row_t& row, name_t k) { return row.first < k; });
        if (found == rows_m.end() || found->first != key) return nullptr;
        return &found->second;
    }

    const Value& at(name_t key) const {
        const Value* found = find(key);
        if (!found) throw std::logic_error(error_text::static_table_key_not_found);
        return *found;
    }

    std::size_t size() const noexcept { return rows_m.size(); }

private:
    std::vector<row_t> rows_m;
};

}  // namespace version_1
}  // namespace tolvo
