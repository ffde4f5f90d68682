/*
 * Decides for the sheet parser whether a word is a keyword, by looking it up in a sorted table.
 */
#include "AdamKeywords.h"

#include <algorithm>
#include <array>

namespace tolvo::adam_keyword {

// Built once, sorted, searched by bisection.
bool is_keyword(name_t word) {
    // Sorting and searching both use name_t's own ordering, so the listed order is free. The array
    // size has to match the number of words.
    static const std::array<name_t, 10> keywords = [] {
        std::array<name_t, 10> k{name_t(input),    name_t(output),    name_t(interface_k), name_t(logic),
                                 name_t(constant), name_t(invariant), name_t(sheet),       name_t(unlink),
                                 name_t(when),     name_t(relate)};
        std::sort(k.begin(), k.end());
        return k;
    }();
    return std::binary_search(keywords.begin(), keywords.end(), word);
}

}  // namespace tolvo::adam_keyword
