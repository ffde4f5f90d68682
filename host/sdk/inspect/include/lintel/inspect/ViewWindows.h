#pragma once

// Host-only: where a view's window lies on the screen, which Lintel's window
// ports ask the user interface (Trellis) for, on the host's utilities. A
// widget's window is its panel's or dialog's real window; the layout view is
// headless and lies at a fixed place on the screen, kLayoutViewScreenOrigin,
// so tests know its window coordinates.
#include "lintel/ITSUnknown.h"
#include "lintel/IWindowPort.h"

inline constexpr SysPoint kLayoutViewScreenOrigin{100, 50};

class IViewWindows : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0485};  // the stand-in's choice
    // Whether the view (a widget of a shown panel or dialog, or a layout view)
    // has a window; its client area's top left corner in screen coordinates.
    virtual bool16 GetWindowOrigin(ITSUnknown* view, SysPoint* origin) = 0;

protected:
    ~IViewWindows() = default;
};
