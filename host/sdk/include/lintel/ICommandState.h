#pragma once

// Where the host stands with a command, for observers that must act on a
// change once: one told of a command the host has not done yet leaves it
// alone. The host itself tells observers only after a command is done; the
// layer commands answer this.
#include "lintel/IDataBase.h"

inline constexpr TSIID kCommandStateIID{0xFF0146};

class ICommandState : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kCommandStateIID;
    // Yes until the host has done the command without failing.
    virtual bool16 IsPending() const = 0;

protected:
    ~ICommandState() = default;
};
