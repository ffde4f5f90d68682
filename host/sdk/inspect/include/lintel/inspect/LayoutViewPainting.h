#pragma once

// Host-only: a layout view's pixels. The view shows the spreads its control
// data names; it draws every page item of them (frame edges), then, with
// kDrawAdornments among the flags, the adornments of each item in draw order.
// What adornments invalidate is kept, in device pixels, for tests to read.
#include "lintel/IGraphicsPort.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

class ILayoutViewPainter : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0155};  // the stand-in's choice

    // The view's size in pixels (400 x 300 until set; 1 to 16384 a side) and
    // its matrix from pasteboard coordinates to them (the identity until set).
    // Either drops what the view had drawn.
    virtual bool16 SetViewSize(std::int32_t width, std::int32_t height) = 0;
    virtual void SetViewMatrix(const TSMatrix& pasteboardToPixels) = 0;
    virtual TSMatrix GetViewMatrix() const = 0;
    // Paints the view anew, white first; answers the number of adornments
    // drawn. The port stays the view's (not counted), null before the first paint.
    virtual std::int32_t Paint(std::int32_t flags) = 0;
    virtual IGraphicsPort* GetPixels() const = 0;

    virtual std::int32_t CountInvalidRects() const = 0;
    virtual TSRect GetInvalidRect(std::int32_t index) const = 0;  // empty out of range
    virtual void ClearInvalidRects() = 0;

protected:
    ~ILayoutViewPainter() = default;
};
