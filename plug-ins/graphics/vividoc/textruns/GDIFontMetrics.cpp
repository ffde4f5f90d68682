#include "vividoc_textruns/GDIFontMetrics.h"

#include <cstdint>
#include <vector>

namespace vividoc {
namespace {

constexpr LONG kEmHeight = 1024;

// A screen device context with the font selected; everything is given back
// in the reverse order at the end of its scope.
class SelectedFont {
public:
    SelectedFont(LOGFONTW font, LONG height) : dc_(GetDC(nullptr)) {
        font.lfHeight = height;
        font_ = CreateFontIndirectW(&font);
        if (dc_ && font_) previous_ = SelectObject(dc_, font_);
    }
    ~SelectedFont() {
        if (previous_) SelectObject(dc_, previous_);
        if (font_) DeleteObject(font_);
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

    HDC dc() const { return previous_ ? dc_ : nullptr; }

private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

bool OutlineMetrics(const LOGFONTW& font, double size, double& ascent, double& descent) {
    const SelectedFont selected(font, -kEmHeight);
    if (!selected.dc()) return false;
    // Asked for its size first: the names after the record make it longer
    // than any fixed buffer is sure to hold.
    const UINT bytes = GetOutlineTextMetricsW(selected.dc(), 0, nullptr);
    if (bytes < sizeof(OUTLINETEXTMETRICW)) return false;
    std::vector<std::uint8_t> buffer(bytes);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(selected.dc(), bytes, metrics) == 0) return false;
    ascent = double(metrics->otmTextMetrics.tmAscent) * size / kEmHeight;
    descent = double(metrics->otmTextMetrics.tmDescent) * size / kEmHeight;
    return true;
}

bool TextMetrics(const LOGFONTW& font, double size, double& ascent, double& descent) {
    const SelectedFont selected(font, -LONG(size));
    TEXTMETRICW metrics{};
    if (!selected.dc() || !GetTextMetricsW(selected.dc(), &metrics)) return false;
    ascent = metrics.tmAscent;
    descent = metrics.tmDescent;
    return true;
}

}  // namespace

bool GetGDIFontAscentDescent(const LOGFONTW& font, double size, double& ascent, double& descent) {
    return OutlineMetrics(font, size, ascent, descent) || TextMetrics(font, size, ascent, descent);
}

}  // namespace vividoc
