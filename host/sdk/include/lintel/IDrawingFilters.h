#pragma once

// The drawing manager's filters (on the session boss): modes that change what
// layout views draw, set by the plug-in that owns them and asked for by
// whoever draws. A filter that was never set answers 0.
#include "lintel/ITSUnknown.h"
#include "lintel/ids.h"

#include <cstdint>

// The stand-in's choice of interface ID.
inline constexpr TSIID kDrawingFiltersIID{0xFF0C20};
// The transparency plug-in's flattener preview: non-zero while views show it,
// when nothing but the flattened page is drawn.
inline constexpr std::uint32_t kFlattenerPreviewFilter = 0x10801;

class IDrawingFilters : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDrawingFiltersIID;
    // The filter's value for a kind of drawing (0: page items; others as the
    // filter's owner defines them).
    virtual std::int32_t GetFilter(std::uint32_t filter, std::int32_t kind) const = 0;
    virtual void SetFilter(std::uint32_t filter, std::int32_t kind, std::int32_t value) = 0;

protected:
    ~IDrawingFilters() = default;
};
