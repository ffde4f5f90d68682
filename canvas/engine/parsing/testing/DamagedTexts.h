#pragma once

#include "canvas_values/StreamErrorT.h"

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tolvo_test {

// Copies of good texts damaged the way hand edits and broken transfers damage
// them: cut short, bytes flipped, and quotes, braces or comment openers put in.
// The same seed gives the same copies.
inline std::vector<std::string> damaged_copies(const std::vector<std::string>& fixtures, int count,
                                               unsigned seed = 1) {
    static const char* const inserts[] = {"'", "\"", "{", "}", "(", ")", "/*", "//", "[", ";", ":", "<=="};
    std::mt19937 random(seed);
    auto below = [&random](std::size_t n) { return n ? std::size_t(random() % n) : 0; };
    std::vector<std::string> copies;
    for (int i = 0; i != count; ++i) {
        std::string text = fixtures[below(fixtures.size())];
        const int damages = 1 + int(below(4));
        for (int d = 0; d != damages; ++d) {
            switch (below(3)) {
            case 0:
                text.resize(below(text.size() + 1));
                break;
            case 1:
                if (!text.empty()) text[below(text.size())] ^= char(1 << below(8));
                break;
            default:
                text.insert(below(text.size() + 1), inserts[below(std::size(inserts))]);
                break;
            }
        }
        copies.push_back(std::move(text));
    }
    return copies;
}

// Empty when the parse succeeded or failed with a stream error that points
// into the text (its end included); otherwise what went wrong.
inline std::string parse_ends_well(const std::string& text,
                                   const std::function<void(const std::string&)>& parse) {
    try {
        parse(text);
    } catch (const tolvo::stream_error_t& e) {
        for (const tolvo::line_position_t& p : e.line_position_set()) {
            const auto at = tolvo::line_position_t::value_of(p.position);
            if (at < 1 || at > static_cast<std::streamoff>(text.size()) + 1)
                return "position " + std::to_string(at) + " outside the text: " + e.what();
        }
    } catch (const std::exception& e) {
        return std::string("not a stream error: ") + e.what();
    }
    return "";
}

}  // namespace tolvo_test
