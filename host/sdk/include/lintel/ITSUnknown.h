#pragma once

#include "lintel/ids.h"

// The base of every interface a boss answers. QueryInterface answers a counted
// reference or null; every reference received is released by its holder.
class ITSUnknown {
public:
    virtual ITSUnknown* QueryInterface(TSIID iid) = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    ~ITSUnknown() = default;
};

// What QueryInterface(kBossIID) answers on any implementation: the boss itself.
class IBoss : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBossIID;
    virtual ClassID GetClass() const = 0;

protected:
    ~IBoss() = default;
};
