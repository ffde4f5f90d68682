#pragma once

// Host-only: what a layout view was asked to draw again. This host paints no
// page content in a layout view: the view keeps each request, in order, for
// tests to read.
#include "lintel/IDataBase.h"

#include <cstdint>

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

// On the layout view.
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
