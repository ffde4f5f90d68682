#pragma once

// A data-exchange handler (interface 0x7505): the boss that holds one
// flavour's dragged data, and converts it to and from streams. Flavours lists
// cross module boundaries as arrays the caller owns.
#include "lintel/ITSUnknown.h"
#include "trellis/DragDrop.h"

#include <cstdint>

class ITSStream;

class IDataExchangeHandler : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x7505};

    virtual void CreateScrapStorage() = 0;
    virtual void Clear() = 0;
    virtual bool16 IsEmpty() const = 0;
    virtual DragDrop::Flavor GetFlavor() const = 0;
    virtual bool16 CanInternalizeData(DragDrop::Flavor flavor) const = 0;
    virtual bool16 CanConvertExternalFlavor(DragDrop::Flavor flavor) const = 0;
    // Writes up to `capacity` flavours to `flavors`; answers how many there are.
    virtual std::int32_t AddInternalizeableFlavorsToList(DragDrop::Flavor* flavors, std::int32_t capacity) const = 0;
    virtual std::int32_t AddExternalizeableFlavorsToList(DragDrop::Flavor* flavors, std::int32_t capacity) const = 0;
    virtual void ExternalizePromises() = 0;
    // 0 when the data was written in the flavour; anything else fails and
    // offers nothing outside.
    virtual ErrorCode Externalize(ITSUnknown* dataObject, DragDrop::Flavor flavor, ITSStream* stream) = 0;
    virtual ErrorCode Internalize(ITSUnknown* dataObject, DragDrop::Flavor flavor, ITSStream* stream) = 0;
    virtual ErrorCode Internalize(ITSUnknown* dataObject, DragDrop::Flavor flavor) = 0;

protected:
    ~IDataExchangeHandler() = default;
};
