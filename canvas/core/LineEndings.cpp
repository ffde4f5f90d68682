/*
 * Rewrites line breaks of all three kinds to one style in place. The loop finds one break at a
 * time and copies the text between changed breaks into a new string, which is swapped in at the
 * end.
 */
#include "canvas_core/LineEndings.h"

namespace zelcore {
namespace {

struct Break {
    std::size_t position = std::wstring::npos;
    std::size_t length = 0;
};

Break findBreak(const std::wstring& text, std::size_t from) {
    const std::size_t at = text.find_first_of(L"\r\n", from);
    if (at == std::wstring::npos) return {};
    // A CR directly before an LF forms one break of length 2.
    const bool crLf = text[at] == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n';
    return {at, crLf ? 2u : 1u};
}

}  // namespace

std::wstring line_ending_text(int style) {
    switch (style) {
    case kLineEndingCrLf:
        return L"\r\n";
    case kLineEndingCr:
        return L"\r";
    case kLineEndingLf:
        return L"\n";
    default:
        return {};
    }
}

void normalize_line_endings(std::wstring& text, int style) {
    const std::wstring target = line_ending_text(style);
    std::wstring result;
    std::size_t segmentStart = 0;
    std::size_t scan = 0;
    bool rewritten = false;
    while (scan < text.size()) {
        const Break found = findBreak(text, scan);
        // Nothing needed changing, so the text is left untouched.
        if (found.position == std::wstring::npos && !rewritten) return;
        // A break already in the target style moves only scan; segmentStart stays, so the break is
        // copied with its segment. An empty target matches no break, so an unknown style removes
        // them all.
        if (found.position != std::wstring::npos && text.compare(found.position, found.length, target) == 0) {
            scan = found.position + found.length;
            continue;
        }
        if (found.position == std::wstring::npos) break;
        result.append(text, segmentStart, found.position - segmentStart);
        result += target;
        rewritten = true;
        segmentStart = scan = found.position + found.length;
    }
    if (!rewritten) return;
    result.append(text, segmentStart, std::wstring::npos);
    text.swap(result);
}

}  // namespace zelcore
