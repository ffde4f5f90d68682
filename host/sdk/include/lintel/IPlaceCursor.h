#pragma once

// The document's place cursor (interface 0x7302, on the document's root): what
// the user has loaded to place next. A loaded snippet keeps the layers its
// items came from, and those layers may not go away or be locked while it is
// loaded.
#include "lintel/IDataBase.h"

#include <cstdint>

class IPlaceCursor : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x7302};

    virtual bool16 IsLoaded() const = 0;
    // Whether what is loaded needs the layer.
    virtual bool16 NeedsLayer(UID layer) const = 0;
    // Loads a snippet needing these layers; none unloads the cursor.
    virtual void Load(const UID* neededLayers, std::int32_t count) = 0;

protected:
    ~IPlaceCursor() = default;
};
