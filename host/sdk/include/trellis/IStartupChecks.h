#pragma once

// Two host utilities (on the utilities boss) that keep the application's
// dialogs from opening by themselves at start-up: 0x1612F answers whether such
// dialogs are held back now, 0x15F03 whether this session holds them back.
#include "lintel/ITSUnknown.h"

class IStartupDialogCheck : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1612F};
    virtual bool16 IsHeldBack() const = 0;

protected:
    ~IStartupDialogCheck() = default;
};

class ISessionDialogCheck : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x15F03};
    virtual bool16 IsHeldBack() const = 0;

protected:
    ~ISessionDialogCheck() = default;
};
