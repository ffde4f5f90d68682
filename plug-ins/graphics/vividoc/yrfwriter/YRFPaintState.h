// What the shape writers read of a graphics state: its paint's type, soft
// mask, matrix and the paint's own alpha.
#pragma once

#include "vividoc/VividocPort.h"

namespace vividoc {

constexpr KIVInt32 kConstantPaint = 0;
constexpr KIVInt32 kImagePaint = 1;

// The fill paint's type; -1 without a paint.
KIVInt32 PaintType(VividocPort::GState* gs);
bool HasMask(VividocPort::GState* gs);
KIVMatrix MatrixOf(VividocPort::GState* gs);
// The paint's own alpha, without the state's.
double PaintAlpha(VividocPort::GState* gs);

}  // namespace vividoc
