#pragma once

// The host's colour utilities on the utilities boss: the colour objects a
// document's settings stand for (0x7C14), and their conversion into the
// graphics manager's objects (0x5A03).
#include "kiv/kiv_types.h"
#include "lintel/ITSUnknown.h"
// after the base it leaves out
#include "lintel/IDocument.h"

#include <cstdint>

inline constexpr TSIID kColorObjectUtilsIID{0x7C14};
inline constexpr TSIID kROVColorConverterIID{0x5A03};

// Which colour object of a document.
inline constexpr std::int32_t kBlendSpaceColorObject = 0;
// What the converter makes of a colour object.
inline constexpr std::int32_t kConvertToROVColorSpace = 2;

class IColorObjectUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kColorObjectUtilsIID;
    // A new colour object (counted) of the document; null for an unknown kind
    // or no document. The options are the caller's and change nothing here.
    virtual ITSUnknown* QueryColorObject(std::int32_t kind, IDocument* document,
                                         std::int32_t options) const = 0;

protected:
    ~IColorObjectUtils() = default;
};

class IROVColorConverter : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kROVColorConverterIID;
    // The graphics-manager object for a colour object, borrowed: the colour
    // object keeps it while it lives. Null for a kind it does not make, an
    // object of no colour, or without a binding host.
    virtual KIVContainer ToROVObject(ITSUnknown* colorObject, std::int32_t kind, std::int32_t options) = 0;

protected:
    ~IROVColorConverter() = default;
};
