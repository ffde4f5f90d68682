#pragma once

// The Buttons panel's Panel Options dialog: its view, its boss's data and the
// widgets its code reaches by ID.
#include "lintel/ids.h"
#include "trellis/IControlView.h"

#include <array>
#include <cstdint>

namespace knobwell {

// The locale index of views; every locale gets view 5851.
inline constexpr std::uint32_t kPanelOptionsView = 5850;
// The choice, 1 (no thumbnails) to 4 (large ones); set when the user cancelled.
inline constexpr TSIID kPanelOptionsChoiceIID{0x1002};
inline constexpr TSIID kPanelOptionsCancelledIID{0x14605};

// Choices 1 to 4: none, small, medium, large.
inline constexpr std::array<WidgetID, 4> kThumbnailSizeRadios = {0x14686, 0x14687, 0x14688, 0x14689};

}  // namespace knobwell
