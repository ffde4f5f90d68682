#pragma once

// The host's UI-colour utilities (0x16106) on the utilities boss: what the
// panels show of a colour of a document (a layer's, a guide's), and the
// colours the host offers for layers.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr TSIID kUIColorUtilsIID{0x16106};

class IUIColorUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kUIColorUtilsIID;
    // Writes up to `capacity` components of the colour (red, green and blue,
    // each from 0 to 1) and answers how many it has: 0 for no colour.
    virtual std::int32_t GetComponents(const UIDRef& color, double* components, std::int32_t capacity) const = 0;
    // Its name: the host's name of one of its layer colours, else "Custom";
    // empty for no colour.
    virtual TSString GetColorName(const UIDRef& color) const = 0;
    // The layer colours, in the order new layers take them: 0xRRGGBB and name.
    virtual std::int32_t CountLayerColors() const = 0;
    virtual std::uint32_t GetLayerColor(std::int32_t index) const = 0;  // 0 out of range
    virtual TSString GetLayerColorName(std::int32_t index) const = 0;   // empty out of range
    // The document's colour object holding layer colour `index`, for commands
    // that take a colour of the document; kInvalidUID out of range or for no
    // document. Asking again answers the same object while the document has it.
    virtual UID GetLayerColorUID(IDataBase* document, std::int32_t index) const = 0;
    // The layer colour a new layer of the document takes next.
    virtual std::int32_t GetNextLayerColor(IDataBase* document) const = 0;

protected:
    ~IUIColorUtils() = default;
};
