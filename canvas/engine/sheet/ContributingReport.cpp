/*
 * Reports which contributing cells differ from an earlier mark of names and values. The outputs'
 * contributor sets are joined into one, and its bits, which are cell numbers, are then walked in
 * order and compared with the mark by name and value.
 */
#include "SheetImplementation.h"

#include <algorithm>

namespace tolvo {
inline namespace version_1 {

using implementation_t = sheet_t::implementation_t;

dictionary_t implementation_t::contributing_report(const dictionary_t& mark,
                                                   const contributor_set_t& contributors) const {
    dictionary_t result;
    dictionary_t contested_unchanged;
    bool new_name_seen = false;
    // Only cells numbered below the set's size can own a bit, so the walk ends
    // there however many cells follow.
    const std::size_t end = std::min<std::size_t>(cells.size(), contributor_set_t::size);
    for (std::size_t n = 0; n != end; ++n) {
        if (!contributors.test(n)) continue;
        const cell_t& cell = cells[n];
        auto marked = mark.find(cell.name);
        if (marked == mark.end()) {
            result.insert(cell.name, cell.state.value);
            new_name_seen = true;
        } else if (marked->second != cell.state.value) {
            result.insert(cell.name, cell.state.value);
        } else if (cell.contested) {
            contested_unchanged.insert(cell.name, cell.state.value);
        }
    }
    // Unchanged contested cells are held back until a name missing from the mark turns up. With
    // mark a = 1 and a contested but still 1, the result is empty; once b also contributes, it
    // holds both.
    if (new_name_seen)
        for (const auto& entry : contested_unchanged) result.insert(entry);
    return result;
}

dictionary_t implementation_t::contributing(const dictionary_t& mark) const {
    contributor_set_t all;
    for (const auto& entry : output_index) all |= entry.second->state.contributors;
    return contributing_report(mark, all);
}

}  // namespace version_1
}  // namespace tolvo
