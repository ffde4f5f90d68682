#pragma once

// A plug-in's part in each layout view's life: the providers of the
// layout-action service (its provider implementation is the host's 0x1D064)
// answer interface 0x1D024, and are told when a layout view opens and closes.
// This host has one layout view, the front one: it opens once the start-up
// services have started and closes before they shut down.
#include "lintel/ITSUnknown.h"

inline constexpr ServiceID kLayoutActionService{0x1D024};
inline constexpr ImplementationID kLayoutActionProviderImpl{0x1D064};

class ILayoutAction : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1D024};
    // Before the view is attached, and after it is detached.
    virtual void ViewOpening(ITSUnknown* layoutWidget) = 0;
    virtual void ViewClosed(ITSUnknown* layoutWidget) = 0;
    // The view's widget and the view; in this host the same object.
    virtual void Attach(ITSUnknown* layoutWidget, ITSUnknown* view) = 0;
    virtual void Detach(ITSUnknown* layoutWidget, ITSUnknown* view) = 0;

protected:
    ~ILayoutAction() = default;
};
