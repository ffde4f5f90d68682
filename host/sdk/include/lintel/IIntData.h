#pragma once

#include "lintel/ITSUnknown.h"

#include <cstdint>

// The host's integer data, an implementation any class may name or alias.
class IIntData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kIntDataIID;
    virtual std::int32_t Get() const = 0;
    virtual void Set(std::int32_t value) = 0;

protected:
    ~IIntData() = default;
};
