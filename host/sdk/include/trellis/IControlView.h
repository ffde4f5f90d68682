#pragma once

// A widget's view (interface 0x601): its ID, its frame in its parent's
// coordinates, whether it is shown and enabled, and its invalidations.
#include "lintel/IGraphicsPort.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

using WidgetID = std::int32_t;
inline constexpr WidgetID kInvalidWidgetID = 0;

class IControlView : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x601};

    virtual void Init(WidgetID widget, const TSRect& frame, std::uint32_t resourceID) = 0;
    virtual WidgetID GetWidgetID() const = 0;
    virtual std::uint32_t GetResourceID() const = 0;
    virtual TSRect GetFrame() const = 0;
    virtual void SetFrame(const TSRect& frame) = 0;
    // The size the view allows for a proposed one (width and height).
    virtual TSPoint ConstrainDimensions(const TSPoint& proposed) const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool16 IsVisible() const = 0;
    virtual void Enable(bool16 redraw) = 0;
    virtual void Disable() = 0;
    virtual bool16 IsEnabled() const = 0;
    virtual void Invalidate() = 0;
    // How many times the view was invalidated, by a call or by a change of state.
    virtual std::int32_t InvalidationCount() const = 0;
    // Draws the widget itself, not its children, with the port's origin at the
    // top left of its frame and clipped to it.
    virtual void Draw(IGraphicsPort* port) = 0;

protected:
    ~IControlView() = default;
};
