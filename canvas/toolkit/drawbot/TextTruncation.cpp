/*
 * Shortens a text to a width by measuring candidates. TruncateText returns a text that already
 * fits, and otherwise binary-searches the number of characters to keep. The helper that built the
 * measured candidates also builds the result from the count found.
 */
#include "TextTruncation.h"

#include <cstdint>
#include <functional>

namespace zelui::drawbot {
namespace {

constexpr wchar_t kEllipsis = L'\u2026';
constexpr std::size_t kMiddleHead = 7;

float widthOf(FontInterface& font, const std::wstring& text) {
    return font.MeasureWidth(text.c_str(), static_cast<std::int32_t>(text.size()));
}

// The largest count in [0, last] whose candidate fits, or 0 when none does; a fit is
// taken to hold for every count below one that fits.
std::size_t largestFitting(std::size_t last, const std::function<bool(std::size_t)>& fits) {
    // high starts one past last so that last itself can win, while middle never exceeds last. With
    // last 3 and fits up to 2, the probes are 2 and 3 and the result is 2.
    std::size_t low = 0, high = last + 1;  // the first count that does not fit lies in [low, high]
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (fits(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low == 0 ? 0 : low - 1;
}

// count is the length of the result, ellipsis included. From ten characters, 9 gives the first
// seven, the ellipsis and the last one; 7 drops the head and gives the ellipsis and the last six.
std::wstring middleCandidate(const std::wstring& text, std::size_t count) {
    if (count == 0) return {};
    if (count == text.size()) return text;
    std::wstring candidate = count > kMiddleHead ? text.substr(0, kMiddleHead) : std::wstring();
    candidate += kEllipsis;
    candidate += text.substr(text.size() - (count - candidate.size()));
    return candidate;
}

// The ellipsis replaces the last kept character, so "abcdef" at 4 gives "abc" and the ellipsis. At
// count 0 there is no character to replace.
std::wstring prefixCandidate(const std::wstring& text, std::size_t count, bool ellipsis) {
    std::wstring candidate = text.substr(0, count);
    if (ellipsis && count > 0) candidate.back() = kEllipsis;
    return candidate;
}

}  // namespace

std::wstring TruncateText(FontInterface& font, const std::wstring& text, TextTruncation truncation,
                          float maxWidth) {
    if (truncation == TextTruncation::None || widthOf(font, text) <= maxWidth) return text;
    const auto fits = [&](const std::wstring& candidate) { return widthOf(font, candidate) < maxWidth; };
    if (truncation == TextTruncation::EllipsisInMiddle) {
        const std::size_t count =
            largestFitting(text.size(), [&](std::size_t n) { return fits(middleCandidate(text, n)); });
        return middleCandidate(text, count);
    }
    const bool ellipsis = truncation == TextTruncation::EllipsisAtEnd;
    const std::size_t count =
        largestFitting(text.size(), [&](std::size_t n) { return fits(prefixCandidate(text, n, ellipsis)); });
    return prefixCandidate(text, count, ellipsis);
}

}  // namespace zelui::drawbot
