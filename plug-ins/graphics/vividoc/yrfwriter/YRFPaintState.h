// What the shape writers read of a graphics state: its paint's type, soft
// mask, matrix and the paint's own alpha, an image paint's image; and the
// elements every shape opens.
#pragma once

#include "vividoc_capture/VividocPort.h"
#include "vividoc_yrfwriter/YRFAttributes.h"

#include <array>

namespace vividoc {

constexpr KIVInt32 kConstantPaint = 0;
constexpr KIVInt32 kImagePaint = 1;

// The fill paint's type; -1 without a paint.
KIVInt32 PaintType(VividocPort::GState* gs);
bool HasMask(VividocPort::GState* gs);
KIVMatrix MatrixOf(VividocPort::GState* gs);
// The paint's own alpha, without the state's.
double PaintAlpha(VividocPort::GState* gs);
// An image paint's colour space holds spot inks, which the format's bitmaps cannot carry.
bool PaintHasSpotComponents(VividocPort::GState* gs);

struct ImagePaint {
    CROVImage image;
    // From the image's pixels to user space.
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
};
// An image paint's image (empty for another paint).
ImagePaint ImagePaintOf(VividocPort::GState* gs);
// {x0, y0, x1, y1} of the image's pixels.
std::array<KIVInt32, 4> ImageBoundsOf(const CROVImage& image);

// "DOMShape" isDrawingObject="true" > "paths" > "Path" with the data, open for the scope's lifetime.
class ShapePathElements {
public:
    ShapePathElements(XMLContext& context, const TSString& data);

private:
    static XMLAttributeList shapeAttributes();
    static XMLAttributeList dataAttributes(const TSString& data);
    ScopedElement shape_;
    ScopedElement paths_;
    ScopedElement path_;
};

}  // namespace vividoc
