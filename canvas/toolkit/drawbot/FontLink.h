#pragma once

#include "GdiPlus.h"

#include <cstdint>

namespace zelui::drawbot {

// The process's font-link service (MLang's IMLangFontLink2), made once, together
// with the scratch graphics, by the first measurement of any font. Until then,
// or when it could not be made, text takes GDI+'s own string layout.
void startFontLink();
bool fontLinkAvailable();

// Whether `text` can be drawn with the font's own glyphs: the font's script is
// ASCII Latin and the whole text lies in one run of code pages of that script.
// On success `options` holds the driver-string options for it (glyphs looked up
// in the font's cmap, realized advances, and vertical when `format` says so).
// The font's code pages are asked for only when its face differs from the last.
bool latinCheck(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, const wchar_t* text,
                std::int32_t length, Gdiplus::GpStringFormat* format, INT& options);

}  // namespace zelui::drawbot
