#pragma once

// The application's web-link service (interface 0x1353D on the session):
// hands an address to the user's browser.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

class IWebLinkService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1353D};
    // False when the address is not one the service hands on.
    virtual bool16 OpenURL(const TSString& url) = 0;

protected:
    ~IWebLinkService() = default;
};
