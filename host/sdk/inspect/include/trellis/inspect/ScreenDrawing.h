#pragma once

// Host-only: the graphics data the host hands item drawers, made for tests
// over any port, what the raster port was told, and the answer of the drawing
// utility 0x25D1.
#include "lintel/IFormFieldLabels.h"
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {

// Graphics data over the port (which it holds), with a raster port of that
// view matrix and drawing mode 0, or without one when `viewMatrix` is null.
// Null without a port. Released like any interface.
TRELLIS_API IGraphicsData* TrellisNewGraphicsData(IGraphicsPort* port, const TSMatrix* viewMatrix);
// The modes the raster port was set to, oldest first: writes up to `capacity`
// and answers how many there were; -1 for data without a raster port.
TRELLIS_API std::int32_t TrellisRasterModesSet(IGraphicsData* data, std::int32_t* modes,
                                               std::int32_t capacity);
// What the drawing utility answers from now on for every port (initially no).
TRELLIS_API void TrellisSetOutputPortAnswer(std::int16_t output);
}
