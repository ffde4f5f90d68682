#pragma once

// The host's colour utility (90374) on the utilities boss: a colour of a
// document as the three components drawing uses.
#include "lintel/IDataBase.h"

inline constexpr TSIID kColorUtilsIID{90374};

class IColorUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kColorUtilsIID;
    // Red, green and blue, each from 0 to 1; false (rgb unchanged) for no colour.
    virtual bool16 GetRGBComponents(const UIDRef& color, double rgb[3]) const = 0;

protected:
    ~IColorUtils() = default;
};
