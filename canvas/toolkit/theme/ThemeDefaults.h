#pragma once

#include "canvas_theme/Theme.h"

namespace zelui::ui {

// The built-in colour of one of the toolkit's ids (below kThemeColorCount).
const ColorRGBA& defaultThemeColor(ColorID id);

}  // namespace zelui::ui
