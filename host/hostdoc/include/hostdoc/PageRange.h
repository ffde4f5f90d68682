#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hostdoc {

// The host's page-range notation: page names and ranges "a-b" separated by
// commas, blanks ignored, a range running by page order ("1-3, 5"). Answers the
// indices of the pages named, in the order named, each once; a blank text names
// no page. An unknown name, an empty entry, a malformed or reversed range
// answers false. Work and memory stay linear in the text and the page count.
[[nodiscard]] bool resolvePageRange(const std::u16string& text, const std::vector<std::u16string>& pageNames,
                                    std::vector<std::int32_t>& pages);

// The range text of a list of page indices: runs of neighbouring pages as
// "first-last", single pages by name, joined by ", ".
std::u16string pageRangeText(const std::vector<std::int32_t>& pages,
                             const std::vector<std::u16string>& pageNames);

}  // namespace hostdoc
