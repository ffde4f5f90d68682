#pragma once

// What a layout view is asked to draw again: an update (0x1D002) shows what
// changed at its next paint, an invalidation (0x1D01A) draws all of it again,
// and a spread's part of a layer redraws what lies on it (0x16CA, the host's
// drawing interface on a spread layer; pages and page items answer the same
// ID with their transforms).
#include "lintel/ITSUnknown.h"

class ILayoutViewUpdate : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1D002};
    virtual void Update() = 0;

protected:
    ~ILayoutViewUpdate() = default;
};

class ILayoutViewInvalidate : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1D01A};
    virtual void Invalidate() = 0;

protected:
    ~ILayoutViewInvalidate() = default;
};

class ISpreadLayerDrawing : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x16CA};
    // Draws again, in the front layout view, what lies on this part of the layer.
    virtual void Redraw() = 0;

protected:
    ~ISpreadLayerDrawing() = default;
};
