/*
 * Cuts text into measured lines by shrinking a candidate until it fits, then pulling its end back
 * to a break character. Newlines end a line and are dropped. The caller supplies the measuring
 * function, so the breaking itself needs no font.
 */
#include "FilePathLineBreaker.h"

#include "trellis/StaticTextLineBreaker.h"

#include <algorithm>

namespace modulary {
namespace {

constexpr double kTolerance = 1e-8;

}  // namespace

std::vector<TextLine> BreakPathLines(const std::wstring& text, double width, const std::wstring& breakCharacters,
                                     const MeasureText& measure) {
    std::vector<TextLine> lines;
    std::size_t i = 0;
    do {
        const std::size_t lineEnd = std::min(text.find(L'\n', i), text.size());
        std::size_t length = lineEnd - i;
        auto size = measure(text.substr(i, length));
        // A line keeps at least one character, however narrow the width:
        // otherwise a character wider than it would never be passed.
        while (size.first > width + kTolerance && length > 1) {
            // A piece over twice too wide drops just under half its characters at once, otherwise
            // one: 100 characters become 51.
            const std::size_t cut = size.first > 2 * width + kTolerance ? std::max<std::size_t>(1, length / 2 - 1) : 1;
            length -= std::min(cut, length - 1);
            size = measure(text.substr(i, length));
        }
        if (i + length < lineEnd) {
            const std::wstring piece = text.substr(i, length);
            // Reached only when the width cut the line short. The break character stays at the end
            // of its line.
            const std::size_t last = piece.find_last_of(breakCharacters);
            if (last != std::wstring::npos && !breakCharacters.empty()) {
                length = last + 1;
                size = measure(text.substr(i, length));
            }
        }
        lines.push_back({text.substr(i, length), size.first, size.second});
        i += length;
        // A newline ending the text adds no further empty line.
        if (i < text.size() && text[i] == L'\n') ++i;
    } while (i < text.size());
    return lines;
}

MeasureText InterfaceFontMeasure() { return &StaticTextLineBreaker::MeasureInInterfaceFont; }

}  // namespace modulary
