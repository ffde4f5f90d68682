// The text under the Layers list: "^1 Layer" or "^1 Layers".
#pragma once

#include "lintel/ITSUnknown.h"

#include <cstdint>

namespace stratafold {

// Sets the count text of the panel the widget is in; a negative count
// (no document) empties it.
void setLayerCountText(ITSUnknown* panelWidget, std::int32_t layers);

}  // namespace stratafold
