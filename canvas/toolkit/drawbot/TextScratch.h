#pragma once

#include "GdiPlus.h"

#include <cstdint>
#include <functional>

namespace zelui::drawbot {

// Runs `measure` on the process-wide scratch graphics (a 4 x 4 RGB bitmap, made on
// first use, with the font-link service, and kept until the process ends), so
// fonts measure without a surface.
// While that graphics is busy the measurement is repeated once on one of its own.
Gdiplus::GpStatus measureOnScratch(const std::function<Gdiplus::GpStatus(Gdiplus::GpGraphics*)>& measure);

// -1 counts up to the terminating zero; a missing text has none.
std::int32_t textLength(const wchar_t* text, std::int32_t length);

}  // namespace zelui::drawbot
