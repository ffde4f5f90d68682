#pragma once

// The name the user works under in the editorial workflow (0xA429 on the
// session boss): what the "Username" plug-in keeps, compared with lock owners.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"
#include "lintel/ids.h"

inline constexpr TSIID kUserNameIID{0xA429};

class IUserName : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kUserNameIID;
    // The Windows account's name ("Brivane User" without one) until a name is set.
    virtual TSString GetName() const = 0;
    // An empty name goes back to the account's.
    virtual void SetName(const TSString& name) = 0;

protected:
    ~IUserName() = default;
};
