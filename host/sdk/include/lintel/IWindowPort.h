#pragma once

// A view's window port (interface 0x160E, on a port of class 0x1607 the host
// makes for the view's window): converts a point the system gave in screen
// coordinates into the window's. The port is opened for a view with
// ViewPortAccess and held while in use with AcquireViewPort.
#include "lintel/CreateObject.h"
#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"
#include "lintel/TSGeometry.h"

#include <windows.h>

#include <cstdint>

inline constexpr TSIID kWindowPortIID{0x160E};
inline constexpr ClassID kWindowPortBoss{0x1607};
// A view's conversions between its window's coordinates and its own (on layout views).
inline constexpr TSIID kViewCoordinatesIID{0xFF0472};
// The point an action is given when no mouse was involved (a menu-bar choice).
inline constexpr std::int32_t kNoMouseCoordinate = -0x7FFF;

struct SysPoint {
    std::int32_t x = 0, y = 0;
};

class IWindowPort : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWindowPortIID;
    // Holds the port for drawing and conversions; every acquire is matched by a release.
    virtual void AcquirePort() = 0;
    virtual void ReleasePort() = 0;
    virtual std::int32_t AcquireCount() const = 0;
    // Screen coordinates into the window's, in place.
    virtual void ScreenToWindow(SysPoint* point) const = 0;

protected:
    ~IWindowPort() = default;
};

class IViewCoordinates : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kViewCoordinatesIID;
    // The window's coordinates into the view's, in place.
    virtual void WindowToView(TSPoint* point) const = 0;

protected:
    ~IViewCoordinates() = default;
};

// Opens the window port of the view's window (counted), or null for a view
// without a window. `deviceContext` is reserved (null).
LINTEL_API ITSUnknown* QueryViewPort(ITSUnknown* view, TSIID iid, HDC deviceContext, ClassID portClass);

template <class Port>
class ViewPortAccess {
public:
    ViewPortAccess(ITSUnknown* view, TSIID iid, HDC deviceContext, ClassID portClass)
        : port_(static_cast<Port*>(view ? QueryViewPort(view, iid, deviceContext, portClass) : nullptr)) {}
    ~ViewPortAccess() {
        if (port_) port_->Release();
    }
    ViewPortAccess(const ViewPortAccess&) = delete;
    ViewPortAccess& operator=(const ViewPortAccess&) = delete;
    Port* operator->() const { return port_; }
    Port* get() const { return port_; }
    explicit operator bool() const { return port_ != nullptr; }

private:
    Port* port_;
};

class AcquireViewPort {
public:
    explicit AcquireViewPort(IWindowPort* port) : port_(port) {
        if (port_) port_->AcquirePort();
    }
    ~AcquireViewPort() {
        if (port_) port_->ReleasePort();
    }
    AcquireViewPort(const AcquireViewPort&) = delete;
    AcquireViewPort& operator=(const AcquireViewPort&) = delete;

private:
    IWindowPort* port_;
};
