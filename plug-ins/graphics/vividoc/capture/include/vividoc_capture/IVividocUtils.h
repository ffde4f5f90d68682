#pragma once

#include "kiv/kiv_rov.h"
#include "lintel/ITSUnknown.h"
// after the base it leaves out
#include "lintel/IDocument.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

namespace vividoc {
inline constexpr TSIID kVividocUtilsIID{0x20501};
}  // namespace vividoc

// The plug-in's own utilities on the host's utilities object: graphics-manager
// dictionaries, the marks the exporter puts on its drawing port, the export's
// colour space, placed graphics drawn through an EPS client and the export
// port's matrix.
class IVividocUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kVividocUtilsIID;

    // A graphics-manager dictionary whose entries are named by text; errors the
    // host answers are raised, and every atom made for a call is given back.
    class Dictionary {
    public:
        virtual ~Dictionary() = default;
        virtual void Set(const char* name, void* value, OXMValueAddRefProc addRef, OXMValueReleaseProc release) = 0;
        // The entry as the dictionary hands it out (its addRef called), or null.
        virtual void* Get(const char* name) = 0;
        virtual KIVContainer GetHandle() const = 0;
    };

    // Asked whether a placed graphic may paint; the EPS client drawing the
    // graphic owns it once handed over.
    class EPSPaintCallback {
    public:
        virtual ~EPSPaintCallback() = default;
        virtual bool Check(std::int32_t first, std::int32_t second) = 0;
    };

    // Owned by the caller; null when memory runs out or no dictionary can be made.
    virtual Dictionary* NewDictionary() = 0;
    // The view's attributes mark it as the exporter's drawing port.
    virtual bool IsExportPort(ITSUnknown* object) = 0;
    // The port the object's holder holds is of kind 6.
    virtual bool IsPortKind6(ITSUnknown* object) = 0;
    virtual bool HasAttribute20505(ITSUnknown* object) = 0;
    // The document's export colour space [new], or one derived from it; null
    // when none can be made.
    virtual KIVContainer GetExportColorSpace(IDocument* document, bool derive) = 0;
    // The placed image drawn through an EPS client into the graphics-manager
    // port, clipped to the bounds rounded outwards; where the port plays the
    // client the callback is asked first (without an image, that is all). The
    // callback goes to the client in every case and is deleted once, here
    // when nothing is drawn.
    virtual bool DrawPlacedGraphic(ITSUnknown* shape, KIVContainer image, KIVContainer port, const TSRect& bounds,
                                   std::int32_t value, EPSPaintCallback* callback) = 0;
    // The matrix of the export port named by the record's second word; the
    // identity for any other object.
    virtual TSMatrix GetExportPortMatrix(void* const (&record)[2]) = 0;

protected:
    ~IVividocUtils() = default;
};
