#pragma once

// The application's interface-colour state (interface 0x654 of the session):
// a number that changes whenever the system's colour scheme does, so a view
// that keeps art made for the old colours knows to make it again.
#include "lintel/ITSUnknown.h"

#include <cstdint>

class IInterfaceColorState : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x654};

    virtual std::int32_t GetColorState() const = 0;

protected:
    ~IInterfaceColorState() = default;
};
