/*
 * Tells whether a name is one of the layout language's own words.
 */
#include "EveKeywords.h"

#include <algorithm>
#include <array>

namespace tolvo::eve_keyword {

// Built once, sorted, searched by bisection.
bool is_keyword(name_t word) {
    static const std::array<name_t, 4> keywords = [] {
        std::array<name_t, 4> k{name_t(interface_k), name_t(constant), name_t(layout), name_t(view)};
        // Sorted with the same default order that binary_search uses below; the two must agree.
        std::sort(k.begin(), k.end());
        return k;
    }();
    return std::binary_search(keywords.begin(), keywords.end(), word);
}

}  // namespace tolvo::eve_keyword
