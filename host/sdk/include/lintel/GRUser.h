#pragma once

// The host's user object for the binding scheme: what a plug-in that talks to
// the graphics manager and its neighbours asks for the binding host's acquire
// callback, with which it starts its binding client.
#include "kiv/kiv_types.h"
#include "lintel/LintelAPI.h"
#include "lintel/ids.h"

class LINTEL_API GRUser {
public:
    static GRUser* Instance();

    // Whether the host has a binding host to hand out.
    virtual bool16 HasBindingHost() const;
    // The binding host's acquire callback; null when there is none.
    virtual KIVAcquireProc GetAcquireProc() const;

protected:
    GRUser() = default;
    ~GRUser() = default;
};
