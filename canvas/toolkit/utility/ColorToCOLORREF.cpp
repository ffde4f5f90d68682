#include "canvas_utility/ColorToCOLORREF.h"

#include "canvas_nodes/RectT.h"

#include <algorithm>

namespace zelui::utility {

COLORREF ColorToCOLORREF(const zelui::drawbot::ColorRGBA& color) {
    // A channel outside 0 to 1 is clamped rather than wrapped round into another colour.
    auto channel = [](float value) {
        return static_cast<BYTE>(std::clamp(zelcore::geom::RoundToLong(value * 255.0f), 0L, 255L));
    };
    return RGB(channel(color.red), channel(color.green), channel(color.blue));
}

}  // namespace zelui::utility
