/*
 * Turns a typed page selection into zero-based page indexes and writes such indexes back as text.
 * Both directions go through the page names, so a page is found by its label and not by its
 * number. Reading splits at commas, trims each entry, looks up its one or two names and collects
 * the pages in typed order. One bad entry refuses the whole text and leaves the result empty.
 */
#include "hostdoc/PageRange.h"

#include <unordered_map>

namespace hostdoc {
namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string trimmed(const std::u16string& text, std::size_t from, std::size_t to) {
    while (from < to && isBlank(text[from])) ++from;
    while (to > from && isBlank(text[to - 1])) --to;
    return text.substr(from, to - from);
}

}  // namespace

bool resolvePageRange(const std::u16string& text, const std::vector<std::u16string>& pageNames,
                      std::vector<std::int32_t>& pages) {
    pages.clear();
    // Blank text succeeds with no pages, so callers must tell it apart from a refusal by the
    // return value.
    if (trimmed(text, 0, text.size()).empty()) return true;
    std::unordered_map<std::u16string, std::int32_t> indexOf;
    // emplace keeps the first index when two pages share a name.
    for (std::size_t i = 0; i < pageNames.size(); ++i)
        indexOf.emplace(pageNames[i], static_cast<std::int32_t>(i));
    std::vector<bool> taken(pageNames.size(), false);
    const auto take = [&](std::int32_t index) {
        if (!taken[static_cast<std::size_t>(index)]) pages.push_back(index);
        taken[static_cast<std::size_t>(index)] = true;
    };
    const auto find = [&](const std::u16string& name, std::int32_t& index) {
        const auto found = indexOf.find(name);
        if (found == indexOf.end()) return false;
        index = found->second;
        return true;
    };
    std::size_t start = 0;
    // The bound includes text.size() so that "1," still yields its empty last entry, which is
    // looked up like any other name.
    while (start <= text.size()) {
        std::size_t end = text.find(u',', start);
        if (end == std::u16string::npos) end = text.size();
        const std::u16string entry = trimmed(text, start, end);
        const std::size_t hyphen = entry.find(u'-');
        std::int32_t first = 0, last = 0;
        if (hyphen == std::u16string::npos) {
            if (!find(entry, first)) return pages.clear(), false;
            take(first);
        } else {
            // Order is judged by page position, not by the names: with pages 1, 2, iv, "2-iv" runs
            // from index 1 to 2.
            if (entry.find(u'-', hyphen + 1) != std::u16string::npos ||
                !find(trimmed(entry, 0, hyphen), first) ||
                !find(trimmed(entry, hyphen + 1, entry.size()), last) || last < first)
                return pages.clear(), false;
            for (std::int32_t index = first; index <= last; ++index) take(index);
        }
        start = end + 1;
    }
    return true;
}

std::u16string pageRangeText(const std::vector<std::int32_t>& pages,
                             const std::vector<std::u16string>& pageNames) {
    std::u16string text;
    const auto nameOf = [&](std::int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < pageNames.size()
                   ? pageNames[static_cast<std::size_t>(index)]
                   : std::u16string();
    };
    // Each pass consumes one run of consecutive indexes: {0, 1, 2, 4} stops j at 2 for "1-3", then
    // restarts at 3 for "5".
    for (std::size_t i = 0; i < pages.size();) {
        std::size_t j = i;
        while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1) ++j;
        if (!text.empty()) text += u", ";
        text += nameOf(pages[i]);
        if (j > i) text += u"-" + nameOf(pages[j]);
        i = j + 1;
    }
    return text;
}

}  // namespace hostdoc
