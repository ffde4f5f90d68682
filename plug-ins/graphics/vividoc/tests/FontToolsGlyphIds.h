// Glyph ids of the Liberation Sans font the host's painter draws with, as
// python's fontTools reads them from the font's cmap and glyph order.
#pragma once

#include "support/Python.h"
#include "support/ShellQuote.h"

#include <sstream>
#include <string>
#include <vector>

namespace vividoc_testing {

inline constexpr const char* kLiberationSansPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// The same file as the host opens it.
inline constexpr const char* kLiberationSansHostPath =
    "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// The ids of the code points given, then the "fi" ligature's; empty when
// fontTools cannot read them.
inline std::vector<unsigned> FontToolsIds(const std::vector<char32_t>& codes) {
    static constexpr const char* kGlyphIds = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
cmap = font.getBestCmap()
print(*[font.getGlyphID(cmap[int(c)]) for c in sys.argv[2:]], font.getGlyphID(cmap[0xFB01]))
)";
    std::vector<std::string> words{testing_support::shellQuoted(kLiberationSansPath)};
    for (const char32_t code : codes) words.push_back(std::to_string(unsigned(code)));
    const auto result = testing_support::runPython(kGlyphIds, words);
    std::istringstream in(result.output);
    std::vector<unsigned> ids;
    for (unsigned id; in >> id;) ids.push_back(id);
    return result.exitCode == 0 ? ids : std::vector<unsigned>{};
}

}  // namespace vividoc_testing
