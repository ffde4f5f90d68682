#include "WindowPorts.h"

#include "HostImplementations.h"
#include "HostLog.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IWindowPort.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ViewWindows.h"

namespace lintel {
namespace {

constexpr ImplementationID kWindowPortImpl{0xFF0483};

// A port of one view's window, placed where the window was when it was
// opened. Acquiring and releasing must balance: a release too many, or a port
// let go while still held, breaks the rules between host and plug-in.
class WindowPort final : public CTSUnknown<IWindowPort> {
public:
    using CTSUnknown::CTSUnknown;
    ~WindowPort() {
        if (held_ > 0) hostLog().violation("a window port was let go while still acquired");
    }

    void AcquirePort() override { ++held_; }
    void ReleasePort() override {
        if (held_ == 0) return hostLog().violation("a window port was released more often than acquired");
        --held_;
    }
    std::int32_t AcquireCount() const override { return held_; }
    void ScreenToWindow(SysPoint* point) const override {
        if (!point) return;
        point->x -= origin_.x;
        point->y -= origin_.y;
    }

    void place(const SysPoint& origin) { origin_ = origin; }

private:
    SysPoint origin_;
    std::int32_t held_ = 0;
};

}  // namespace

void registerWindowPorts(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<WindowPort>(kWindowPortImpl));
    classes.define(kWindowPortBoss, kInvalidClass, {{kWindowPortIID, kWindowPortImpl}}, kHostPlugin);
}

}  // namespace lintel

// Only the host's port class is known to it: another class gives no port.
ITSUnknown* QueryViewPort(ITSUnknown* view, TSIID iid, HDC, ClassID portClass) {
    if (!view || portClass != kWindowPortBoss) return nullptr;
    const InterfacePtr<IViewWindows> windows(
        static_cast<IViewWindows*>(UtilsBoss::QueryUtils(IViewWindows::kDefaultIID)));
    SysPoint origin;
    if (!windows || !windows->GetWindowOrigin(view, &origin)) return nullptr;
    const InterfacePtr<IWindowPort> port(static_cast<IWindowPort*>(CreateObject(portClass, kWindowPortIID)));
    if (!port) return nullptr;
    static_cast<lintel::WindowPort*>(port.get())->place(origin);
    return port->QueryInterface(iid);
}
