#pragma once

#include "canvas_core/Localizer.h"

namespace tolvo::tamsel_canvas {

// The canvas's localizer knows no translations: every key answers empty text, and
// callers keep their default text.
class ZELLocalizer : public zelcore::config::Localizer {
public:
    std::wstring Localize(const char*) override { return {}; }
};

}  // namespace tolvo::tamsel_canvas
