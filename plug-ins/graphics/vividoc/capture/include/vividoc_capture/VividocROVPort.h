// The port the plug-in puts in front of a page's port: a graphics-state port of
// the host with the plug-in's "BV_Vividoc_ROVPort" procedures stacked on it,
// which turn every drawing call into an operation of the capture port. Nothing
// thrown inside a procedure reaches the host: it is stored on the capture port
// and answered like any stored error.
#pragma once

#include "vividoc_capture/VividocPort.h"

namespace vividoc {

inline constexpr const char* kVividocROVPortName = "BV_Vividoc_ROVPort";

// A new port container over the capture port (which gets a reference of the
// port's), or null when no graphics-state port can be made or there is no
// capture port. The caller holds the one reference.
KIVContainer NewVividocROVPort(VividocPort* capture);

// The port's current error with a reference for the caller, null when none.
KIVErr GetROVPortErrorHandle(KIVContainer port);

// The page procedures of a capture port's container: BeginPage now, EndPage when
// this goes. Both stay unbound for a port that is no capture port.
class VividocPageProcs {
public:
    explicit VividocPageProcs(const CROVGStatePort& port);
    ~VividocPageProcs();
    VividocPageProcs(const VividocPageProcs&) = delete;
    VividocPageProcs& operator=(const VividocPageProcs&) = delete;

    bool bound() const { return beginPage_ != nullptr; }
    // The page's bounds rounded outwards to whole units.
    void BeginPage(void* page, const TSRect& bounds, KIVInt32 passedOn) const;

    using BeginPageProc = void(KIV_CALL*)(KIVContainer port, void* page, const KIVInt32 (*bounds)[4],
                                          KIVInt32 passedOn);
    using EndPageProc = void(KIV_CALL*)(KIVContainer port);

private:
    CROVGStatePort port_;
    BeginPageProc beginPage_ = nullptr;
    EndPageProc endPage_ = nullptr;
};

}  // namespace vividoc
