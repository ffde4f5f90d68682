#pragma once

// What a layout view is asked to draw again: an update (0x1D002) shows what
// changed at its next paint, an invalidation (0x1D01A) draws all of it again,
// and a spread's part of a layer redraws what lies on it (0x16CA, the host's
// drawing interface on a spread layer; pages and page items answer the same
// ID with their transforms). This host paints no page content in a layout
// view: the front view keeps each request, in order, for tests to read.
#include "lintel/IDataBase.h"

#include <cstdint>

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

// One request a layout view was given.
enum LayoutViewRequestKind : std::int32_t {
    kLayoutViewReset = 0,  // the control data's reset; `value` is the value given
    kLayoutViewUpdated = 1,
    kLayoutViewInvalidated = 2,
    kLayoutViewLayerRedrawn = 3,  // `spreadLayer` names the spread's part of the layer
};

struct LayoutViewRequest {
    std::int32_t kind = kLayoutViewReset;
    std::int32_t value = 0;
    UID spreadLayer;
};

// The stand-in's own, on the layout view.
class ILayoutViewRequests : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0151};
    virtual void Add(const LayoutViewRequest& request) = 0;
    virtual std::int32_t CountRequests() const = 0;
    // A request of kind kLayoutViewReset with value -1 out of range.
    virtual LayoutViewRequest GetRequest(std::int32_t index) const = 0;
    virtual void ClearRequests() = 0;

protected:
    ~ILayoutViewRequests() = default;
};
